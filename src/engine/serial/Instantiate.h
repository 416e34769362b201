#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// Copies a tree (usually a template) under parent (nullptr: a root of the active scene), keeping
// its local placement. References that point inside the copied tree are remapped to the copies;
// references outside it are kept. The copy's root is active or not as asked.
GameObject* Instantiate(const GameObject& original, Transform* parent, bool active);
// Keeps the original's own active flag.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
// A detached copy (a new template).
std::unique_ptr<GameObject> CloneDetached(const GameObject& original);

}  // namespace engine

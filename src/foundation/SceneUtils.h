#pragma once
#include "engine/core/GameObject.h"

namespace Quorvel::Utils {

// A copy of a template as a child of parent, keeping the template's local placement, active or not.
engine::GameObject* CreateInstance(const engine::GameObject& original, engine::GameObject* parent, bool isActive);
// Destroys every child of parent (at the end of the frame).
void ClearAllChildren(engine::Transform* parent);

}  // namespace Quorvel::Utils

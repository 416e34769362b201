/*
 * Two scene-tree helpers: one instantiates a template under an optional parent, the other marks a
 * parent's children for destruction.
 */
#include "foundation/SceneUtils.h"

#include "engine/core/Engine.h"
#include "engine/serial/Instantiate.h"

namespace Quorvel::Utils {

engine::GameObject* CreateInstance(const engine::GameObject& original, engine::GameObject* parent, bool isActive) {
  return engine::Instantiate(original, parent ? parent->transform() : nullptr, isActive);
}

void ClearAllChildren(engine::Transform* parent) {
  if (!parent) return;
  // Destruction waits for the end of the frame, so the child list does not shrink under this loop.
  for (auto& child : parent->gameObject()->children()) engine::Destroy(child.get());
}

}  // namespace Quorvel::Utils

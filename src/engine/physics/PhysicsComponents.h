#pragma once

namespace engine {
// Registers the physics component types for scene and prefab files.
void RegisterPhysicsComponents();
}  // namespace engine

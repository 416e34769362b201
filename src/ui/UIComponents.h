#pragma once

namespace Quorvel {

// Registers the interface's component types for scene and prefab files.
void RegisterUIComponents();

}  // namespace Quorvel

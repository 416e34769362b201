#pragma once

namespace engine::ui {

// Registers the UI component types for scene and prefab files (called by RegisterEngineComponents).
void RegisterUIComponents();

}  // namespace engine::ui

#pragma once
// Window fixtures that draw with the shipped interface's sprite list (the one UI.json carries).

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/serial/Assets.h"
#include "ui/UIController.h"

namespace testing_support {

inline void UseShippedSprites(Quorvel::UIController& ui) {
  std::string error;
  engine::GameObject* root = engine::Assets::LoadPrefab("prefabs/ui/UI.json", error);
  ASSERT_TRUE(root) << error;
  ui.sprites = root->GetComponentInChildren<Quorvel::UIController>(true)->sprites;
}

}  // namespace testing_support

/*
 * A picture's Init hands itself to its elements; each registers once with UpgradesController and
 * takes the sprite of its current level, and later changes arrive through SetLevel. Only a
 * registered element deregisters when destroyed.
 */
#include "ui/AirplaneUICtrl.h"

#include "engine/ui/Image.h"

namespace Quorvel {

void AirplaneUICtrl::Init() {
  for (auto& e : elements) {
    if (e) e->Init(this);
  }
}

void AirplaneUIElementCtrl::Init(AirplaneUICtrl* parent) {
  // Set before registering, because GetUpgradeID needs the parent and returns an empty string
  // without one.
  _parent = parent;
  // A picture on show is one of the upgrades controller's live upgradable objects.
  InitUpgradable();
  if (UpgradesController::instance && parent) {
    SetLevel(UpgradesController::instance->GetUpgradeLevel(static_cast<int>(parent->itemId), upgradableId));
  }
}

void AirplaneUIElementCtrl::SetLevel(int level) {
  // Levels count from 1: with three sprites, level 1 takes index 0, while 0 and 4 leave the
  // picture as it is.
  if (!Image || level < 1 || level > static_cast<int>(levelSprites.size())) return;
  Image->sprite = levelSprites[static_cast<size_t>(level - 1)];
}

std::string AirplaneUIElementCtrl::GetUpgradeID() {
  AirplaneUICtrl* parent = _parent.get();
  if (!parent) return {};
  return std::to_string(static_cast<int>(upgradableId)) + "_" + std::to_string(static_cast<int>(parent->itemId));
}

void AirplaneUIElementCtrl::InitUpgradable() {
  if (!UpgradesController::instance || _registered) return;
  UpgradesController::instance->RegisterUpgradableObject(this);
  _registered = true;
}

void AirplaneUIElementCtrl::OnDestroy() {
  if (_registered && UpgradesController::instance) UpgradesController::instance->DeregisterUpgradableObject(this);
  _registered = false;
}

}  // namespace Quorvel

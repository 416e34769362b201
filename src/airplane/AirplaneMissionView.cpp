/*
 * Lets the mission code question and command an airplane without knowing AirplaneCtrl. Calls that
 * need the airplane test the reference first and fall back to harmless answers when it is empty:
 * not flying, no speed, one gun, level 1.
 */
#include "airplane/AirplaneMissionView.h"

#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneFXCtrl.h"
#include "airplane/CameraController.h"
#include "engine/core/GameObject.h"
#include "progression/UpgradesController.h"

namespace Quorvel {

namespace {
class AirplaneMissionView final : public MissionAirplane {
 public:
  explicit AirplaneMissionView(AirplaneCtrl& airplane) : _airplane(&airplane) {}

  engine::GameObject* AirplaneObject() override { return _airplane ? _airplane->gameObject() : nullptr; }
  bool HasTookOff() const override { return _airplane && _airplane->isTookOff; }
  bool HasFailed() const override { return _airplane && _airplane->isFailed; }
  float Altitude() const override { return _airplane ? _airplane->altitude : 0.0f; }
  engine::Vec2 Velocity() const override { return _airplane ? _airplane->GetVelocity() : engine::Vec2{0, 0}; }
  int GunMachineAmount() const override { return _airplane ? _airplane->GetGunMachineAmount() : 1; }
  void KillAirplane() override {
    if (AirplaneCtrl* a = _airplane.get()) a->Kill();
  }
  // The shake goes to the shared camera controller, so it does not depend on the airplane still
  // being there.
  void ShakeCamera(float intensity, float time) override {
    if (CameraController::instance) CameraController::instance->ShakeCamera(intensity, time);
  }
  void ShowEngineFire() override {
    if (AirplaneCtrl* a = _airplane.get(); a && a->FX) a->FX->ShowEngineFire();
  }
  // Level 1 is also the answer without an upgrades controller; the damage model then adds nothing
  // to a part's health as long as the maximum is higher.
  int UpgradeLevel(int type) const override {
    if (!_airplane || !UpgradesController::instance) return 1;
    return UpgradesController::instance->GetUpgradeLevel(static_cast<int>(_airplane->itemId),
                                                         static_cast<Data::UpgradableTypeIDs>(type), -1);
  }
  // Needs the airplane but no upgrades controller, so the maximum can be above 1 while
  // UpgradeLevel falls back to 1.
  int MaxUpgradeLevel(int type) const override {
    if (!_airplane) return 1;
    return Utils::GetMaxUpgradeLevel(static_cast<Data::UpgradableTypeIDs>(type), static_cast<int>(_airplane->itemId));
  }

 private:
  engine::Ref<AirplaneCtrl> _airplane;
};
}  // namespace

// Each call makes a new view, owned by the caller; the airplane itself is only referred to.
std::unique_ptr<MissionAirplane> MakeMissionAirplane(AirplaneCtrl& airplane) {
  return std::make_unique<AirplaneMissionView>(airplane);
}

}  // namespace Quorvel

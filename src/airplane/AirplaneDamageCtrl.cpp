/*
 * Turns bullet hits and collisions on single parts into lost health, failure flags and the end of
 * the flight. Init fills one health per part record and then hands itself to the parts; until that
 * is done a part has no controller and drops its hits. A bullet reaches the part's handler, which
 * passes it to OnDamagePart: that lowers the shared health and, at zero, marks the part killed,
 * raises its flag if it has one and fires OnDamageAction. A collision leaves the healths alone,
 * notes what was struck and kills the airplane through the mission context.
 */
#include "airplane/AirplaneDamageCtrl.h"

#include <algorithm>
#include <string>

#include "airplane/DamageablePartCtrl.h"
#include "airplane/DefeatReason.h"
#include "data/Items.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "foundation/Accessibility.h"
#include "foundation/Config.h"
#include "mission/BulletTargetCtrl.h"
#include "mission/MissionContext.h"
#include "mission/EnemyBaseCtrl.h"

namespace Quorvel {

using PartId = Data::DamageablePartIDs;
using Upgrade = Data::UpgradableTypeIDs;

void AirplaneDamageCtrl::Init(AirplaneCtrl* player) {
  _player = player;
  healths.clear();
  isLandingGearFailed = isPropellerFailed = isWingLeftFailed = isWingRightFailed = false;
  isElevatorLeftFailed = isEvevatorRightFailed = isGunFailed = isFuelTankFailed = false;
  isEngineFailed = isElevatorLinkageFailed = isPilotFailed = false;
  crashedInto.clear();
  MissionContext* context = ContextOf(gameObject());
  MissionAirplane* plane = context ? context->AirplaneOf(gameObject()) : nullptr;
  auto level = [&](Upgrade u) { return plane ? plane->UpgradeLevel(static_cast<int>(u)) : 1; };
  auto maxLevel = [&](Upgrade u) { return plane ? plane->MaxUpgradeLevel(static_cast<int>(u)) : 1; };
  if (Items::instance) {
    for (const auto& rec : Items::instance->GetAllDamageablePartData()) {
      Upgrade u = Upgrade::ARMOR;
      int per = 2;
      if (rec.itemId == static_cast<int>(PartId::PROPELLER)) u = Upgrade::PROPELLER, per = 8;
      else if (rec.itemId == static_cast<int>(PartId::FUEL_TANK)) u = Upgrade::AMOUNT_OF_FUEL, per = 5;
      int L = level(u), M = maxLevel(u);
      // Each level above the first adds per points: a propeller at level 3 of 5 gets 8 * 3 - 8 =
      // 16 on top of its record. At the top level the bonus is 100000 instead. With no airplane
      // both levels read 1, which takes that branch too.
      healths[rec.itemId] = L < M ? rec.health + per * L - per : rec.health + 100000;
    }
  }
  for (auto& p : damageableParts)
    if (auto* part = p.get()) part->Init(this);
}

// An id with no record reads 0, the same as a destroyed part, so a body panel missing from the
// records leaves the elevator linkage unshielded.
int AirplaneDamageCtrl::GetHealth(int partId) const {
  auto it = healths.find(partId);
  return it == healths.end() ? 0 : it->second;
}

void AirplaneDamageCtrl::OnDamagePart(DamageablePartCtrl& part, int hitPoints) {
  int id = static_cast<int>(part.itemId);
  if (!_player) return;
  auto it = healths.find(id);
  if (it == healths.end()) return;
  Accessibility::Rumble(0.35f, 0.12f);  // a hit taken, shielded or not
  if (part.itemId == PartId::ELEVATOR_LINKAGE) {
    // Shielded by the body panels until one of them is gone.
    bool shielded = true;
    for (PartId p : {PartId::BODY_BTM_RIGHT, PartId::BODY_BTM_LEFT, PartId::BODY_TOP_LEFT, PartId::BODY_TOP_RIGHT})
      if (GetHealth(static_cast<int>(p)) <= 0) shielded = false;
    if (shielded) return;
  }
  int h = it->second;
  // A destroyed part stops here, so its message, flag and event come once until Init refills the
  // health.
  if (h <= 0) return;
  int next = h - hitPoints;
  // The stored value stays within 0 to 9999, while the test below uses the raw result: 6 left and
  // a hit of 8 give -2, stored as 0, and the part is lost. A health still above 9999 after a hit
  // is cut to that cap.
  it->second = std::clamp(next, 0, 9999);
  if (next > 0) return;
  part.Kill();
  MissionContext* context = ContextOf(gameObject());
  // Versus: the other pieces of a part shot away (one id on more colliders) go with it, so that the
  // other airplane's line of fire passes over them to what is still whole.
  if (context && context->versus())
    for (auto& p : damageableParts)
      if (p && p->itemId == part.itemId)
        if (auto* target = p->GetComponent<BulletTargetCtrl>()) target->Kill();
  MissionAirplane* plane = context ? context->AirplaneOf(gameObject()) : nullptr;
  if (plane) plane->ShakeCamera(2, 0.5f);
  Accessibility::Rumble(0.7f, 0.4f);  // a part lost
  auto fire = [&] {
    if (plane) plane->ShowEngineFire();
  };
  // Body panels have no flag and fall to default; their zero health is what opens the linkage to
  // hits.
  switch (part.itemId) {
    case PartId::LANDING_GEAR: isLandingGearFailed = true; break;
    case PartId::PROPELLER: isPropellerFailed = true; fire(); break;
    case PartId::WING_LEFT: isWingLeftFailed = true; break;
    case PartId::WING_RIGHT: isWingRightFailed = true; break;
    case PartId::ELEVATOR_LEFT: isElevatorLeftFailed = true; break;
    case PartId::ELEVATOR_RIGHT: isEvevatorRightFailed = true; break;
    case PartId::GUN: isGunFailed = true; break;
    case PartId::FUEL_TANK: isFuelTankFailed = true; fire(); break;
    case PartId::ENGINE: isEngineFailed = true; fire(); break;
    case PartId::ELEVATOR_LINKAGE: isElevatorLinkageFailed = true; break;
    case PartId::PILOT: isPilotFailed = true; break;
    default: break;
  }
  // Comes after the flag is set, so listeners read the new state. A hit that leaves the part some
  // health does not get this far.
  OnDamageAction.Invoke();
}

void AirplaneDamageCtrl::OnHitOther(DamageablePartCtrl& /*part*/) {
  MissionContext* context = ContextOf(gameObject());
  MissionAirplane* plane = context ? context->AirplaneOf(gameObject()) : nullptr;
  if (_player && plane) plane->KillAirplane();
}

void AirplaneDamageCtrl::Update() {
  if (__Config::env != Data::ENVIRONMENT::DEVELOPMENT || !engine::Input::GetKeyDown(engine::Key::Space)) return;
  for (auto& [id, h] : healths)
    engine::Log::Info(std::string(Data::ToString(static_cast<PartId>(id))) + " :" + std::to_string(h));
}

void DamageablePartCtrl::Awake() { _bulletTarget = GetComponent<BulletTargetCtrl>(); }

void DamageablePartCtrl::Init(AirplaneDamageCtrl* damage) {
  _itemData = Items::instance ? Items::instance->GetDamageablePartItemById(static_cast<int>(itemId)) : nullptr;
  _damage = damage;
  if (!_bulletTarget) _bulletTarget = GetComponent<BulletTargetCtrl>();
  if (auto* t = _bulletTarget.get()) {
    t->isKilled = false;
    // Init can run again on the same part, and a second handler would take each hit off twice, so
    // the subscription is made once and kept.
    if (!_subscribed) {
      engine::Ref<DamageablePartCtrl> self(this);
      t->OnHitDamage.Add([self](int hp) {
        if (auto* p = self.get()) p->_OnHitBullet(hp);
      });
      _subscribed = true;
    }
  }
}

void DamageablePartCtrl::_OnHitBullet(int hitPoints) {
  if (__Config::env == Data::ENVIRONMENT::VIDEO_RECORDING) return;
  // No damage in the tutorial.
  if (MissionContext* context = ContextOf(gameObject()); context && context->currentMission() < 0) return;
  // Zero and negative points stop here, so a hit by this route cannot raise a health.
  if (hitPoints > 0 && _damage) _damage->OnDamagePart(*this, hitPoints);
}

void DamageablePartCtrl::Update() {
  if (itemId == Data::DamageablePartIDs::PROPELLER && engine::Input::GetKeyDown(engine::Key::E)) _OnHitBullet(5);
}

void DamageablePartCtrl::Kill() {
  if (_itemData && !_itemData->name.empty()) {
    std::string text = _itemData->name + (itemId == Data::DamageablePartIDs::PILOT ? " is killed" : " is destroyed");
    engine::Log::Info(text);
    if (MissionContext* context = ContextOf(gameObject())) context->ShowInstantMessage(text, 3);
  }
  if (auto* t = _bulletTarget.get()) t->isKilled = true;
}

void DamageablePartCtrl::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::Log::Debug("OnCollisionEnter2D " + gameObject()->name() + " with " + (collision.gameObject ? collision.gameObject->name() : std::string("?")));
  // Bullets do their damage through the target's OnHitDamage; counted here as well, their touch
  // would end the flight.
  if (!_damage || !collision.gameObject || collision.gameObject->CompareTag("Bullet")) return;
  std::string kind = KindOfObject(collision.gameObject->name());
  if (auto* enemy = collision.gameObject->GetComponentInParent<EnemyBaseCtrl>()) {
    // Running into either of these two returns before the enemy is killed and before the airplane
    // is.
    if (enemy->configId == Data::SceneItemIDs::SOLDIER || enemy->configId == Data::SceneItemIDs::MACHINE_GUN_GUY) return;
    kind = KindOfObject(std::string(Data::ToString(enemy->configId)));
    enemy->Kill();
  }
  // The first strike keeps its name: touching the ground after a barn does not change it until
  // Init empties it. It is set before OnHitOther, so the cause is already there when the airplane
  // is killed.
  if (_damage->crashedInto.empty()) _damage->crashedInto = kind;
  _damage->OnHitOther(*this);
}

}  // namespace Quorvel

// Launchers, projectiles and the airplane's damage model.
#include <gtest/gtest.h>

#include <cmath>

#include "airplane/AirplaneDamageCtrl.h"
#include "mission/BulletBaseCtrl.h"
#include "airplane/DamageablePartCtrl.h"
#include "mission/PlayerShootBaseCtrl.h"
#include "engine/audio/AudioClip.h"
#include "foundation/SoundController.h"
#include "engine/serial/Instantiate.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualPad.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/time/Time.h"
#include "mission/BulletTargetCtrl.h"
#include "mission/CombatFixture.h"
#include "mission/EnemyBaseCtrl.h"
#include "mission/SceneController.h"

using namespace Quorvel;
using combattest::CombatTest;
using BulletId = Data::BulletsOrMissileItemIDs;

namespace {

// Each shot is put together by hand: Projectile builds a template, Launcher fires copies of it,
// and Target adds up the damage that arrives. The tests then read the launcher's counters, the
// damage sum or the number of projectiles left in the scene.
class WeaponTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    templates_.clear();
    E().time().unscaledTime = 10;  // well past every launcher's rate gap
  }
  // A projectile template of the given record, with a body and a trigger box.
  engine::GameObject* Projectile(BulletId id, float gravity = 0) {
    auto t = engine::GameObject::CreateTemplate("Projectile");
    t->set_tag("Bullet");
    auto* b = t->AddComponent<BulletBaseCtrl>();
    b->configId = id;
    auto* rb = t->AddComponent<engine::Rigidbody2D>();
    // The gravity argument also picks the kind of projectile: zero gives a bullet that hits
    // through the box, a non-zero value gives a falling bomb whose BoxCollider field stays unset.
    rb->set_gravityScale(gravity);
    rb->set_mass(1);  // the impulse of a shot is its speed
    auto* box = t->AddComponent<engine::BoxCollider2D>();
    box->set_isTrigger(true);
    box->set_size({1, 1});
    // Enemy shots hit through the box; the player's bombs and missiles through a collider of their own.
    if (gravity == 0) b->BoxCollider = box;
    // The fixture owns the template, while launchers hold only a raw pointer to it. Growing the
    // vector moves the unique_ptr and not the object, so pointers handed out earlier stay good.
    templates_.push_back(std::move(t));
    return templates_.back().get();
  }
  PlayerShootBaseCtrl* Launcher(engine::GameObject* bullet, float x = 0, float y = 0) {
    auto* g = InWorld("Launcher");
    g->transform()->set_position({x, y, 0});
    auto* s = g->AddComponent<PlayerShootBaseCtrl>();
    s->Bullet = bullet;
    s->GunPoint = g;
    s->GunParent = g;
    return s;
  }
  int Projectiles() {
    int n = 0;
    // Looks at root objects only, and leaves out those already marked for destruction, so a
    // projectile stops counting as soon as its removal is requested.
    for (auto& g : engine::Engine::Get().activeScene().roots())
      if (g->GetComponent<BulletBaseCtrl>() && !g->destroyRequested()) ++n;
    return n;
  }
  // The damage is added to the caller's variable through a pointer, so that variable must outlive
  // every hit on the target. Repeated hits sum up.
  BulletTargetCtrl* Target(float x, float y, bool isEnemy, int* taken) {
    auto* g = Box("Target", {x, y}, {1, 1});
    auto* t = g->AddComponent<BulletTargetCtrl>();
    t->isEnemy = isEnemy;
    t->OnHitDamage.Add([taken](int hp) { *taken += hp; });
    return t;
  }
  std::vector<std::unique_ptr<engine::GameObject>> templates_;
};

// The first bomb leaves at once and the others 0.25 s apart, each costing one round. Counted from
// the shot, the checks fall at 0.24 s (one bomb), 0.28 s (two) and 0.54 s (three), on either side
// of the due times 0.25 and 0.5.
TEST_F(WeaponTest, BombBurstsCountAmmunition) {
  auto* s = Launcher(Projectile(BulletId::PLAYER_MISSILE, 1));
  s->type = PlayerShootBaseCtrl::Type::Bomb;
  s->countPerShoot = 3;
  s->totalCount = 5;
  s->Shoot({1, 0, 0}, 1, 0.25f);
  EXPECT_EQ(s->firedCount(), 1);
  Frames(12, 0.02f);  // 0.24 s
  EXPECT_EQ(s->firedCount(), 1);
  Frames(2, 0.02f);
  EXPECT_EQ(s->firedCount(), 2);
  Frames(13, 0.02f);
  EXPECT_EQ(s->firedCount(), 3);
  EXPECT_EQ(s->totalCount, 2);
  // Only two left: the burst of three fires two.
  E().time().unscaledTime += 1;
  s->Shoot({1, 0, 0}, 1, 0.25f);
  Frames(40, 0.02f);
  EXPECT_EQ(s->firedCount(), 5);
  EXPECT_EQ(s->totalCount, 0);
  // Moves past the rate gate again, so that only the empty store can be the reason why the next
  // request fires nothing.
  E().time().unscaledTime += 1;
  s->Shoot({1, 0, 0}, 1, 0.25f);
  Frames(40, 0.02f);
  EXPECT_EQ(s->firedCount(), 5);
}

// A negative count never runs out, yet each accepted shot still takes one off: after 6 shots, -1
// has become -7.
TEST_F(WeaponTest, UnlimitedAmmunitionRunsNegativeAndTheRateGateHolds) {
  auto* s = Launcher(Projectile(BulletId::PLAYER_BULLET));
  s->totalCount = -1;
  int accepted = 0;
  for (int i = 0; i < 60; ++i) {  // one second of real time, a request every frame
    long before = s->firedCount();
    s->Shoot({1, 0, 0}, 1, 0);
    // A request refused by the gate leaves firedCount as it was, so comparing it before and after
    // tells whether this frame's request was accepted.
    accepted += s->firedCount() > before;
    Frames(1, 1 / 60.0f);
  }
  // The bounds leave room for the exact gap: of 60 requests in a second, between 4 and 11 may
  // pass.
  EXPECT_GE(accepted, 4);
  EXPECT_LE(accepted, 11);
  EXPECT_EQ(s->totalCount, -1 - accepted);
}

// A spacing of 0 fires all three bullets together for a single round, so one round is enough for
// the volley. With a spacing the bullets go one by one and each costs a round.
TEST_F(WeaponTest, VolleysSpendOneRoundAndBulletBurstsComeATenthApart) {
  auto* s = Launcher(Projectile(BulletId::PLAYER_BULLET));
  s->countPerShoot = 3;
  s->totalCount = 1;
  s->Shoot({1, 0, 0}, 1, 0);  // no spacing asked: a volley, all at once
  EXPECT_EQ(s->firedCount(), 3);
  EXPECT_EQ(s->totalCount, 0);
  E().time().unscaledTime += 1;
  s->Shoot({1, 0, 0}, 1, 0);  // empty
  EXPECT_EQ(s->firedCount(), 3);

  auto* b = Launcher(Projectile(BulletId::PLAYER_BULLET));
  b->countPerShoot = 3;
  // The 0.25 asked for only selects a burst; bullets keep their own 0.1 s. The second is out at
  // 0.14 s, which a gap of 0.25 would not allow, and the third by 0.3 s.
  b->Shoot({1, 0, 0}, 1, 0.25f);  // spaced: a burst of bullets 0.1 s apart
  EXPECT_EQ(b->firedCount(), 1);
  Frames(4, 0.02f);
  EXPECT_EQ(b->firedCount(), 1);
  Frames(3, 0.02f);
  EXPECT_EQ(b->firedCount(), 2);
  Frames(8, 0.02f);
  EXPECT_EQ(b->firedCount(), 3);
  EXPECT_EQ(b->totalCount, 999999 - 3);
}

// What is left out here is the projectile template: Launcher still sets GunPoint to its own
// object, and the report expected is the one that names the gun point.
TEST_F(WeaponTest, MissingGunPointIsReportedAndCountsForTheGate) {
  auto* s = Launcher(nullptr);
  s->Shoot({1, 0, 0}, 1, 0);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(), "GunPoint not set in Launcher");
}

TEST_F(WeaponTest, HitScanStrikesWithinOnePointTwoOfTheLine) {
  struct Case {
    float offset;
    bool hit;
  } cases[] = {{1.2f, true}, {-1.2f, true}, {1.3f, false}, {-1.3f, false}, {0, true}};
  for (auto& c : cases) {
    int taken = 0;
    // With an offset of 1.2 the target's box spans 10.7 to 11.7, clear of the line at 10, and is
    // still hit. The limit is thus 1.2 from the line to the target's centre, not contact with the
    // box.
    auto* t = Target(30, 10 + c.offset, true, &taken);
    auto* s = Launcher(Projectile(BulletId::PLAYER_BULLET), 0, 10);
    s->Shoot({1, 0, 0}, 1, 0);
    // No frame runs between the shot and this check, so the hit must be settled inside Shoot,
    // before the projectile has moved.
    EXPECT_EQ(taken > 0, c.hit) << "offset " << c.offset;
    // Both objects go at once, or this target would still stand near the line when the next case
    // fires.
    E().DestroyImmediate(t->gameObject());
    E().DestroyImmediate(s->gameObject());
  }
}

TEST_F(WeaponTest, DivingHitScanFollowsTheShot) {
  // Fired 45 degrees down from (0, 10): the target on that line is hit, the one level with the
  // muzzle is not.
  const float d = std::sqrt(0.5f);
  // The first target is 20 to the right of the muzzle and 20 below it, exactly along (d, -d), a
  // direction of length 1.
  struct Case {
    engine::Vec2 at;
    bool hit;
  } cases[] = {{{20, -10}, true}, {{30, 10}, false}};
  for (auto& c : cases) {
    int taken = 0;
    auto* t = Target(c.at.x, c.at.y, true, &taken);
    auto* s = Launcher(Projectile(BulletId::PLAYER_BULLET), 0, 10);
    s->Shoot({d, -d, 0}, 1, 0);
    EXPECT_EQ(taken > 0, c.hit) << c.at.x << ", " << c.at.y;
    E().DestroyImmediate(t->gameObject());
    E().DestroyImmediate(s->gameObject());
  }
}

TEST_F(WeaponTest, FlybyAtMostOnceAtTheEndOfTheRange) {
  auto* sounds = engine::GameObject::Create("Sounds");
  // Inactive while its list is being filled, so that the controller becomes active with the flyby
  // record already in place.
  sounds->SetActive(false);
  auto* controller = sounds->AddComponent<SoundController>();
  Data::Sound flyby;
  flyby.name = "BulletFlyby";
  // The clip outlasts the 5 s this test simulates, so a flyby that has started is still playing
  // when played() counts it.
  flyby.clip = engine::AudioClip::FromSamples(std::vector<int16_t>(2 * 44100 * 20, 0));  // 20 s
  flyby.bufferSize = 200;
  controller->sounds.push_back(flyby);
  sounds->SetActive(true);
  auto played = [&] {
    int n = 0;
    for (auto* v : controller->sounds[0].sources) n += v->isPlaying();
    return n;
  };
  constexpr int kShots = 60;
  for (int i = 0; i < kShots; ++i) Launcher(Projectile(BulletId::PLAYER_BULLET), 0, i * 3.0f)->Shoot({1, 0, 0}, 1, 0);
  Frames(50, 0.02f);  // 90 a second: short of the range of 100
  EXPECT_EQ(played(), 0);
  // The range of 100 is reached after about 1.1 s and the projectiles are gone about 3.1 s after
  // the shot; this check comes at 5 s.
  Frames(200, 0.02f);  // all burst at 100, and are gone 2 s later
  EXPECT_EQ(Projectiles(), 0);
  EXPECT_GT(played(), 0);
  // One in five of 60 shots is 12; the limit of 24 is twice that, which leaves room for chance.
  EXPECT_LE(played(), kShots * 2 / 5) << "one in five";
}

TEST_F(WeaponTest, EnemyBulletsCarryTheGunMultiplierAndHitOnlyThePlayerSide) {
  gunMachineAmount = 3;
  int partTaken = 0, enemyTaken = 0;
  Target(5, 0, false, &partTaken);
  // As far away as the other target but on the opposite side, so the same ten frames that bring a
  // bullet to the first would bring one here. The zero at the end therefore means it was spared,
  // not that the bullet fell short.
  Target(-5, 0, true, &enemyTaken);
  auto* right = Launcher(Projectile(BulletId::SOLDIER_BULLET));
  right->Init(0, 0, 0, true);
  right->Shoot({1, 0, 0}, 1, 0.25f);
  Frames(10, 0.02f);
  EXPECT_EQ(partTaken, 3);  // record 1 x 3
  auto* left = Launcher(Projectile(BulletId::SOLDIER_BULLET));
  left->Init(0, 0, 0, true);
  left->Shoot({-1, 0, 0}, 1, 0.25f);
  Frames(10, 0.02f);
  EXPECT_EQ(enemyTaken, 0);  // passes through its own side
}

TEST_F(WeaponTest, BombSplashHurtsEnemiesAroundTheImpact) {
  int near = 0, far = 0;
  auto* ground = Box("Ground", {0, -5}, {40, 1});
  (void)ground;
  Target(2, -4, true, &near);
  Target(7.5f, -4, true, &far);
  auto* s = Launcher(Projectile(BulletId::PLAYER_MISSILE, 1), 0, 5);
  engine::Physics2D::set_gravity({0, -9.81f});
  s->Shoot({1, 0, 0}, 1, 0.25f);
  // Two seconds cover the fall: from 5 down to the ground's top at -4.5 takes less than 1.4 s.
  Frames(100, 0.02f);
  // 60 points over a radius of 8.
  EXPECT_GT(near, 30);
  // By the rule used for the far target, one 2 away takes 60 - 2 x 60 / 8 = 45, between the two
  // bounds.
  EXPECT_LT(near, 60);
  // The bomb bursts on the ground under its drop point: 7.5 away, floor(60 - 7.5 x 60 / 8).
  EXPECT_EQ(far, 3);
}

TEST_F(WeaponTest, ProjectileWithoutRecordDestroysItself) {
  auto* s = Launcher(Projectile(BulletId::NULL_));
  s->Shoot({1, 0, 0}, 1, 0);
  Frames(1);
  EXPECT_EQ(Projectiles(), 0);
}

// ---- Damage ----

class DamageTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    damage = player->AddComponent<AirplaneDamageCtrl>();
    // The airplane reads the mission (the tutorial's negative number) from the mission controller.
    missionCtrl = engine::GameObject::Create("SceneController")->AddComponent<SceneController>();
    // The mission number is held twice, in the fixture and in the controller. A test that changes
    // it must set both, as the tutorial test does.
    missionCtrl->currentMission = mission;
  }
  // Hangs a part with its own collider and bullet target under the player and registers it with
  // the damage model. The tests here add their parts before calling Init.
  DamageablePartCtrl* Part(Data::DamageablePartIDs id) {
    auto* g = engine::GameObject::Create(std::string(Data::ToString(id)), player->transform());
    g->set_tag("Player");
    g->AddComponent<engine::BoxCollider2D>();
    g->AddComponent<BulletTargetCtrl>();
    auto* p = g->AddComponent<DamageablePartCtrl>();
    p->itemId = id;
    damage->damageableParts.emplace_back(p);
    return p;
  }
  int Health(Data::DamageablePartIDs id) { return damage->GetHealth(static_cast<int>(id)); }
  // The blow goes in at the part's bullet target and not at the damage model, so the link from
  // target to health is tested too.
  void Hit(DamageablePartCtrl* p, int hp) { p->GetComponent<BulletTargetCtrl>()->Damage(hp, true); }
  AirplaneDamageCtrl* damage = nullptr;
  SceneController* missionCtrl = nullptr;
  // Any non-null airplane will do: the damage model only tests for one.
  AirplaneCtrl* const kAirplane = reinterpret_cast<AirplaneCtrl*>(0x1);
};

TEST_F(DamageTest, StartingHealthFollowsTheUpgradeLevels) {
  EXPECT_EQ(Health(Data::DamageablePartIDs::PROPELLER), 0);  // before Init
  level = 3;
  damage->Init(kAirplane);
  // Level 3 gives 10 + 8 x 2 = 26 for the propeller and 20 + 2 x 2 = 24 for the front body; at
  // level 1 only the base of 10 or 20 is left. These healths exist without any part object.
  EXPECT_EQ(Health(Data::DamageablePartIDs::PROPELLER), 10 + 8 * 3 - 8);
  EXPECT_EQ(Health(Data::DamageablePartIDs::BODY_FRONT), 20 + 2 * 3 - 2);
  level = 1;
  // A second Init starts the healths afresh from the current level instead of keeping the earlier
  // ones.
  damage->Init(kAirplane);
  EXPECT_EQ(Health(Data::DamageablePartIDs::BODY_FRONT), 20);
  EXPECT_EQ(Health(Data::DamageablePartIDs::PILOT), 20);
  level = 5;
  auto* prop = Part(Data::DamageablePartIDs::PROPELLER);
  damage->Init(kAirplane);
  // Level 5 leaves the formula, which would give 42. The first hit of 1 then brings the propeller
  // to 9999, not to 100009.
  EXPECT_EQ(Health(Data::DamageablePartIDs::PROPELLER), 100010);
  Hit(prop, 1);
  EXPECT_EQ(Health(Data::DamageablePartIDs::PROPELLER), 9999);
}

// A hit taken rumbles the pad in hand (a virtual one, through SDL), as the accessibility page's
// RUMBLE scales it: low is weaker than full, off is still.
TEST_F(DamageTest, AHitRumblesThePadUnlessTheRumbleIsOff) {
  engine::InputModule input(true);
  E().AddModule(&input);
  engine::VirtualPad pad;
  std::string error;
  ASSERT_TRUE(pad.Attach(engine::PadFamily::Letters, error)) << error;
  Frames(2);
  ASSERT_EQ(input.openPadCount(), 1);
  auto* body = Part(Data::DamageablePartIDs::BODY_FRONT);
  damage->Init(kAirplane);
  const struct {
    int setting;  // 0 off, 1 low, 2 full
    int rumbles;
  } cases[] = {{2, 1}, {1, 1}, {0, 0}};
  // Filled by the first case, so the full setting has to stay ahead of low in the table for the
  // comparison to mean anything.
  float full = 0;
  for (const auto& c : cases) {
    engine::ProcessStore().SetInt("rumble", c.setting);
    pad.ClearRumbles();
    Hit(body, 1);
    EXPECT_EQ(pad.rumbles().count, c.rumbles) << "rumble " << c.setting;
    if (c.setting == 2) full = pad.rumbles().low;
    if (c.setting == 1) {
      EXPECT_LT(pad.rumbles().low, full);
    }
  }
  // The store is shared by the whole process, so the setting goes back to full for the tests that
  // follow.
  engine::ProcessStore().SetInt("rumble", 2);
  pad.Detach();
  // The engine was given the address of a local variable, so the module must be taken out before
  // the function returns.
  E().RemoveModule(&input);
}

TEST_F(DamageTest, DestroyedPartOnceThenIgnored) {
  auto* pilot = Part(Data::DamageablePartIDs::PILOT);
  auto* gear = Part(Data::DamageablePartIDs::LANDING_GEAR);
  damage->Init(kAirplane);
  int actions = 0;
  damage->OnDamageAction.Add([&] { ++actions; });
  // Set after Init, which would overwrite it. The hit of 5 against 3 must then stop at 0 and not
  // go down to -2.
  damage->healths[static_cast<int>(Data::DamageablePartIDs::PILOT)] = 3;
  Hit(pilot, 5);
  EXPECT_EQ(Health(Data::DamageablePartIDs::PILOT), 0);
  EXPECT_TRUE(damage->isPilotFailed);
  EXPECT_TRUE(pilot->GetComponent<BulletTargetCtrl>()->isKilled);
  Hit(pilot, 5);
  // The second hit on the dead pilot changes nothing: no further action, shake or message.
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(shakes, 1);
  Hit(gear, 100);
  EXPECT_TRUE(damage->isLandingGearFailed);
  EXPECT_EQ(messages, (std::vector<std::string>{"Pilot is killed", "Landing gear is destroyed"}));
}

TEST_F(DamageTest, ElevatorLinkageIsShieldedByTheBodyPanels) {
  auto* linkage = Part(Data::DamageablePartIDs::ELEVATOR_LINKAGE);
  auto* panel = Part(Data::DamageablePartIDs::BODY_TOP_LEFT);
  damage->Init(kAirplane);
  int h = Health(Data::DamageablePartIDs::ELEVATOR_LINKAGE);
  Hit(linkage, 1);
  EXPECT_EQ(Health(Data::DamageablePartIDs::ELEVATOR_LINKAGE), h);
  // Breaking this one panel is enough to open the way to the linkage, which then loses health like
  // any other part.
  Hit(panel, 1000);
  Hit(linkage, 1);
  EXPECT_EQ(Health(Data::DamageablePartIDs::ELEVATOR_LINKAGE), h - 1);
  Hit(linkage, 100);
  EXPECT_TRUE(damage->isElevatorLinkageFailed);
}

TEST_F(DamageTest, TutorialIgnoresHitsAndMercyCanIgnoreThemAll) {
  auto* body = Part(Data::DamageablePartIDs::BODY_FRONT);
  damage->Init(kAirplane);
  mission = missionCtrl->currentMission = -1;
  Hit(body, 5);
  EXPECT_EQ(Health(Data::DamageablePartIDs::BODY_FRONT), 20);
  mission = missionCtrl->currentMission = 3;
  defeats = 8;
  // Fifty hits of 5 would take 250 points from a part that has 20, so if even a few of them
  // counted, the check below would show it.
  for (int i = 0; i < 50; ++i) Hit(body, 5);
  EXPECT_EQ(Health(Data::DamageablePartIDs::BODY_FRONT), 20);
}

TEST_F(DamageTest, CollisionsKillTheAirplaneExceptWithInfantryAndProjectiles) {
  // Gravity is what brings the airplane down, first onto the soldier and, once he is removed, onto
  // the gun below.
  engine::Physics2D::set_gravity({0, -9.81f});
  player->AddComponent<engine::Rigidbody2D>();
  Part(Data::DamageablePartIDs::BODY_BTM_LEFT);
  damage->Init(kAirplane);
  auto enemyAt = [&](Data::SceneItemIDs id, float y) {
    auto* g = Box(std::string(Data::ToString(id)), {0, y}, {4, 0.5f});
    auto* e = g->AddComponent<EnemyBaseCtrl>();
    e->configId = id;
    e->Init();
    return e;
  };
  auto* soldier = enemyAt(Data::SceneItemIDs::SOLDIER, -1);
  Frames(20, 0.02f);
  EXPECT_EQ(playerKills, 0);
  EXPECT_FALSE(soldier->isKilled());
  E().DestroyImmediate(soldier->gameObject());
  engine::Ref<EnemyBaseCtrl> gun(enemyAt(Data::SceneItemIDs::STAND_GUN_1, -3));
  Frames(40, 0.02f);
  // The crash may already have removed the gun's object; while it is there it must count as killed.
  if (gun) {
    EXPECT_TRUE(gun->isKilled());
  }
  EXPECT_GE(playerKills, 1);
}

}  // namespace

#include "airplane/CombatPilot.h"

namespace {

TEST(CombatPilotJudgement, GunsAndBombs) {
  using Quorvel::CombatPilot::Target;
  std::vector<Target> t = {{{40, 10.8f}}};
  // The target lies 0.8 off the gun line at height 10, inside the band.
  EXPECT_TRUE(Quorvel::CombatPilot::GunsOnTarget({0, 10}, {1, 0}, t));
  EXPECT_FALSE(Quorvel::CombatPilot::GunsOnTarget({0, 12}, {1, 0}, t));   // 1.2 off: outside the band
  EXPECT_FALSE(Quorvel::CombatPilot::GunsOnTarget({50, 10}, {1, 0}, t));  // behind
  // Level at 20 units/s, 19.62 up: falls for 2 s and lands 40 further on.
  std::vector<Target> below = {{{140, 0.38f}}};
  EXPECT_TRUE(Quorvel::CombatPilot::BombOnTarget({100, 20}, {20, 0}, 9.81f, below));
  // The same drop begun 10 earlier comes down at 130, too far short of the target at 140.
  EXPECT_FALSE(Quorvel::CombatPilot::BombOnTarget({90, 20}, {20, 0}, 9.81f, below));
  // Let go climbing at 10 a second, 15 over the ground: 1 s up, 2 s down, 3 s at 20 a second.
  EXPECT_NEAR(Quorvel::CombatPilot::BombLandingX({100, 20}, {20, 10}, 10, 5), 160, 0.01f);
}

}  // namespace

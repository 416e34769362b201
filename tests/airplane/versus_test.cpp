// Versus over a small ring arena (runways at x = 0 and 2000, the ring 4000 long): the rules of a
// match, the airplanes' shots at each other through the damage rules, downs, the way back onto the
// own runway and the end.
#include <gtest/gtest.h>

#include "airplane/AirplaneDamageCtrl.h"
#include "airplane/AirplaneWheelCtrl.h"
#include "airplane/FlightFixture.h"
#include "mission/ArenaCtrl.h"
#include "engine/render/SpriteRenderer.h"
#include "mission/PlayerShootBaseCtrl.h"
#include "mission/SeatColours.h"
#include "mission/VersusMatch.h"

using namespace Quorvel;

namespace {

TEST(VersusMatch, SidesOfTheRingAndTheScoreToTheFirstToWin) {
  VersusMatch m(2, 1000, {0, 400});
  struct Place {
    float x;
    int side;
    float wrapped;
  } places[] = {{0, 0, 0}, {399, 0, 399}, {400, 1, 400}, {999, 1, 999}, {1000, 0, 0}, {1450, 1, 450}, {-10, 1, 990}};
  for (const Place& p : places) {
    EXPECT_EQ(m.SideAt(p.x), p.side) << p.x;
    EXPECT_FLOAT_EQ(m.Wrap(p.x), p.wrapped) << p.x;
  }
  EXPECT_FLOAT_EQ(m.Ahead(900, 100), 200);  // ahead across the seam
  EXPECT_FLOAT_EQ(m.Ahead(100, 900), 800);
  EXPECT_FALSE(m.CountDown(1));  // the first seat brought the second down
  EXPECT_EQ(m.score()[0], 1);
  EXPECT_FALSE(m.CountDown(0));
  EXPECT_TRUE(m.CountDown(1));
  EXPECT_EQ(m.winner(), 0);
  EXPECT_FALSE(m.CountDown(0)) << "nothing counts once won";
  EXPECT_EQ(m.score()[1], 1);
}

// At the time limit the seat with more downs wins; a level score is a draw; downs first end it.
TEST(VersusMatch, TheTimeLimitEndsTheMatchOnTheScore) {
  struct Case {
    int downsOfSeat1, downsOfSeat2, winner;
    bool draw;
  } cases[] = {{2, 1, 0, false}, {0, 3, 1, false}, {1, 1, -1, true}, {0, 0, -1, true}};
  for (const Case& c : cases) {
    VersusMatch m(5, 1000, {0, 400}, 60);
    for (int i = 0; i < c.downsOfSeat1; ++i) m.CountDown(1);
    for (int i = 0; i < c.downsOfSeat2; ++i) m.CountDown(0);
    EXPECT_FALSE(m.Tick(59.9f));
    EXPECT_FALSE(m.over());
    EXPECT_TRUE(m.Tick(0.2f));
    EXPECT_TRUE(m.over());
    EXPECT_EQ(m.winner(), c.winner) << c.downsOfSeat1 << "-" << c.downsOfSeat2;
    EXPECT_EQ(m.draw(), c.draw);
    EXPECT_FALSE(m.Tick(1)) << "ends once";
    EXPECT_FALSE(m.CountDown(0)) << "nothing counts after the end";
    EXPECT_EQ(m.score()[1], c.downsOfSeat2);
  }
  VersusMatch won(1, 1000, {0, 400}, 60);
  EXPECT_TRUE(won.CountDown(1));
  EXPECT_FALSE(won.Tick(100)) << "already won by downs";
  EXPECT_EQ(won.winner(), 0);
  VersusMatch endless(5, 1000, {0, 400});
  EXPECT_FALSE(endless.Tick(1e6f));
}

class Versus : public airplanetest::FlightTest {
 protected:
  void LoadVersus() {
    UseArena();
    store->selectedAirplane(88);
    sc->LoadMission(SceneController::kArenaMission, false);
    ASSERT_TRUE(sc->versus());
    ASSERT_EQ(sc->slotAirplanes.size(), 2u);
  }
  AirplaneCtrl* Slot(int i) const { return sc->slotAirplanes[static_cast<size_t>(i)].get(); }
  int Health(int slot) const {
    int sum = 0;
    for (const auto& [part, health] : Slot(slot)->Damage->healths) sum += health;
    return sum;
  }
};

TEST_F(Versus, EachSeatStartsOnItsOwnRunwayAndTheFirstSeatsGunsHitTheSecondsParts) {
  LoadVersus();
  EXPECT_LT(std::fabs(Slot(0)->transform()->position().x - 0), 60);
  EXPECT_LT(std::fabs(Slot(1)->transform()->position().x - 2000), 60);
  // The second seat's airplane is drawn in its seat's colour, the first as the art has it.
  auto hull = [this](int slot) {
    return Slot(slot)->transform()->Find("Graphics/Hull")->GetComponent<engine::SpriteRenderer>()->color;
  };
  EXPECT_EQ(hull(0), engine::Color::White());
  EXPECT_EQ(hull(1), SeatTint(1));
  Frames(30);
  const int before[2] = {Health(0), Health(1)};
  for (int shot = 0; shot < 6; ++shot) {
    // The second airplane held on the first one's gun line, a little ahead.
    const engine::Vec2 muzzle = Slot(0)->PlayerShoot->FireOrigin(), line = Slot(0)->PlayerShoot->FireDirection();
    Slot(1)->transform()->set_position({muzzle.x + line.x * 25, muzzle.y + line.y * 25, 0});
    Slot(1)->GetRB()->set_velocity({0, 0});
    Frames(1);
    Slot(0)->Shoot();
    Frames(19);
  }
  EXPECT_LT(Health(1), before[1]) << "the other airplane's parts took the hits";
  EXPECT_EQ(Health(0), before[0]) << "its own airplane is spared";
}

TEST_F(Versus, ADownScoresForTheOtherSeatAndComesBackOnItsRunwayUntilTheMatchIsWon) {
  const long long coins = store->GetCoinCount();
  LoadVersus();
  const int downs = sc->versus()->downsToWin();
  EXPECT_EQ(downs, 5) << "the configuration document's setting";
  for (int down = 1; down <= downs; ++down) {
    SCOPED_TRACE("down " + std::to_string(down));
    AirplaneCtrl* lost = Slot(1);
    lost->Kill();
    EXPECT_EQ(sc->versus()->score()[0], down);
    if (down == downs) break;
    Frames(60 * 2);
    EXPECT_EQ(Slot(1), lost) << "still the wreck 2 s on";
    Frames(60 * 1 + 10);
    ASSERT_NE(Slot(1), lost) << "a fresh airplane after 3 s";
    EXPECT_FALSE(Slot(1)->isFailed);
    EXPECT_LT(std::fabs(Slot(1)->transform()->position().x - 2000), 60) << "on its own runway";
    EXPECT_EQ(sc->missionContext().Airplane(1)->AirplaneObject(), Slot(1)->gameObject());
    EXPECT_EQ(Slot(1)->transform()->Find("Graphics/Hull")->GetComponent<engine::SpriteRenderer>()->color, SeatTint(1))
        << "the fresh one in the seat's colour too";
  }
  EXPECT_FALSE(sc->missionStarted);
  Frames(60 * 3);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0]) << "the first seat won";
  EXPECT_EQ(sc->versus()->winner(), 0);
  EXPECT_EQ(store->GetCoinCount(), coins) << "no coins change hands";
  EXPECT_EQ(sc->GetDefeatCount(), 0);
}

// Round the ring: an airplane that reaches the far end flies on from the start, as fast as it was,
// wheels and all.
TEST_F(Versus, AnAirplanePastTheFarEndFliesOnFromTheStart) {
  LoadVersus();
  Frames(30);
  Slot(0)->transform()->set_position({3999, 20, 0});
  Slot(0)->GetRB()->set_velocity({40, 0});
  Frames(3);
  const engine::Vec3 at = Slot(0)->transform()->position();
  EXPECT_GT(at.x, 0);
  EXPECT_LT(at.x, 10);
  EXPECT_NEAR(at.y, 20, 1);
  EXPECT_GT(Slot(0)->GetRB()->velocity().x, 30);
  for (const auto& wheel : Slot(0)->Wheels) EXPECT_LT(std::fabs(wheel->transform()->position().x - at.x), 5);
}

}  // namespace

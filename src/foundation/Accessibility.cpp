/*
 * Holds no option values of its own: the getters read the store again on each call, so a change
 * made by Cycle shows in the next Label or getter. Two options are numbers, the speed in percent
 * and the rumble level, and both fall back to full on an absent or unexpected value. The rest are
 * flags where only a stored 1 counts as set.
 */
#include "foundation/Accessibility.h"

#include <array>
#include <utility>

#include "engine/input/Input.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/time/Time.h"
#include "foundation/LocalStore.h"
#include "foundation/Main.h"

namespace Quorvel::Accessibility {

namespace {

constexpr std::pair<std::string_view, Option> kNames[] = {
    {"GameSpeed", Option::GameSpeed}, {"FireToggles", Option::FireToggles}, {"BoostToggles", Option::BoostToggles},
    {"ScreenShake", Option::ScreenShake}, {"Flashes", Option::Flashes},   {"HudText", Option::HudText},
    {"Rumble", Option::Rumble}};
constexpr std::array<int, 3> kSpeeds = {100, 85, 70};

// Straight from the store, so that the options hold before the boot scene makes its wrapper.
int Stored(std::string_view key, int absent) {
  auto v = engine::ProcessStore().FindInt(key);
  return v ? *v : absent;
}
// Writes go through the wrapper once it exists, while Stored reads ProcessStore directly, so the
// two agree only as long as the wrapper passes its values on.
void Store(std::string_view key, int value) {
  if (LocalStore::instance) LocalStore::instance->SetData(key, value);
  else engine::ProcessStore().SetInt(key, value);
}
bool Flag(std::string_view key) { return Stored(key, 0) == 1; }
void Flip(std::string_view key) { Store(key, Flag(key) ? 0 : 1); }

int SpeedPercent() {
  const int v = Stored(StoreKeys::GAME_SPEED, 100);
  for (int s : kSpeeds)
    if (s == v) return s;
  return 100;  // a value the page never writes counts as full speed
}

}  // namespace

float GameSpeed() { return static_cast<float>(SpeedPercent()) / 100.0f; }
bool FireToggles() { return Flag(StoreKeys::FIRE_TOGGLES); }
bool BoostToggles() { return Flag(StoreKeys::BOOST_TOGGLES); }
// This flag and the one for flashes are stored in the negative, so a store without them leaves the
// effects on.
bool ScreenShakeOff() { return Flag(StoreKeys::NO_SCREEN_SHAKE); }
bool FlashesOff() { return Flag(StoreKeys::NO_FLASHES); }
bool LargeHudText() { return Flag(StoreKeys::LARGE_HUD_TEXT); }
int RumbleLevel() {
  const int v = Stored(StoreKeys::RUMBLE, 2);
  return v < 0 || v > 2 ? 2 : v;
}

void Cycle(Option option) {
  switch (option) {
    case Option::GameSpeed: {
      // SpeedPercent only returns entries of kSpeeds, so the search ends on a match. From 70,
      // index 2, the next index is 3 % 3 = 0, which is 100 again.
      size_t i = 0;
      while (i < kSpeeds.size() && kSpeeds[i] != SpeedPercent()) ++i;
      Store(StoreKeys::GAME_SPEED, kSpeeds[(i + 1) % kSpeeds.size()]);
      // A time scale of 0 is left alone, because setting the speed then would start a stopped
      // game.
      if (engine::Time::timeScale() > 0) engine::Time::set_timeScale(GameSpeed());
      return;
    }
    case Option::FireToggles: Flip(StoreKeys::FIRE_TOGGLES); return;
    case Option::BoostToggles: Flip(StoreKeys::BOOST_TOGGLES); return;
    case Option::ScreenShake: Flip(StoreKeys::NO_SCREEN_SHAKE); return;
    case Option::Flashes: Flip(StoreKeys::NO_FLASHES); return;
    case Option::HudText: Flip(StoreKeys::LARGE_HUD_TEXT); return;
    // Adding 2 modulo 3 steps down by one: 2 gives 1, 1 gives 0, 0 gives 2.
    case Option::Rumble: Store(StoreKeys::RUMBLE, (RumbleLevel() + 2) % 3); return;  // full, low, off
  }
}

std::string Label(Option option) {
  switch (option) {
    case Option::GameSpeed: return "GAME SPEED: " + std::to_string(SpeedPercent()) + " %";
    case Option::FireToggles: return FireToggles() ? "GUNS: PRESS TO START AND STOP" : "GUNS: ONE BURST A PRESS";
    case Option::BoostToggles: return BoostToggles() ? "BOOST: PRESS TO START AND STOP" : "BOOST: WHILE HELD";
    case Option::ScreenShake: return ScreenShakeOff() ? "SCREEN SHAKE: OFF" : "SCREEN SHAKE: ON";
    case Option::Flashes: return FlashesOff() ? "FLASHES: OFF" : "FLASHES: ON";
    case Option::HudText: return LargeHudText() ? "HUD TEXT: LARGE" : "HUD TEXT: NORMAL";
    case Option::Rumble: {
      const int level = RumbleLevel();
      return level == 0 ? "RUMBLE: OFF" : level == 1 ? "RUMBLE: LOW" : "RUMBLE: FULL";
    }
  }
  return {};
}

bool OptionFromName(std::string_view name, Option& out) {
  for (auto [n, o] : kNames)
    if (n == name) {
      out = o;
      return true;
    }
  return false;
}

// With strength 0.5 at the low level, s is 0.2 and the second motor gets 0.12.
void Rumble(float strength, float seconds) {
  const int level = RumbleLevel();
  engine::InputModule* input = engine::InputModule::Current();
  if (level == 0 || !input) return;
  const float s = strength * (level == 1 ? 0.4f : 1.0f);
  // The low motor carries the weight, the high one the sting.
  input->Rumble(s, s * 0.6f, seconds);
}

}  // namespace Quorvel::Accessibility

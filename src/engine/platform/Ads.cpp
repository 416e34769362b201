/*
 * Queues advertisement events, implements two back ends that feed the queue, and holds the
 * process-wide back end in use. Back ends add events with Post, and TakeEvents hands them over in
 * one batch after Poll has had a chance to add more. In both, a handle is an index into a vector
 * that only grows, and Destroy marks the entry instead of erasing it. The house back end runs on a
 * clock: Show sets an end time, DrawScreen paints the countdown and Poll finishes the showing. The
 * scripted one has no clock and waits for Close.
 */
#include "engine/platform/Ads.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// ---------------------------------------------------------------- event queue

std::vector<AdEvent> AdBackend::TakeEvents() {
  // Poll runs before the lock is taken because it may call Post, which locks the same
  // non-recursive mutex and would deadlock.
  Poll();
  std::lock_guard lock(mutex_);
  std::vector<AdEvent> out;
  // The swap empties the queue under the lock, so an event posted afterwards lands in the next
  // batch.
  out.swap(events_);
  return out;
}

void AdBackend::Post(AdEvent event) {
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(event));
}

void AdBackend::DropEvents(int ad) {
  std::lock_guard lock(mutex_);
  std::erase_if(events_, [ad](const AdEvent& e) { return e.ad == ad; });
}

// ---------------------------------------------------------------- house advertisement

HouseAdBackend::HouseAdBackend() = default;

HouseAdBackend::~HouseAdBackend() {
  if (drawing_) UnregisterScreenDrawer(this);
}

double HouseAdBackend::Now() const {
  if (clock) return clock();
  // Unscaled time is needed because PauseGame sets timeScale to 0, and a countdown on scaled time
  // would never end. With neither a clock nor an engine the time stays 0.
  return Engine::TryGet() ? Engine::TryGet()->time().unscaledTime : 0.0;
}

HouseAdBackend::Ad* HouseAdBackend::Find(int ad) {
  // A destroyed entry is treated like an unknown handle. The returned pointer can go stale when
  // Create grows the vector, so it must not be kept.
  if (ad < 0 || ad >= static_cast<int>(ads_.size()) || ads_[ad].destroyed) return nullptr;
  return &ads_[ad];
}

const HouseAdBackend::Ad* HouseAdBackend::Find(int ad) const { return const_cast<HouseAdBackend*>(this)->Find(ad); }

void HouseAdBackend::Initialize(const AdConfiguration& configuration) {
  pauseWhileShown_ = configuration.pauseAppWhileShown;
  Post({AdEvent::Type::Initialized});
}

void HouseAdBackend::PauseGame() {
  Engine* engine = Engine::TryGet();
  if (!pauseWhileShown_ || !engine) return;
  // If the game was already paused, 0 is saved and ResumeGame puts 0 back, so it stays paused.
  savedTimeScale_ = engine->time().timeScale;
  engine->time().timeScale = 0;
  paused_ = true;
}

void HouseAdBackend::ResumeGame() {
  Engine* engine = Engine::TryGet();
  // The game may have set its own time scale meanwhile (its pause window closing): that one stays.
  if (paused_ && engine && engine->time().timeScale == 0) engine->time().timeScale = savedTimeScale_;
  paused_ = false;
}

int HouseAdBackend::Create(AdFormat format, std::string_view unitId) {
  ads_.push_back({format, std::string(unitId)});
  return static_cast<int>(ads_.size()) - 1;
}

void HouseAdBackend::Load(int ad, const AdRequest&) {
  Ad* a = Find(ad);
  if (!a) return;
  a->loaded = true;
  Post({AdEvent::Type::Loaded, ad});
}

bool HouseAdBackend::IsLoaded(int ad) const {
  const Ad* a = Find(ad);
  return a && a->loaded;
}

void HouseAdBackend::Show(int ad) {
  Ad* a = Find(ad);
  if (!a) return;
  if (a->format == AdFormat::Banner) {
    a->visible = true;
    return;
  }
  if (!a->loaded || showing_ >= 0) {
    // An advertisement refused because another is showing keeps its load and can be shown later
    // without a new Load.
    Post({AdEvent::Type::FailedToShow, ad, a->loaded ? "another advertisement is on screen" : "not loaded"});
    return;
  }
  a->loaded = false;  // one showing per load
  showing_ = ad;
  // A rewarded video shown at 10.0 with the default 5 seconds ends at 15.0; changing the seconds
  // during the showing does not move that end.
  showEnd_ = Now() + (a->format == AdFormat::Rewarded ? rewardedSeconds : interstitialSeconds);
  if (!drawing_) RegisterScreenDrawer(this);
  drawing_ = true;
  PauseGame();
  Post({AdEvent::Type::Opening, ad});
}

void HouseAdBackend::Hide(int ad) {
  if (Ad* a = Find(ad)) a->visible = false;
}

void HouseAdBackend::Destroy(int ad) {
  Ad* a = Find(ad);
  if (!a) return;
  a->destroyed = true;
  a->loaded = a->visible = false;
  // Destroying the advertisement on screen ends it without RewardEarned or Closed. Poll will no
  // longer see it, so game time has to be resumed here.
  if (showing_ == ad) {
    showing_ = -1;
    ResumeGame();
  }
  DropEvents(ad);
}

bool HouseAdBackend::bannerVisible() const {
  return std::any_of(ads_.begin(), ads_.end(),
                     [](const Ad& a) { return a.format == AdFormat::Banner && a.visible && !a.destroyed; });
}

void HouseAdBackend::Poll() {
  if (showing_ < 0 || Now() < showEnd_) return;
  const int ad = showing_;
  showing_ = -1;
  ResumeGame();
  // The index needs no check, since Destroy resets showing_ and so the handle taken above is a
  // live one.
  if (ads_[ad].format == AdFormat::Rewarded) Post({AdEvent::Type::RewardEarned, ad});
  Post({AdEvent::Type::Closed, ad});
}

void HouseAdBackend::DrawScreen(DrawList& list) {
  const bool banner = bannerVisible();
  if (showing_ < 0 && !banner) {
    // With nothing to paint the drawer removes itself; clearing drawing_ lets a later full-screen
    // showing register it again.
    if (drawing_) UnregisterScreenDrawer(this);
    drawing_ = false;
    return;
  }
  const Color olive = Color::FromBytes(0x3b, 0x42, 0x2c);
  const Color brass = Color::FromBytes(0xdc, 0xb6, 0x5a);
  const SortKey saved = list.sortKey();
  // The sort key is state of the whole list, so it is saved above and put back at the end for
  // whoever draws next.
  list.SetSortKey({.layer = 1 << 24});
  if (banner) {
    list.FillRect({560, 980, 800, 100}, brass);
    list.FillRect({564, 984, 792, 92}, olive);
    list.DrawText({.text = title, .box = {560, 980, 800, 100}, .size = 40, .bold = true, .color = brass,
                   .align = TextAlign::Center, .valign = TextVAlign::Middle});
  }
  if (showing_ >= 0) {
    const bool rewarded = ads_[showing_].format == AdFormat::Rewarded;
    // Rounded up so that the last part of a second still reads 1: 4.2 left shows 5 and 0.3 shows
    // 1. The max covers a frame drawn after the end but before Poll has run.
    const int left = std::max(0, static_cast<int>(std::ceil(showEnd_ - Now())));
    list.FillRect({0, 0, kReferenceWidth, kReferenceHeight}, Color{0, 0, 0, 0.85f});
    const Rect panel{460, 290, 1000, 500};
    list.FillRect(panel, brass);
    // The inset leaves the brass rectangle visible as a border 8 units wide around an olive area
    // of 984 by 484.
    list.FillRect({panel.x + 8, panel.y + 8, panel.width - 16, panel.height - 16}, olive);
    list.DrawText({.text = title, .box = {panel.x, panel.y + 60, panel.width, 140}, .size = 110, .bold = true,
                   .color = brass, .align = TextAlign::Center, .valign = TextVAlign::Middle});
    const std::string line = (rewarded ? "Reward in " : "Closes in ") + std::to_string(left);
    list.DrawText({.text = line, .box = {panel.x, panel.y + 280, panel.width, 120}, .size = 64, .bold = true,
                   .color = Color::White(), .align = TextAlign::Center, .valign = TextVAlign::Middle});
  }
  list.SetSortKey(saved);
}

// ---------------------------------------------------------------- scripted

void ScriptedAdBackend::Initialize(const AdConfiguration& config) {
  configuration = config;
  ++initializeCalls;
  if (initializeAtOnce) CompleteInitialization();
}

void ScriptedAdBackend::CompleteInitialization() { Post({AdEvent::Type::Initialized}); }

int ScriptedAdBackend::Create(AdFormat format, std::string_view unitId) {
  ads.push_back({format, std::string(unitId)});
  return static_cast<int>(ads.size()) - 1;
}

void ScriptedAdBackend::Load(int ad, const AdRequest&) {
  if (ad < 0 || ad >= static_cast<int>(ads.size()) || ads[ad].destroyed) return;
  ++ads[ad].loads;
  ads[ad].loading = true;
  if (loadAtOnce) FinishLoad(ad, loadSucceeds, failMessage);
}

void ScriptedAdBackend::FinishLoad(int ad, bool succeeded, std::string message) {
  Ad& a = ads.at(ad);
  // Only a pending load is answered, so a second FinishLoad, or one after Destroy, posts nothing.
  // A handle that was never created throws from at() instead.
  if (a.destroyed || !a.loading) return;
  a.loading = false;
  a.loaded = succeeded;
  Post({succeeded ? AdEvent::Type::Loaded : AdEvent::Type::FailedToLoad, ad, std::move(message)});
}

bool ScriptedAdBackend::IsLoaded(int ad) const {
  return ad >= 0 && ad < static_cast<int>(ads.size()) && !ads[ad].destroyed && ads[ad].loaded;
}

void ScriptedAdBackend::Show(int ad) {
  if (ad < 0 || ad >= static_cast<int>(ads.size()) || ads[ad].destroyed) return;
  Ad& a = ads[ad];
  if (a.format == AdFormat::Banner) {
    a.visible = true;
    return;
  }
  if (!a.loaded) {
    Post({AdEvent::Type::FailedToShow, ad, "not loaded"});
    return;
  }
  ++a.shows;
  a.loaded = false;
  a.onScreen = true;
  Post({AdEvent::Type::Opening, ad});
}

void ScriptedAdBackend::Hide(int ad) {
  if (ad >= 0 && ad < static_cast<int>(ads.size())) ads[ad].visible = false;
}

void ScriptedAdBackend::Destroy(int ad) {
  if (ad < 0 || ad >= static_cast<int>(ads.size())) return;
  ads[ad].destroyed = true;
  ads[ad].loaded = ads[ad].visible = ads[ad].onScreen = false;
  DropEvents(ad);
}

void ScriptedAdBackend::Earn(int ad) {
  if (ads.at(ad).onScreen) Post({AdEvent::Type::RewardEarned, ad});
}

void ScriptedAdBackend::Close(int ad, bool earned) {
  Ad& a = ads.at(ad);
  if (!a.onScreen) return;
  // Earn has to run while onScreen is still true, since it posts nothing once the flag is cleared.
  if (earned) Earn(ad);
  a.onScreen = false;
  Post({AdEvent::Type::Closed, ad});
}

int ScriptedAdBackend::Latest(AdFormat format) const {
  // Handles rise in order of creation, so the first match from the back is the newest, even if it
  // has been destroyed.
  for (int i = static_cast<int>(ads.size()) - 1; i >= 0; --i)
    if (ads[i].format == format) return i;
  return -1;
}

int ScriptedAdBackend::Count(AdFormat format) const {
  return static_cast<int>(std::count_if(ads.begin(), ads.end(), [format](const Ad& a) { return a.format == format; }));
}

int ScriptedAdBackend::Shows(AdFormat format) const {
  int n = 0;
  // Destroyed entries stay in the vector, so their showings remain in the total.
  for (const Ad& a : ads)
    if (a.format == format) n += a.shows;
  return n;
}

// ---------------------------------------------------------------- process back end

namespace {
std::unique_ptr<AdBackend>& ProcessAds() {
  static std::unique_ptr<AdBackend> backend;
  return backend;
}
}  // namespace

AdBackend& Ads() {
  auto& backend = ProcessAds();
  if (!backend) backend = std::make_unique<HouseAdBackend>();
  return *backend;
}

// The previous back end is destroyed here, so a reference obtained earlier from Ads() must not be
// used afterwards.
void InstallAdBackend(std::unique_ptr<AdBackend> backend) { ProcessAds() = std::move(backend); }

}  // namespace engine

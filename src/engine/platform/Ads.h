#pragma once
// Advertising back ends: interstitials, rewarded videos and banners behind one interface.
//
// A back end may report from its own thread; it posts events into a queue that the game drains on
// the main thread (TakeEvents), so no game callback ever runs anywhere else.
//
//   engine::AdBackend& ads = engine::Ads();
//   ads.Initialize({.testDeviceIds = {...}});
//   int ad = ads.Create(engine::AdFormat::Rewarded, "unit-id");
//   ads.Load(ad, {});
//   for (const engine::AdEvent& e : ads.TakeEvents()) ...
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

enum class AdFormat { Interstitial, Rewarded, Banner };

struct AdEvent {
  enum class Type { Initialized, Loaded, FailedToLoad, Opening, FailedToShow, Closed, RewardEarned };
  Type type;
  int ad = -1;          // the handle Create gave; -1 for Initialized
  std::string message;  // what failed, for the two failure events
};

// What one load asks for; the house and scripted back ends ask for nothing in particular.
struct AdRequest {
  std::vector<std::string> keywords;
};

struct AdConfiguration {
  std::vector<std::string> testDeviceIds;
  // Mobile systems may pause the application while an advertisement covers it.
  bool pauseAppWhileShown = false;
};

class AdBackend {
 public:
  virtual ~AdBackend() = default;
  virtual const char* name() const = 0;

  // Posts Initialized when ready.
  virtual void Initialize(const AdConfiguration& configuration) = 0;
  // A new advertisement of a kind for a unit; its handle is never reused.
  virtual int Create(AdFormat format, std::string_view unitId) = 0;
  // Posts Loaded or FailedToLoad, now or later.
  virtual void Load(int ad, const AdRequest& request) = 0;
  virtual bool IsLoaded(int ad) const = 0;
  // Interstitials and rewarded videos post Opening, then RewardEarned (rewarded, watched to the
  // end) and Closed; FailedToShow when nothing is loaded. Banners become visible.
  virtual void Show(int ad) = 0;
  virtual void Hide(int ad) = 0;
  // No further events for a destroyed advertisement.
  virtual void Destroy(int ad) = 0;

  // Events posted since the last call, in order. Main thread only.
  std::vector<AdEvent> TakeEvents();

 protected:
  // Any thread.
  void Post(AdEvent event);
  // Drops queued events of one advertisement (it was destroyed).
  void DropEvents(int ad);
  // Called at the start of TakeEvents on the main thread: back ends that run on the frame (the
  // house advertisement's countdown) post from here.
  virtual void Poll() {}

 private:
  std::mutex mutex_;
  std::vector<AdEvent> events_;
};

// The desktop back end: no network. Every load succeeds at once; showing an interstitial or a
// rewarded video draws a house advertisement over the whole picture (a panel with a title and a
// countdown) for a few seconds of real time, then reports it earned (rewarded) and closed. With
// pauseAppWhileShown, game time stands still under it, as a phone pauses the game under a
// full-screen advertisement.
class HouseAdBackend final : public AdBackend, public ScreenDrawer {
 public:
  HouseAdBackend();
  ~HouseAdBackend() override;
  const char* name() const override { return "house"; }

  void Initialize(const AdConfiguration& configuration) override;
  int Create(AdFormat format, std::string_view unitId) override;
  void Load(int ad, const AdRequest& request) override;
  bool IsLoaded(int ad) const override;
  void Show(int ad) override;
  void Hide(int ad) override;
  void Destroy(int ad) override;

  void DrawScreen(DrawList& list) override;
  int screenOrder() const override { return 1 << 24; }  // over every canvas

  // Seconds on screen.
  float interstitialSeconds = 3;
  float rewardedSeconds = 5;
  std::string title = "SKYREND";
  // Real seconds; the current engine's real time unless replaced.
  std::function<double()> clock;

  // The advertisement on screen, or -1.
  int showing() const { return showing_; }
  bool bannerVisible() const;

 protected:
  void Poll() override;

 private:
  struct Ad {
    AdFormat format;
    std::string unitId;
    bool loaded = false, visible = false, destroyed = false;
  };
  Ad* Find(int ad);
  const Ad* Find(int ad) const;
  double Now() const;

  void PauseGame();
  void ResumeGame();

  std::vector<Ad> ads_;
  int showing_ = -1;
  double showEnd_ = 0;
  bool drawing_ = false;
  bool pauseWhileShown_ = false;
  bool paused_ = false;
  float savedTimeScale_ = 1;
};

// The test back end: the test decides when loads finish or fail and when a shown advertisement
// is closed or earned.
class ScriptedAdBackend final : public AdBackend {
 public:
  const char* name() const override { return "scripted"; }

  void Initialize(const AdConfiguration& configuration) override;
  int Create(AdFormat format, std::string_view unitId) override;
  void Load(int ad, const AdRequest& request) override;
  bool IsLoaded(int ad) const override;
  void Show(int ad) override;
  void Hide(int ad) override;
  void Destroy(int ad) override;

  // How Initialize and Load answer: at once (true) or only when the test says.
  bool initializeAtOnce = true;
  bool loadAtOnce = true;
  // The outcome of loads answered at once.
  bool loadSucceeds = true;
  std::string failMessage = "no fill";

  void CompleteInitialization();
  // Answers a pending load.
  void FinishLoad(int ad, bool succeeded, std::string message = {});
  // Ends a shown advertisement: earned posts RewardEarned first.
  void Close(int ad, bool earned = false);
  void Earn(int ad);

  struct Ad {
    AdFormat format;
    std::string unitId;
    int loads = 0, shows = 0;
    bool loading = false, loaded = false, onScreen = false, visible = false, destroyed = false;
  };
  // Indexed by handle.
  std::vector<Ad> ads;
  AdConfiguration configuration;
  int initializeCalls = 0;

  // The newest advertisement of a kind, or -1.
  int Latest(AdFormat format) const;
  int Count(AdFormat format) const;
  int Shows(AdFormat format) const;
};

// The process's back end (the house one unless another is installed).
AdBackend& Ads();
// Replaces it; nullptr goes back to the house back end on next use.
void InstallAdBackend(std::unique_ptr<AdBackend> backend);

}  // namespace engine

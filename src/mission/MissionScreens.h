#pragma once
// What the mission controller asks of the windows above it: the overlay with each load, the loading
// window of a restart, the revive's pause countdown and instruction, the shop when coins are short,
// and the windows that show the store (booster counts, achievements) brought up to date. The result
// window follows the session's resultDue instead. The program registers the one
// implementation at start-up (app/); without it, Get() is empty and every caller skips the step.
#include <string>

namespace Quorvel {

class SceneController;

class MissionScreens {
 public:
  virtual ~MissionScreens() = default;

  // The registered screens, or nullptr.
  static MissionScreens* Get() { return _registered; }
  static void Register(MissionScreens* screens) { _registered = screens; }

  // A new mission controller: the screens start listening to it.
  virtual void Attach(SceneController& sc) = 0;
  virtual void OnMissionLoaded() = 0;
  virtual void OnMissionUnloaded() = 0;
  // False when there is no loading window (headless runs): the caller loads directly.
  virtual bool ShowMissionLoadingWindow(int mission) = 0;
  virtual void ShowRevivePause() = 0;
  virtual void ShowThrottleDownInstruction() = 0;
  virtual void CloseTutorialsWindow() = 0;
  virtual void ShowShopWindow() = 0;
  // Whether a result window will open at the end (it pays the rewards and goes on after a stop).
  virtual bool HasResultWindow() const = 0;
  virtual void OnBoosterCountsChanged() = 0;
  // After each achievement is stored.
  virtual void OnAchievementFinished(int achievementId) = 0;
  // After a list of achievements is stored.
  virtual void OnAchievementsFinished() = 0;
  // The overlay's message line, when the overlay is open.
  virtual void ShowInstantMessage(const std::string& text, float seconds) = 0;

 private:
  inline static MissionScreens* _registered = nullptr;
};

}  // namespace Quorvel

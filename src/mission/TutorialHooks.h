#pragma once
// What the mission, the airplane and the windows ask of the tutorial. The tutorial controller
// (tutorial/) sits above all of them, so it registers itself here while it exists; without one,
// Get() is empty and every caller skips the step.
namespace Quorvel {

class TutorialHooks {
 public:
  virtual ~TutorialHooks() = default;

  // The registered tutorial controller, or nullptr.
  static TutorialHooks* Get() { return _registered; }

  virtual bool IsTutorialEnabled() const = 0;
  // Every fresh mission load (not a revive).
  virtual void Init() = 0;
  // A revive: the landing panel may show again.
  virtual void SetTutorialLandingEnable() = 0;
  virtual void ShowIntroTutorial() = 0;
  virtual void ShowTutorialGreatLanding() = 0;
  virtual void ShowApplyBrakeTutorial() = 0;
  virtual void OnSkippedTutorial() = 0;
  virtual void FinishTutorial() = 0;

 protected:
  static void Register(TutorialHooks* hooks) { _registered = hooks; }
  static void Unregister(TutorialHooks* hooks) {
    if (_registered == hooks) _registered = nullptr;
  }

 private:
  inline static TutorialHooks* _registered = nullptr;
};

}  // namespace Quorvel

#pragma once
// A full-screen story page before missions 1, 4, 7 ... 19: shown for eight seconds of game time,
// then the mission loading window takes over. The skip button goes back to the campaign map.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/serial/Field.h"
#include "engine/time/TimerScheduler.h"
#include "ui/ClosableWindowCtrl.h"

namespace Quorvel {

class StoryWindowCtrl : public ClosableWindowCtrl {
 public:
  static engine::Ref<StoryWindowCtrl> instance;
  static constexpr float kStorySeconds = 8.0f;
  static constexpr const char* kSound = "BattlefieldSound";

  // Page i is shown before missions 3i+1 to 3i+3 (page 0 for mission 1, page 6 for mission 19).
  std::vector<engine::Ref<engine::GameObject>> stories;

  // The page for `mission`, or -1 when it has none (missions below 1).
  static int PageFor(int mission);

  void Start() override;
  void OnDestroy() override;
  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  void Close() override;
  void OnClickSkipTutorialButton();

  int mission() const { return _mission; }
  bool continuationPending() const { return _continuation != 0; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
    f.Add("stories", &StoryWindowCtrl::stories);
  }

 private:
  void _Continue();
  void _CancelContinuation();

  int _mission = 0;
  engine::TimerHandle _continuation = 0;
};

}  // namespace Quorvel

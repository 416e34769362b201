#include "menus/story/StoryWindowCtrl.h"

#include "foundation/SoundController.h"
#include "mission/SceneController.h"
#include "mission/TutorialHooks.h"
#include "ui/UIController.h"

namespace Quorvel {

engine::Ref<StoryWindowCtrl> StoryWindowCtrl::instance;

int StoryWindowCtrl::PageFor(int mission) {
  // ceil(mission / 3) - 1, for the missions that can have a page at all.
  return mission >= 1 ? (mission - 1) / 3 : -1;
}

void StoryWindowCtrl::Start() { instance = engine::Ref<StoryWindowCtrl>(this); }

void StoryWindowCtrl::OnDestroy() {
  _CancelContinuation();
  ClosableWindowCtrl::OnDestroy();
}

void StoryWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  ClosableWindowCtrl::Init(options);
  auto* o = dynamic_cast<StoryWindowOptions*>(_options.get());
  _mission = o ? o->mission : 0;
  if (SceneController::instance) SceneController::instance->StopMenuBGM();
  const int page = PageFor(_mission);
  for (size_t i = 0; i < stories.size(); ++i)
    if (stories[i]) stories[i]->SetActive(static_cast<int>(i) == page);
  _CancelContinuation();
  engine::Ref<StoryWindowCtrl> self(this);
  _continuation = engine::ScheduleTimer(kStorySeconds, [self] {
    if (auto* s = self.get()) s->_Continue();
  });
  if (SoundController::instance) SoundController::instance->Play(kSound);
}

void StoryWindowCtrl::_Continue() {
  _continuation = 0;
  const int mission = _mission;
  // The loading window opens while this window is still listed (so no second page opens for the
  // same mission), and the page's sound stops before the mission starts its own.
  if (SoundController::instance) SoundController::instance->Stop(kSound);
  if (UIController::instance) UIController::instance->ShowMissionLoadingWindow(mission);
  ClosableWindowCtrl::Close();
  instance.reset();
}

void StoryWindowCtrl::Close() {
  if (SoundController::instance) SoundController::instance->Stop(kSound);
  ClosableWindowCtrl::Close();
}

void StoryWindowCtrl::OnClickSkipTutorialButton() {
  _CancelContinuation();
  if (TutorialHooks* tutorial = TutorialHooks::Get()) tutorial->OnSkippedTutorial();
  Close();
  if (SceneController::instance) SceneController::instance->UnloadMission();
  if (UIController::instance) UIController::instance->ShowMissionsWindow();
}

void StoryWindowCtrl::_CancelContinuation() {
  if (_continuation) engine::CancelTimer(_continuation);
  _continuation = 0;
}

}  // namespace Quorvel

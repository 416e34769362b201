/*
 * Starts the game and carries it from the splash to the first window. The first boot object makes
 * the catalogue and the store, then a routine loads the configuration step by step; its callback
 * loads the main scene, or goes straight on when that scene is already active. The end of the
 * frame then brings the music and the first window. A failed load sets a static flag and the
 * sequence ends there. Each frame also watches whether progress reaches the disk.
 */
#include "foundation/Main.h"

#include "data/Items.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "foundation/Accessibility.h"
#include "foundation/BootHandover.h"
#include "foundation/LocalStore.h"

namespace Quorvel {

engine::Ref<Main> Main::instance;
bool Main::bootFailed = false;
bool Main::skipSplashWaits = false;

namespace {
// The catalogue and the store live for the whole process, created once by the first boot object.
std::unique_ptr<Items> g_items;
// Filled only when no instance exists yet, so a catalogue or store made elsewhere is used but not
// deleted by ReleaseProcessObjects.
std::unique_ptr<LocalStore> g_store;
}  // namespace

void Main::Awake() {
  // A second boot object removes itself before it sets `owner_`, so its OnDestroy leaves the first
  // one's `instance` in place.
  if (instance) {
    engine::Destroy(gameObject());
    return;
  }
  instance = engine::Ref<Main>(this);
  owner_ = true;
  bootFailed = false;
  engine::DontDestroyOnLoad(gameObject());
  _SetProgress(0);
  // Both must exist before _LoadConfigs starts, as it uses Items::instance without a check.
  if (!Items::instance) g_items = std::make_unique<Items>();
  if (!LocalStore::instance) g_store = std::make_unique<LocalStore>();
  engine::Time::set_targetFrameRate(60);
  engine::Time::set_timeScale(Accessibility::GameSpeed());
  engine::Engine::Get().time().neverSleep = true;
  StartRoutine(_LoadConfigs());
}

void Main::Update() { _WatchSaving(); }

void Main::_WatchSaving() {
  constexpr double kSaveRetrySeconds = 10;
  LocalStore* store = LocalStore::instance;
  if (!store) return;
  using SaveState = engine::KeyValueStore::SaveState;
  // Real time keeps the retries going while a pause holds game time at zero. The first retry comes
  // at once; after one at 100 s the next is due at 110 s.
  const double now = engine::Time::realtimeSinceStartup();
  if (store->saveState() == SaveState::Unsaved && now >= _nextSaveRetry) {
    _nextSaveRetry = now + kSaveRetrySeconds;
    store->RetryPendingWrites();
  }
  // Read again after the retry, so a retry that succeeds shows no message.
  const SaveState state = store->saveState();
  BootHandover* handover = BootHandover::Get();
  if (state == SaveState::Saved || _toldSaveState || !handover) return;
  // Takes the handover's answer: while it is false, the next frame tries to tell the player again.
  // Once true, the message stays away but the retries go on.
  _toldSaveState = handover->TellSaveState(state == SaveState::ReadOnly
                                               ? "The save folder is read-only: progress will not be saved."
                                               : "Progress cannot be saved right now. The game keeps trying.",
                                           6);
}

void Main::ReleaseProcessObjects() {
  g_store.reset();
  g_items.reset();
}

void Main::OnDestroy() {
  if (owner_ && instance.get() == this) instance.reset();
}

engine::Routine Main::_LoadConfigs() {
  Items::instance->LoadConfigs([this] { OnItemsLoaded(); });
  // One loading step per frame; a malformed document stops here and start-up stays on the splash.
  while (Items::instance->PollLoad()) co_await engine::NextFrame();
  // Checked after the last step, so content found faulty marks the start as failed even when the
  // catalogue counts as loaded.
  if (!Items::instance->IsLoaded() || Items::instance->contentFaulty()) bootFailed = true;
}

void Main::OnItemsLoaded() {
  // The catalogue has logged "Items loaded".
  if (engine::Engine::Get().activeScene().name() != kMainScene) {
    StartRoutine(_LoadMainScene());
  } else {
    _OnLoadedMainScene();
  }
}

engine::Routine Main::_LoadMainScene() {
  auto& random = engine::Random::Presentation();  // the splash bar's pace only
  const float pace = skipSplashWaits ? 0.0f : 1.0f;
  // Cleared as soon as it is read, so the skip holds for one start. With a pace of 1 the three
  // waits add up to 1.9 s; with 0 they ask for no time.
  skipSplashWaits = false;
  co_await engine::WaitSeconds(0.5f * pace);
  _SetProgress(0.2f);
  _asyncLoad = engine::Engine::Get().sceneManager().LoadSceneAsync(kMainScene);
  // Holds the loaded scene back until the splash has had its waits; the loop below therefore waits
  // for 0.9 and not for 1.
  _asyncLoad->allowSceneActivation = false;
  _SetProgress(random.Range(0.4f, 0.6f));
  co_await engine::WaitSeconds(0.2f * pace);
  // The member keeps the operation alive while this plain pointer is used across the waits.
  engine::AsyncOperation* load = _asyncLoad.get();
  while (load->progress < 0.9f) {
    if (load->failed()) {  // logged by the loader
      bootFailed = true;
      co_return;
    }
    co_await engine::NextFrame();
  }
  _SetProgress(random.Range(0.6f, 0.7f));
  co_await engine::WaitSeconds(1.2f * pace);
  _SetProgress(random.Range(0.7f, 0.9f));
  load->allowSceneActivation = true;
  load->completed.Add([this] { _OnLoadedMainScene(); });
}

void Main::_OnLoadedMainScene() { StartRoutine(_AtEndOfFrame()); }

engine::Routine Main::_AtEndOfFrame() {
  co_await engine::EndOfFrame();
  BootHandover* handover = BootHandover::Get();
  if (handover) handover->StartMenuMusic();
  engine::Log::Info("main scene ready");
  // The main menu, or the loading window of the tutorial's first part.
  if (handover) handover->OpenFirstWindow();
}

// Pauses are not counted: one Pause(false) ends any number of Pause(true) calls. Delays given to
// Call stand still meanwhile, as they run on game time.
void Main::Pause(bool isTrue) {
  // The game runs at the accessibility page's speed.
  engine::Time::set_timeScale(isTrue ? 0.0f : Accessibility::GameSpeed());
  isPaused = isTrue;
}

void Main::Call(std::function<void()> func, float delay) { StartRoutine(_Call(std::move(func), delay)); }

// Takes `func` by value so that the routine owns it through the wait; a reference could outlive
// the caller's object.
engine::Routine Main::_Call(std::function<void()> func, float delay) {
  co_await engine::WaitSeconds(delay);
  if (func) func();
}

void Main::_SetProgress(float progress) {
  // Kept even when there is no window or handover to show it.
  splashProgress = progress;
  if (BootHandover* handover = BootHandover::Get(); handover && SplashScreenWindow)
    handover->ShowSplashProgress(*SplashScreenWindow, progress);
}

}  // namespace Quorvel

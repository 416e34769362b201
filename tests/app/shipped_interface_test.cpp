// The shipped interface, as a player gets it: every window the game opens has its template in
// UI.json, and every button of every shipped window names an operation that exists and, clicked
// through the pointer input in the shipped main scene, does something.
//
// "Does something" is judged against the same game left alone: each button is clicked in a fresh,
// deterministic game with its window open, and one second later that game must differ from the
// one nobody clicked in (windows, stored values, the mission, a link opened, or what any object
// shows or holds in its fields; the clicked control's own look is left out).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ScriptDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Ads.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/OpenURL.h"
#include "engine/render/RenderModule.h"
#include "engine/serial/Assets.h"
#include "engine/serial/Reader.h"
#include "engine/serial/ComponentTypes.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "foundation/Config.h"
#include "foundation/LocalStore.h"
#include "foundation/Main.h"
#include "foundation/NetLobby.h"
#include "foundation/ReplayShelf.h"
#include "menus/MenuButtonCtrl.h"
#include "mission/SceneController.h"
#include "ui/TutorialID.h"
#include "ui/UIController.h"
#include "ui/WindowManager.h"
#include "ui/WindowTemplates.h"
#include "support/TempDir.h"

using namespace Quorvel;

namespace {

// Buttons whose window is not built yet, with the template field of that window. The one list:
// when a window lands in UI.json, its lines go (the tests below say so).
const std::map<std::string, std::string> kWaitingForWindow = {
};

// Template fields no code opens (the splash is the boot scene's own), with no button either.
const std::set<std::string> kNeverOpened = {"SplashScreenWindow", "OverlayMessageWindow"};

// Buttons the player never sees: their window hides them in every state.
const std::map<std::string, std::string> kNeverShown = {
    {"GameOverlayWindow/Buttons/FlapButton", "the flaps work from the keys only; the overlay hides their button"},
    {"ResultWindow/Container/Panel/YoutubeTutorialPanel", "the shipped build sets no video link: the button hides"},
    {"PauseWindow/MenuPanel/PrivacyPolicyButton", "the shipped build sets no privacy address: the button hides"},
    {"MainMenuWindow/SettingsPanel/Frame/PrivacyPolicyButton", "the shipped build sets no privacy address: the button hides"},
    {"MainMenuWindow/SettingsPanel/Frame/InstaButton", "the shipped build sets no social page: the button hides"},
    {"MainMenuWindow/SettingsPanel/Frame/FBButton", "the shipped build sets no social page: the button hides"},
    {"MainMenuWindow/SettingsPanel/Frame/YoutubeButton", "the shipped build sets no video page: the button hides"},
};

std::set<std::string> WaitedWindows() {
  std::set<std::string> out;
  for (const auto& [button, window] : kWaitingForWindow) out.insert(window);
  return out;
}

// KeptFlights (below) lends the test a home folder of its own; this gives the real one back.
std::optional<std::string>& RealHome() {
  static std::optional<std::string> home;
  return home;
}
void RestoreHome() {
  if (RealHome()) setenv("HOME", RealHome()->c_str(), 1);
  RealHome().reset();
}

// A store that keeps its values in order, so that two games' stores compare as text.
class OrderedStore final : public engine::KeyValueStore {
 public:
  bool HasKey(std::string_view key) const override { return values_.count(std::string(key)) > 0; }
  std::optional<int> FindInt(std::string_view key) const override { return Find<int>(key); }
  std::optional<float> FindFloat(std::string_view key) const override { return Find<float>(key); }
  std::optional<std::string> FindString(std::string_view key) const override { return Find<std::string>(key); }
  void SetInt(std::string_view key, int value) override { values_[std::string(key)] = value; }
  void SetFloat(std::string_view key, float value) override { values_[std::string(key)] = value; }
  void SetString(std::string_view key, std::string_view value) override { values_[std::string(key)] = std::string(value); }
  void DeleteKey(std::string_view key) override { values_.erase(std::string(key)); }
  void DeleteAll() override { values_.clear(); }
  std::string Dump() const {
    std::ostringstream out;
    for (const auto& [k, v] : values_) {
      if (k.starts_with("ln_")) continue;  // notification ids count on across the process's games
      out << k << "=";
      std::visit([&](const auto& x) { out << x; }, v);
      out << ";";
    }
    return out.str();
  }

 private:
  template <class T>
  std::optional<T> Find(std::string_view key) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
    return std::get<T>(it->second);
  }
  std::map<std::string, std::variant<int, float, std::string>> values_;
};

// The shipped game from its boot scene with the program's modules, seed 1, a fixed frame time and a store past the flight school.
class ShippedGame {
 public:
  explicit ShippedGame(const std::map<std::string, int>& seed = {}) {
    auto store = std::make_unique<OrderedStore>();
    store_ = store.get();
    // A returning player: a fresh save starts at the flight school instead of the main menu.
    store->SetInt("tutorial_finished", 1);
    for (const auto& [key, value] : seed) store->SetInt(key, value);
    engine::InstallProcessStore(std::move(store));
    savedSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    savedUrl_ = engine::SetOpenURLHandler([this](const std::string& url) {
      urls_ += url + ";";
      return true;
    });
    engine_ = std::make_unique<engine::Engine>();
    engine_->random().Seed(1);
    auto ads = std::make_unique<engine::HouseAdBackend>();
    ads_ = ads.get();
    engine::InstallAdBackend(std::move(ads));
    engine_->AddModule(&input_);
    engine_->AddModule(&events_);
    engine_->AddModule(&render_);
    std::string error;
    // As the program starts: the boot scene, its splash, then the main scene.
    if (!engine_->sceneManager().LoadScene("Boot", error)) errors.push_back(error);
    for (int i = 0; i < 600 && !(UIController::instance && OpenWindowOf("MainMenuWindow")); ++i) Frames(1);
    Frames(30);
  }
  ~ShippedGame() {
    engine_->RemoveModule(&render_);
    engine_->RemoveModule(&events_);
    engine_->RemoveModule(&input_);
    engine::Time::set_timeScale(1);
    engine_.reset();
    __Config::env = savedEnv_;
    __Config::appPromo1Link = savedPromo_;
    Main::ReleaseProcessObjects();
    engine::SetDataFolder({});
    ReplayShelf::SetKeeping(false);
    RestoreHome();
    engine::SetOpenURLHandler(savedUrl_);
    engine::Log::SetSink(savedSink_);
  }
  ShippedGame(const ShippedGame&) = delete;
  ShippedGame& operator=(const ShippedGame&) = delete;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(app::kScriptFrameTime);
  }
  // A press and a release at the control's centre, as a script's click: a frame apart, or a
  // second for a button that acts while it is held.
  void Click(const engine::ui::Selectable& s) {
    const engine::Vec2 at = app::ClickPoint(s);
    const bool held = s.typeName() == "HoldButtonCtrl";
    input_.PointerDown(at);
    Frames(held ? 60 : 1);
    input_.PointerUp(at);
    Frames(1);
  }

  // Everything a click could have changed, leaving out the object at `skip` (the clicked control)
  // and what is below it.
  std::string State(const std::string& skip = {}) const {
    std::ostringstream out;
    out << "store:" << store_->Dump() << "\nurls:" << urls_ << "\nwatch:" << Quorvel::ReplayShelf::TakeWatchRequest()
        << "\nwindows:";
    if (UIController* ui = UIController::instance.get(); ui && ui->WindowManager)
      for (ClosableWindowCtrl* w : ui->WindowManager->OpenWindows()) out << w->gameObject()->name() << w->IsActive() << ",";
    if (SceneController* sc = SceneController::instance.get())
      out << "\nmission:" << sc->currentMission << "," << sc->missionStarted;
    out << "\ntimeScale:" << engine::Time::timeScale() << "\nscreen:" << render_.screenList().size()
        << "\nadvertisement:" << ads_->showing() << "\nquit:" << engine_->quitRequested() << "\n";
    for (auto* scene : {&engine_->activeScene(), &engine_->persistentScene()})
      for (const auto& root : scene->roots()) Describe(root.get(), skip, out);
    return out.str();
  }

  std::vector<std::string> errors;

 private:
  static void Describe(const engine::GameObject* g, const std::string& skip, std::ostringstream& out) {
    const std::string path = g->path();
    if (path == skip) return;
    out << path << (g->activeInHierarchy() ? "" : " (off)") << "\n";
    if (!g->activeInHierarchy()) return;
    for (const auto& c : g->components()) {
      const engine::Component& component = *c;
      const engine::ComponentType* type = engine::ComponentRegistry::Get().Find(std::type_index(typeid(component)));
      if (!type || !type->write) continue;
      engine::Json j;
      type->write(*c, j);
      out << "  " << type->name << (c->enabled() ? "" : " (disabled)") << " " << j.dump() << "\n";
    }
    for (const auto& child : g->children()) Describe(child.get(), skip, out);
  }

  OrderedStore* store_ = nullptr;
  engine::HouseAdBackend* ads_ = nullptr;
  Data::ENVIRONMENT savedEnv_ = __Config::env;
  std::string savedPromo_ = __Config::appPromo1Link;
  std::string urls_;
  engine::Log::Sink savedSink_;
  engine::OpenURLHandler savedUrl_;
  std::unique_ptr<engine::Engine> engine_;
  engine::InputModule input_;
  engine::ui::EventSystem events_;
  engine::RenderModule render_;
};

class ShippedInterface : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot_ = engine::Assets::Root();
    engine::Assets::SetRoot(SKYREND_ASSETS_DIR);
  }
  void TearDown() override { engine::Assets::SetRoot(savedRoot_); }
  std::string savedRoot_;
};

// How each window with buttons is brought up in the shipped game: a state the player reaches,
// from a store seeded before the game starts. `idle` matches the buttons that, in that state, do
// nothing by design (a mission not yet reached, the switch already on), with the reason.
struct Opening {
  const char* name;    // for messages
  const char* window;  // template field
  std::map<std::string, int> seed;
  std::function<void(ShippedGame&, UIController&, SceneController&)> open;
  const char* idle = nullptr;  // a regular expression over paths inside the window
  const char* why = nullptr;
};

void ClickPath(ShippedGame& game, const std::string& path) {
  for (auto* s : engine::ui::Selectable::All())
    if (s->gameObject()->path().ends_with(path)) {
      game.Click(*s);
      game.Frames(30);
      return;
    }
  ADD_FAILURE() << "no control at " << path;
}

// Clicks the n-th of the controls whose paths end so (list items share their template's name).
void ClickNth(ShippedGame& game, const std::string& path, size_t n) {
  std::vector<engine::ui::Selectable*> found;
  for (auto* s : engine::ui::Selectable::All())
    if (s->gameObject()->path().ends_with(path) && s->gameObject()->activeInHierarchy()) found.push_back(s);
  if (n >= found.size()) {
    ADD_FAILURE() << "no control " << n << " at " << path;
    return;
  }
  game.Click(*found[n]);
  game.Frames(30);
}

// The hangar from the main menu, settled.
void OpenHangar(ShippedGame& game, UIController& ui) {
  ui.ShowUpgradesWindow(Data::Windows::MAIN_MENU_WINDOW, -1);
  game.Frames(30);
}

// A data folder whose replay shelf lists `count` flights (their files are not needed to list them).
// The player's home is a scratch folder too (EXPORT writes into its Documents); ~ShippedGame puts
// the real one back.
void KeptFlights(int count) {
  static testing_support::TempDir folder;
  engine::SetDataFolder(folder.path());
  if (!RealHome()) RealHome() = std::getenv("HOME") ? std::getenv("HOME") : "";
  std::filesystem::create_directories(folder / "home/Documents");
  setenv("HOME", (folder / "home").c_str(), 1);
  std::filesystem::create_directories(ReplayShelf::Folder());
  std::filesystem::remove(ReplayShelf::Folder() / "index.json");
  for (int i = 0; i < count; ++i) {
    ReplayShelf::Flight f = ReplayShelf::NextFlight();
    f.mission = 1 + i % 3;
    f.victory = i % 2 == 0;
    f.seconds = 40 + i;
    std::string error;
    EXPECT_TRUE(ReplayShelf::Add(f, error)) << error;
  }
  ReplayShelf::SetKeeping(true);
}

// Mission -1 with one panel of the tutorials window open; its buttons show after half a second of real time.
std::function<void(ShippedGame&, UIController&, SceneController&)> FlightSchoolPanel(TutorialID id) {
  return [id](ShippedGame& g, UIController& ui, SceneController& sc) {
    sc.LoadMission(-1, false);
    g.Frames(5);
    ui.ShowTutorialsWindow(id);
    g.Frames(60);
  };
}

const std::vector<Opening>& Openings() {
  using W = Data::Windows;
  const std::string boosterR = StoreKeys::Booster(159), boosterM = StoreKeys::Booster(160);
  static const std::vector<Opening> list = {
      {"the main menu", "MainMenuWindow", {}, [](ShippedGame&, UIController&, SceneController&) {}},
      {"the main menu's settings", "MainMenuWindow", {},
       [](ShippedGame& g, UIController&, SceneController&) { ClickPath(g, "MenuPanel/SettingsButton"); },
       "(SoundEffectsOnToggle|MusicOnToggle|FullscreenOffToggle)$", "the switch is on (or off) already"},
      {"the main menu's settings, sound off, fullscreen", "MainMenuWindow",
       {{"is_sound_effects_on", 0}, {"is_music_on", 0}, {"fullscreen", 1}},
       [](ShippedGame& g, UIController&, SceneController&) { ClickPath(g, "MenuPanel/SettingsButton"); },
       "(SoundEffectsOffToggle|MusicOffToggle|FullscreenOnToggle)$", "the switch is off (or on) already"},
      {"the keys page", "SettingsWindow", {},
       [](ShippedGame& g, UIController&, SceneController&) {
         ClickPath(g, "MenuPanel/SettingsButton");
         g.Frames(5);
         ClickPath(g, "SettingsPanel/Frame/KeysButton");
       }},
      {"the accessibility page", "AccessibilityWindow", {},
       [](ShippedGame& g, UIController&, SceneController&) {
         ClickPath(g, "MenuPanel/SettingsButton");
         g.Frames(5);
         ClickPath(g, "SettingsPanel/Frame/AccessibilityButton");
       }},
      {"the campaign map, every mission won", "MissionsWindow", {{"wins", 39}},
       [](ShippedGame&, UIController& ui, SceneController&) { ui.ShowMissionsWindow(); },
       "Details/BattleButton$", "no mission is chosen once every one is won: the player picks one first"},
      {"the campaign map's first page, every mission won", "MissionsWindow", {{"wins", 39}},
       [](ShippedGame& g, UIController& ui, SceneController&) {
         ui.ShowMissionsWindow();
         g.Frames(30);
         ClickPath(g, "MissionsWindow/PreviousButton");
       },
       "Details/BattleButton$", "no mission is chosen once every one is won: the player picks one first"},
      {"the campaign map, week 2", "MissionsWindow", {{"wins", 5}},
       [](ShippedGame&, UIController& ui, SceneController&) { ui.ShowMissionsWindow(); },
       "Mission_([6-9]|1[0-9]|20)$", "mission 6 is chosen already and later ones are not reached"},
      {"the campaign map in a development build", "MissionsWindow", {},
       [](ShippedGame&, UIController& ui, SceneController&) {
         __Config::env = Data::ENVIRONMENT::DEVELOPMENT;
         ui.ShowMissionsWindow();
       },
       "Mission_([1-9]|1[0-9]|20)$", "mission 1 is chosen already and later ones are not reached"},
      {"the upgrades", "UpgradesWindow", {},
       [](ShippedGame&, UIController& ui, SceneController&) { ui.ShowUpgradesWindow(W::MAIN_MENU_WINDOW, -1); }},
      {"the upgrades, a locked airplane", "UpgradesWindow", {},
       [](ShippedGame& g, UIController& ui, SceneController&) {
         OpenHangar(g, ui);
         ClickPath(g, "AirplanePanel/NextButton");
       },
       "LockedButton$", "it names the rank that unlocks the airplane and has no action"},
      {"the upgrades, week 2's airplane to buy", "UpgradesWindow", {{"coin", 100000}, {"wins", 3}},
       [](ShippedGame& g, UIController& ui, SceneController&) {
         OpenHangar(g, ui);
         ClickPath(g, "AirplanePanel/NextButton");
       }},
      {"the upgrades, week 2's airplane bought", "UpgradesWindow", {{"wins", 3}, {StoreKeys::AirplanePurchased(134), 1}},
       [](ShippedGame& g, UIController& ui, SceneController&) {
         OpenHangar(g, ui);
         ClickPath(g, "AirplanePanel/NextButton");
       }},
      {"the upgrades, week 2's shop airplane", "UpgradesWindow", {{"wins", 3}},
       [](ShippedGame& g, UIController& ui, SceneController&) {
         OpenHangar(g, ui);
         ClickPath(g, "AirplanePanel/NextButton");
         ClickPath(g, "AirplanePanel/NextButton");
       }},
      {"the engine's single upgrade", "UpgradeActionWindowNew", {{"coin", 100000}},
       [](ShippedGame& g, UIController& ui, SceneController&) {
         OpenHangar(g, ui);
         ClickPath(g, "UpgradeButtonsContainer/Item_engine");
       }},
      {"the engine's levels, level 2 bought", "UpgradeActionWindow", {{"coin", 100000}},
       [](ShippedGame& g, UIController& ui, SceneController&) {
         OpenHangar(g, ui);
         ClickPath(g, "UpgradeButtonsContainer/Item_engine");
         ClickPath(g, "Card/UpgradeButton");
         ClickPath(g, "Card/LevelsButton");
       }},
      {"the armour plates", "UpgradeActionWindow", {{"coin", 100000}},
       [](ShippedGame& g, UIController& ui, SceneController&) {
         OpenHangar(g, ui);
         ClickPath(g, "UpgradesWindow/ArmorPartsButton");
       }},
      {"the engine's levels, level 1 chosen", "UpgradeActionWindow", {{"coin", 100000}},
       [](ShippedGame& g, UIController& ui, SceneController&) {
         OpenHangar(g, ui);
         ClickPath(g, "UpgradeButtonsContainer/Item_engine");
         ClickPath(g, "Card/UpgradeButton");
         ClickPath(g, "Card/LevelsButton");
         ClickNth(g, "LeftPanelDataList/UpgradeActionWindowItem", 0);
       },
       "UpgradeActionWindowItem$", "the level items share one path, which finds level 1, chosen already"},
      {"the engine's levels, level 2 chosen", "UpgradeActionWindow", {{"coin", 100000}},
       [](ShippedGame& g, UIController& ui, SceneController&) {
         OpenHangar(g, ui);
         ClickPath(g, "UpgradeButtonsContainer/Item_engine");
         ClickPath(g, "Card/LevelsButton");
         ClickNth(g, "LeftPanelDataList/UpgradeActionWindowItem", 1);
       }},
      {"an airplane to unlock", "UnlockWindow", {}, [](ShippedGame&, UIController& ui, SceneController&) { ui.ShowUnlockWindow(134); }},
      {"mission 1's story page", "StoryWindow", {}, [](ShippedGame&, UIController& ui, SceneController&) { ui.ShowStoryWindow(1); }},
      {"the flight, every control introduced, in the air", "GameOverlayWindow",
       {{"shoot_button_introduced", 1}, {"launch_missile_button_introduced", 1}, {"booster_button_introduced", 1},
        {boosterR, 1}, {boosterM, 1}, {"wins", 3}, {StoreKeys::UpgradeLevel(88, 107), 4}},
       [](ShippedGame& g, UIController&, SceneController& sc) {
         sc.LoadMission(4, false);
         sc.EquipBooster(159);
         sc.EquipBooster(160);
         g.Frames(30);
         // The test pilot takes off; the clicks come in the air.
         engine::Transform* plane = sc.playerTransform();
         if (plane) plane->gameObject()->AttachComponent(engine::ComponentRegistry::Get().Find("AutopilotCtrl")->create());
         g.Frames(300);
       }},
      {"the pause menu", "PauseWindow", {},
       [](ShippedGame&, UIController& ui, SceneController& sc) {
         sc.LoadMission(1, false);
         ui.ShowPauseWindow(-1);
       },
       "SoundSwitch/On$|MusicSwitch/On$", "the switch is on already"},
      {"the pause menu, sound off", "PauseWindow", {{"is_sound_effects_on", 0}, {"is_music_on", 0}},
       [](ShippedGame&, UIController& ui, SceneController& sc) {
         sc.LoadMission(1, false);
         ui.ShowPauseWindow(-1);
       },
       "SoundSwitch/Off$|MusicSwitch/Off$", "the switch is off already"},
      {"a victory", "ResultWindow", {{"wins", 1}},
       [](ShippedGame&, UIController& ui, SceneController& sc) {
         sc.LoadMission(2, false);
         ui.ShowResultWindow(true);
       }},
      {"a victory, the flights kept", "ResultWindow", {{"wins", 1}},
       [](ShippedGame&, UIController& ui, SceneController& sc) {
         KeptFlights(1);
         sc.LoadMission(2, false);
         ui.ShowResultWindow(true);
       }},
      {"the replays, nine flights kept", "ReplaysWindow", {},
       [](ShippedGame&, UIController& ui, SceneController&) {
         KeptFlights(9);
         ui.ShowReplaysWindow();
       },
       "Rows/Row0$", "the newest flight is chosen when the window opens"},
      {"the replays' second page", "ReplaysWindow", {},
       [](ShippedGame& g, UIController& ui, SceneController&) {
         KeptFlights(9);
         ui.ShowReplaysWindow();
         g.Frames(5);
         ClickPath(g, "Panel/NextButton");
       }},
      {"the two players' modes", "TwoPlayersWindow", {},
       [](ShippedGame&, UIController& ui, SceneController&) { ui.ShowTwoPlayersWindow(); }},
      {"the co-op seats, two airplanes owned", "TwoPlayersWindow", {{"airplane_purchased134", 1}},
       [](ShippedGame& g, UIController& ui, SceneController&) {
         ui.ShowTwoPlayersWindow();
         g.Frames(5);
         ClickPath(g, "ModePanel/CoopButton");
       }},
      {"the versus seats", "TwoPlayersWindow", {},
       [](ShippedGame& g, UIController& ui, SceneController&) {
         ui.ShowTwoPlayersWindow();
         g.Frames(5);
         ClickPath(g, "ModePanel/VersusButton");
       }},
      {"hosting a network game", "HostGameWindow", {},
       [](ShippedGame&, UIController& ui, SceneController&) { ui.ShowHostGameWindow(); }},
      {"joining one, five addresses kept", "JoinGameWindow", {},
       [](ShippedGame&, UIController& ui, SceneController&) {
         for (const char* a : {"e:5", "d:4", "c:3", "b:2", "a:1"}) NetLobby::Remember(*LocalStore::instance, a);
         ui.ShowJoinGameWindow();
       }},
      {"a defeat", "ResultWindow", {},
       [](ShippedGame&, UIController& ui, SceneController& sc) {
         sc.LoadMission(1, false);
         ui.ShowResultWindow(false);
       }},
      {"a defeat in the tutorial", "ResultWindow", {},
       [](ShippedGame&, UIController& ui, SceneController& sc) {
         sc.LoadMission(-1, false);
         ui.ShowResultWindow(false);
       }},
      {"the end of a versus match", "ResultWindow", {},
       [](ShippedGame&, UIController& ui, SceneController& sc) {
         SeatPlan plan;
         plan.mode = PlayMode::Versus;
         plan.seats.assign(2, Seat{});
         sc.SetSeatPlan(plan);
         sc.LoadMission(SceneController::kArenaMission, false);
         ui.ShowResultWindow(true);
       }},
      {"the boosters before mission 2, none left", "BoosterSelectionWindow", {{boosterR, 0}, {boosterM, 0}, {"wins", 1}},
       [](ShippedGame&, UIController& ui, SceneController& sc) {
         sc.LoadMission(2, false);
         ui.ShowBoosterSelectionWindowIfNeeded();
       }},
      {"the boosters before mission 2, one of each", "BoosterSelectionWindow", {{boosterR, 1}, {boosterM, 1}, {"wins", 1}},
       [](ShippedGame&, UIController& ui, SceneController& sc) {
         sc.LoadMission(2, false);
         ui.ShowBoosterSelectionWindowIfNeeded();
       }},
      {"the shop", "ShopWindow", {}, [](ShippedGame&, UIController& ui, SceneController&) { ui.ShowShopWindow(); }},
      {"the next week's map offer", "PurchaseMapWindow", {},
       [](ShippedGame&, UIController& ui, SceneController&) { ui.ShowPurchaseMapWindow(); }},
      {"a deal", "DealPopupWindow", {}, [](ShippedGame&, UIController& ui, SceneController&) { ui.ShowDealPopupWindow(); }},
      // The flight school's panels with buttons.
      {"the flight school's first panel", "TutorialsWindow", {}, FlightSchoolPanel(TutorialID::Intro)},
      {"the flight school's revive panel", "TutorialsWindow", {}, FlightSchoolPanel(TutorialID::Revive)},
      {"the flight school's look-out panel", "TutorialsWindow", {}, FlightSchoolPanel(TutorialID::CanYouSee)},
      {"the flight school's landing", "TutorialsWindow", {}, FlightSchoolPanel(TutorialID::GreatLanding)},
      {"the rate window", "RateAppWindow", {},
       [](ShippedGame&, UIController& ui, SceneController&) { ui.ShowRateAppWindow(nullptr); }},
      {"the share window", "ShareAppWindow", {},
       [](ShippedGame&, UIController& ui, SceneController&) { ui.ShowShareAppWindow(); }},
      {"the more-games window", "MoreGamesWindow", {},
       [](ShippedGame&, UIController& ui, SceneController&) { ui.ShowMoreGamesWindow(nullptr); }},
      {"the more-games window of a build that sets the promoted game's page", "MoreGamesWindow", {},
       [](ShippedGame&, UIController& ui, SceneController&) {
         __Config::appPromo1Link = "https://skyrend.example/promoted";
         ui.ShowMoreGamesWindow(nullptr);
       }},
  };
  return list;
}

// The first line where two states differ, or empty when they are the same.
std::string Difference(const std::string& a, const std::string& b) {
  std::istringstream x(a), y(b);
  for (std::string l, r;;) {
    const bool more = static_cast<bool>(std::getline(x, l)), more2 = static_cast<bool>(std::getline(y, r));
    if (!more && !more2) return {};
    if (!more || !more2 || l != r)
      return "\n  left alone: " + (more ? l.substr(0, 300) : "(end)") + "\n  clicked:    " + (more2 ? r.substr(0, 300) : "(end)");
  }
}

// A game in the state `o` names, its window open a second later; nullptr when it did not open.
ClosableWindowCtrl* Open(ShippedGame& game, const Opening& o) {
  UIController* ui = UIController::instance.get();
  SceneController* sc = SceneController::instance.get();
  if (!ui || !sc) return nullptr;
  o.open(game, *ui, *sc);
  game.Frames(60);
  return OpenWindowOf(o.window);
}

// The clickable controls of an open window, by their paths.
std::vector<std::string> ClickablePaths(ClosableWindowCtrl* window) {
  std::vector<std::string> out;
  for (auto* s : window->gameObject()->GetComponentsInChildren<engine::ui::Selectable>(false))
    if ((dynamic_cast<engine::ui::Button*>(s) || dynamic_cast<engine::ui::Toggle*>(s)) && app::WhyNotClickable(*s).empty())
      out.push_back(s->gameObject()->path());
  return out;
}

engine::ui::Selectable* ControlAt(const std::string& path) {
  for (auto* s : engine::ui::Selectable::All())
    if (s->gameObject()->path() == path) return s;
  return nullptr;
}

// The button's path inside its window ("UpgradesWindow/Extras/RateButton").
std::string InWindow(const std::string& path, const std::string& window) {
  const size_t at = path.find("/" + window + "/");
  return at == std::string::npos ? path : path.substr(at + 1);
}

TEST_F(ShippedInterface, EveryWindowTheGameOpensHasItsTemplate) {
  std::string error;
  engine::GameObject* ui = engine::Assets::LoadPrefab("prefabs/ui/UI.json", error);
  ASSERT_TRUE(ui) << error;
  UIController* controller = ui->GetComponent<UIController>();
  ASSERT_TRUE(controller);
  const std::set<std::string> waited = WaitedWindows();
  for (const WindowTemplateField& f : WindowTemplateFields()) {
    const std::string name(f.name);
    const bool filled = static_cast<bool>(controller->*(f.field));
    if (waited.count(name)) {
      EXPECT_FALSE(filled) << name << " is in UI.json now: take its buttons off kWaitingForWindow";
    } else if (!kNeverOpened.count(name)) {
      EXPECT_TRUE(filled) << "UI.json has no " << name << ", which the game opens";
    }
  }
}

TEST_F(ShippedInterface, EveryButtonNamesAnOperationThatExists) {
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SKYREND_ASSETS_DIR) / "prefabs/ui/windows")) {
    std::string error;
    engine::GameObject* t = engine::Assets::LoadPrefab("prefabs/ui/windows/" + entry.path().filename().string(), error);
    ASSERT_TRUE(t) << error;
    for (auto* b : t->GetComponentsInChildren<MenuButtonCtrl>(true))
      EXPECT_TRUE(MenuButtonCtrl::HasAction(b->target, b->action))
          << entry.path().filename() << ": " << b->gameObject()->path() << " names " << b->target << "." << b->action;
  }
}

TEST_F(ShippedInterface, EveryButtonOfEveryWindowDoesSomething) {
  std::set<std::string> clicked, clickedNames;  // names: window and object name, for list items
  std::map<std::string, std::string> unclickable;  // why each control could not be clicked, by state
  for (const Opening& o : Openings()) {
    std::string left, again;
    std::vector<std::string> paths;
    {
      ShippedGame game(o.seed);
      ClosableWindowCtrl* window = Open(game, o);
      ASSERT_TRUE(window) << o.window << " did not open for " << o.name;
      paths = ClickablePaths(window);
      for (auto* s : window->gameObject()->GetComponentsInChildren<engine::ui::Selectable>(true)) {
        const std::string why = s->gameObject()->activeInHierarchy() ? app::WhyNotClickable(*s) : "hidden";
        if (!why.empty()) unclickable[InWindow(s->gameObject()->path(), o.window)] += "\n  " + std::string(o.name) + ": " + why;
      }
      game.Frames(62);
      left = game.State();
      EXPECT_TRUE(game.errors.empty()) << o.name << ": " << game.errors.front();
    }
    {
      ShippedGame game(o.seed);
      Open(game, o);
      game.Frames(62);
      again = game.State();
    }
    // Without that, any difference would be chance.
    ASSERT_EQ(Difference(left, again), "") << o.name << ": two games left alone differ";
    EXPECT_FALSE(paths.empty()) << o.name << ": no button can be clicked";

    for (const std::string& path : paths) {
      const std::string key = InWindow(path, o.window);
      if (kWaitingForWindow.count(key)) continue;
      if (o.idle && std::regex_search(key, std::regex(o.idle))) {
        clicked.insert(key);  // looked at: it does nothing in this state by design (o.why)
        continue;
      }
      // The same game left alone, with the control's own look left out of both.
      std::string before, after;
      {
        ShippedGame alone(o.seed);
        Open(alone, o);
        alone.Frames(62);
        before = alone.State(path);
      }
      ShippedGame game(o.seed);
      Open(game, o);
      engine::ui::Selectable* control = ControlAt(path);
      ASSERT_TRUE(control) << path;
      clickedNames.insert(std::string(o.window) + ":" + control->gameObject()->name());
      game.Click(*control);
      game.Frames(60);
      after = game.State(path);
      EXPECT_NE(Difference(before, after), "") << o.name << ": clicking " << key << " does nothing";
      clicked.insert(key);
    }
  }
  // Every button of every prefab was clicked in some window state, or waits for its window.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SKYREND_ASSETS_DIR) / "prefabs/ui/windows")) {
    std::string error;
    engine::GameObject* t = engine::Assets::LoadPrefab("prefabs/ui/windows/" + entry.path().filename().string(), error);
    ASSERT_TRUE(t) << error;
    for (auto* s : t->GetComponentsInChildren<engine::ui::Selectable>(true)) {
      const std::string key = s->gameObject()->path();
      if (key.find("/Templates/") != std::string::npos) continue;  // list items: their copies are the buttons
      if (!dynamic_cast<engine::ui::Button*>(s) && !dynamic_cast<engine::ui::Toggle*>(s)) continue;
      if (!s->interactable()) continue;  // made a display in its prefab (a switch showing a state)
      // A list item template hidden in its prefab: its copies, by its name, are the buttons.
      const std::string window = t->name();
      if (!s->gameObject()->activeSelf() && clickedNames.count(window + ":" + s->gameObject()->name())) continue;
      EXPECT_TRUE(clicked.count(key) || kWaitingForWindow.count(key) || kNeverShown.count(key))
          << key << " was never clicked:" << unclickable[key];
    }
  }
  for (const auto& [button, window] : kWaitingForWindow) EXPECT_FALSE(clicked.count(button)) << button;
}

}  // namespace

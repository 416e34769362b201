// Every window of the shipped UI.json, opened in the shipped game as a player gets it, laid out in
// a 16:9 and a 4:3 window: no text runs out of its rectangle (measured with the real font), no
// widget lies over another unless its prefab marks it as an overlay (LayoutOverlay), and
// everything shown is inside the window (a marked layer as wide as the screen may bleed past it). The shared components shown with a window (the coin
// panel, the back button) count with it, and also against the windows still shown beneath.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "airplane/AirplaneCtrl.h"
#include "app/ScriptDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Ads.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Font.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/serial/Assets.h"
#include "engine/serial/Registry.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutOverlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/LocalStore.h"
#include "foundation/Main.h"
#include "menus/TwoPlayersWindowCtrl.h"
#include "foundation/NetLobby.h"
#include "menus/upgrades/UpgradeActionWindowItemCtrl.h"
#include "mission/SceneController.h"
#include "support/OffscreenShot.h"
#include "ui/TutorialID.h"
#include "ui/UIController.h"
#include "ui/WindowManager.h"
#include "ui/WindowTemplates.h"

using namespace Quorvel;

namespace {

// The shipped game from its boot scene, seed 1, a fixed frame time, a store past the flight school.
class Game {
 public:
  // The store and the log sink are put in place before the engine exists, so the boot scene
  // already reads the seeded values and its errors are caught. An entry in `seed` may override
  // tutorial_finished, as it is written after it. Nothing is thrown on failure: a boot that fails
  // shows in `errors` and in the caller's check of the controllers.
  explicit Game(const std::map<std::string, int>& seed) {
    auto store = std::make_unique<engine::MemoryKeyValueStore>();
    store->SetInt("tutorial_finished", 1);
    for (const auto& [key, value] : seed) store->SetInt(key, value);
    engine::InstallProcessStore(std::move(store));
    // The sink holds `this`, so it must not outlive the object; the destructor puts the saved one
    // back. Lines below Error are dropped, not passed on to the previous sink.
    savedSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    engine_ = std::make_unique<engine::Engine>();
    // Seeded before the boot scene loads, so that draws made while booting repeat from one Game to
    // the next.
    engine_->random().Seed(1);
    engine::InstallAdBackend(std::make_unique<engine::HouseAdBackend>());
    // With SKYREND_SCREENSHOT_DIR set each window is drawn too, to look at.
    render_ = std::getenv("SKYREND_SCREENSHOT_DIR") ? testing_support::OffscreenRender()
                                                     : std::make_unique<engine::RenderModule>();
    // The engine gets plain pointers to modules this object owns, so they must be removed again
    // before either side goes away.
    engine_->AddModule(&input_);
    engine_->AddModule(&events_);
    engine_->AddModule(render_.get());
    std::string error;
    if (!engine_->sceneManager().LoadScene("Boot", error)) errors.push_back(error);
    // Waits at most 600 frames and stops as soon as the menu is open. The test of `instance` comes
    // first, so no window is looked up before there is a controller.
    for (int i = 0; i < 600 && !(UIController::instance && OpenWindowOf("MainMenuWindow")); ++i) Frames(1);
    Frames(30);
  }
  // The order matters: the modules leave while the engine is still alive, the engine goes before
  // the process objects are released, and the sink is restored last, so errors logged during the
  // teardown still reach `errors`, which is alive until the body ends.
  ~Game() {
    engine_->RemoveModule(render_.get());
    engine_->RemoveModule(&events_);
    engine_->RemoveModule(&input_);
    // The time scale is static and outlives the engine. Without this the next Game would start at
    // whatever scale this one was left with.
    engine::Time::set_timeScale(1);
    engine_.reset();
    Main::ReleaseProcessObjects();
    engine::Log::SetSink(savedSink_);
  }
  // A copy would leave the sink and the engine pointing at the first object's members.
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(app::kScriptFrameTime);
  }
  // A key or a pad button pressed for a frame and released, as a player taps it.
  void Tap(engine::Key key) {
    // The key is down for exactly one frame, and one more frame runs after the release, so two
    // taps in a row are seen as two separate presses.
    input_.PressKey(key);
    Frames(1);
    input_.ReleaseKey(key);
    Frames(1);
  }
  void Tap(engine::PadButton button) {
    input_.PressPad(button);
    Frames(1);
    input_.ReleasePad(button);
    Frames(1);
  }
  // Keeps the last picture as `file` in SKYREND_SCREENSHOT_DIR, when that is set.
  void Picture(const std::string& file) {
    // Tests the same variable as the constructor, because the picture is read from the offscreen
    // renderer that is made only when it is set.
    if (std::getenv("SKYREND_SCREENSHOT_DIR")) testing_support::ReadPicture(*render_, file);
  }
  // Filled by the log sink and by a failed boot scene load; the layout test expects it to be empty
  // once the window is up.
  std::vector<std::string> errors;

 private:
  engine::Log::Sink savedSink_;
  std::unique_ptr<engine::Engine> engine_;
  engine::InputModule input_;
  engine::ui::EventSystem events_;
  std::unique_ptr<engine::RenderModule> render_;
};

struct Opening {
  const char* name;
  // Must match the template's field name exactly: it is both compared with the template list and
  // used to find the open window. Several openings may name the same window in different states.
  const char* window;  // template field
  // Integers written to the store before the boot, for state the game has to find there when it
  // starts.
  std::map<std::string, int> seed;
  // Called once the wait for the main menu is over. It only has to bring the window up: the tests
  // run the frames that follow and check that it opened.
  std::function<void(Game&, UIController&, SceneController&)> open;
  // A window of steps goes back one step a press: this many presses leave it.
  int backPresses = 1;
};

// A mission as the game flies it: the menu that led there has closed itself.
void Fly(Game& g, SceneController& sc, int mission) {
  // No open menu gives null and the step is skipped, so this also works when the menu has already
  // gone.
  if (ClosableWindowCtrl* menu = OpenWindowOf("MainMenuWindow")) menu->Close();
  sc.LoadMission(mission, false);
  g.Frames(5);
}

// The list is built on the first call and lives until the program ends, so references to its
// elements stay valid and their distance from data() can serve as an index.
const std::vector<Opening>& Openings() {
  using W = Data::Windows;
  const std::string boosterR = StoreKeys::Booster(159), boosterM = StoreKeys::Booster(160);
  static const std::vector<Opening> list = {
      {"the splash", "SplashScreenWindow", {}, [](Game&, UIController& ui, SceneController&) { ui.ShowSplashScreenWindow(); }},
      {"the main menu", "MainMenuWindow", {}, [](Game&, UIController&, SceneController&) {}},
      {"the settings", "SettingsWindow", {}, [](Game&, UIController& ui, SceneController&) { ui.ShowSettingsWindow(); }},
      {"the accessibility page", "AccessibilityWindow", {},
       [](Game&, UIController& ui, SceneController&) { ui.ShowAccessibilityWindow(); }},
      {"the replays", "ReplaysWindow", {}, [](Game&, UIController& ui, SceneController&) { ui.ShowReplaysWindow(); }},
      {"the two players' modes", "TwoPlayersWindow", {}, [](Game&, UIController& ui, SceneController&) { ui.ShowTwoPlayersWindow(); }},
      {"the versus seats, the second the hard computer", "TwoPlayersWindow", {{"coin", 25000}},
       [](Game& g, UIController& ui, SceneController&) {
         // Five frames pass before the window is looked up. If it is not there or is of another
         // type, the cast gives null and the clicks are skipped; the test's own check then reports
         // a window that did not open.
         ui.ShowTwoPlayersWindow();
         g.Frames(5);
         if (auto* w = dynamic_cast<TwoPlayersWindowCtrl*>(OpenWindowOf("TwoPlayersWindow"))) {
           w->OnClickVersusButton();
           for (int i = 0; i < 3; ++i) w->CyclePilot(1);  // the longest label: COMPUTER: HARD
           w->CycleDevice(0);
         }
       },
       2},
      {"hosting a network game", "HostGameWindow", {}, [](Game&, UIController& ui, SceneController&) { ui.ShowHostGameWindow(); }},
      {"joining one, five addresses kept", "JoinGameWindow", {},
       [](Game&, UIController& ui, SceneController&) {
         // Stored before the window is shown, so they are there when it opens. The first, a long
         // host name with a five-digit port, is the widest test of a row.
         for (const char* a : {"my-long-host-name.example.net:65535", "10.0.0.7:5000", "192.168.100.200:41234", "b:2", "a:1"})
           NetLobby::Remember(*LocalStore::instance, a);
         ui.ShowJoinGameWindow();
       }},
      {"the campaign map", "MissionsWindow", {{"wins", 5}}, [](Game&, UIController& ui, SceneController&) { ui.ShowMissionsWindow(); }},
      {"the hangar", "UpgradesWindow", {{"coin", 25000}},
       [](Game&, UIController& ui, SceneController&) { ui.ShowUpgradesWindow(W::MAIN_MENU_WINDOW, -1); }},
      {"the hangar with its shop and reward buttons", "UpgradesWindow", {{"coin", 25000}, {"wins", 3}},
       [](Game&, UIController& ui, SceneController&) { ui.ShowUpgradesWindow(W::MAIN_MENU_WINDOW, -1); }},
      {"the engine's levels", "UpgradeActionWindow", {{"coin", 100000}},
       [](Game&, UIController& ui, SceneController&) { ui.ShowUpgradeActionWindow(Data::UpgradableTypeIDs::ENGINE); }},
      {"the engine's third level, the second not bought", "UpgradeActionWindow", {{"coin", 100000}},
       [](Game& g, UIController& ui, SceneController&) {
         ui.ShowUpgradeActionWindow(Data::UpgradableTypeIDs::ENGINE);
         g.Frames(5);
         ClosableWindowCtrl* w = OpenWindowOf("UpgradeActionWindow");
         // Without a window the list is empty, and the size test below then skips the click. Index
         // 2 is the third level, so at least three items are needed.
         auto levels = w ? w->gameObject()->GetComponentsInChildren<UpgradeActionWindowItemCtrl>(false)
                         : std::vector<UpgradeActionWindowItemCtrl*>{};
         if (levels.size() > 2) levels[2]->OnClickThis();
       }},
      {"the engine's single upgrade", "UpgradeActionWindowNew", {{"coin", 100000}},
       [](Game&, UIController& ui, SceneController&) { ui.ShowUpgradeActionWindowNew(88, Data::UpgradableTypeIDs::ENGINE); }},
      {"an airplane to unlock", "UnlockWindow", {}, [](Game&, UIController& ui, SceneController&) { ui.ShowUnlockWindow(134); }},
      {"the mission loading", "MissionLoadingWindow", {{"wins", 1}},
       [](Game&, UIController& ui, SceneController&) { ui.ShowMissionLoadingWindow(2); }},
      {"mission 1's story page", "StoryWindow", {}, [](Game&, UIController& ui, SceneController&) { ui.ShowStoryWindow(1); }},
      {"the flight with every control", "GameOverlayWindow",
       {{"shoot_button_introduced", 1}, {"launch_missile_button_introduced", 1}, {"booster_button_introduced", 1},
        {boosterR, 1}, {boosterM, 1}, {"wins", 3}},
       [](Game& g, UIController&, SceneController& sc) {
         // The boosters are equipped after the mission has loaded, and their numbers are the ones
         // whose store keys this opening seeds with 1.
         Fly(g, sc, 4);
         sc.EquipBooster(159);
         sc.EquipBooster(160);
         g.Frames(30);
       }},
      {"the pause menu", "PauseWindow", {},
       [](Game& g, UIController& ui, SceneController& sc) {
         Fly(g, sc, 1);
         ui.ShowPauseWindow(-1);
       }},
      {"the pause asking for an unplugged pad", "PauseWindow", {},
       [](Game& g, UIController& ui, SceneController& sc) {
         Fly(g, sc, 1);
         ui.ShowPauseWindow(-1, "Player 2: connect a controller or press a key");
       }},
      {"a victory", "ResultWindow", {{"wins", 1}},
       [](Game& g, UIController& ui, SceneController& sc) {
         Fly(g, sc, 2);
         ui.ShowResultWindow(true);
       }},
      {"a defeat", "ResultWindow", {},
       [](Game& g, UIController& ui, SceneController& sc) {
         Fly(g, sc, 1);
         ui.ShowResultWindow(false);
       }},
      {"a defeat by overrunning the runway, with its longest hint", "ResultWindow", {{"wins", 1}},
       [](Game& g, UIController& ui, SceneController& sc) {
         Fly(g, sc, 2);
         // Written straight onto the player, so the hint can be measured without flying a real
         // overrun. It has to be set before the result window is shown.
         if (sc.player) sc.player->defeatReason = "Overran the runway.";
         ui.ShowResultWindow(false);
       }},
      {"a defeat in mission 3, with the bonus offer", "ResultWindow", {{"wins", 2}},
       [](Game& g, UIController& ui, SceneController& sc) {
         Fly(g, sc, 3);
         g.Frames(60);  // the rewarded advertisement loads
         ui.ShowResultWindow(false);
       }},
      {"the boosters before mission 2", "BoosterSelectionWindow", {{boosterR, 1}, {boosterM, 1}, {"wins", 1}},
       [](Game& g, UIController& ui, SceneController& sc) {
         Fly(g, sc, 2);
         ui.ShowBoosterSelectionWindowIfNeeded();
       }},
      {"the shop", "ShopWindow", {{"coin", 25000}}, [](Game&, UIController& ui, SceneController&) { ui.ShowShopWindow(); }},
      {"the next week's map offer", "PurchaseMapWindow", {},
       [](Game&, UIController& ui, SceneController&) { ui.ShowPurchaseMapWindow(); }},
      {"a deal", "DealPopupWindow", {}, [](Game&, UIController& ui, SceneController&) { ui.ShowDealPopupWindow(); }},
      {"the flight school's first panel", "TutorialsWindow", {},
       [](Game& g, UIController& ui, SceneController& sc) {
         Fly(g, sc, -1);
         ui.ShowTutorialsWindow(TutorialID::Intro);
       }},
      {"the rate window", "RateAppWindow", {}, [](Game&, UIController& ui, SceneController&) { ui.ShowRateAppWindow(nullptr); }},
      {"the share window", "ShareAppWindow", {}, [](Game&, UIController& ui, SceneController&) { ui.ShowShareAppWindow(); }},
      {"the more-games window", "MoreGamesWindow", {},
       [](Game&, UIController& ui, SceneController&) { ui.ShowMoreGamesWindow(nullptr); }},
      {"a message", "OverlayMessageWindow", {},
       [](Game&, UIController& ui, SceneController&) { ui.ShowOverlayMessageWindow("Not enough coins", 10); }},
  };
  return list;
}

// One thing drawn: its rectangle in reference pixels (clipped by the masks above it).
struct Widget {
  std::string path;
  // Borrowed from the running scene: valid only while the Game that was collected from is alive
  // and the window has not been destroyed.
  const engine::GameObject* object = nullptr;
  engine::Rect box;
  bool overlay = false;  // marked, itself or above, as meant to lie over its neighbours
};

// The walk starts at the object itself and goes up to the root, so one marker on a panel exempts
// everything inside it.
bool Marked(const engine::GameObject* g) {
  for (const engine::Transform* t = g->transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<engine::ui::LayoutOverlay>()) return true;
  return false;
}

// A single group at or below 0.01, on the object or at any level above it, is enough to hide it,
// even when its own colour is opaque.
bool Shown(const engine::GameObject* g) {
  for (const engine::Transform* t = g->transform(); t; t = t->parent())
    if (auto* group = t->gameObject()->GetComponent<engine::ui::CanvasGroup>(); group && group->alpha <= 0.01f) return false;
  return true;
}

// True only when the common part is more than half a pixel in both directions, so neighbours that
// touch or overlap by rounding do not count. For x from 0 to 100 and from 99.8 to 200 the common
// width is 0.2, which gives false. `out` is written in either case.
bool Intersect(const engine::Rect& a, const engine::Rect& b, engine::Rect& out) {
  // All four edges are computed before `out` is written, because Collect passes the same rectangle
  // as `a` and as `out`.
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  out = {x0, y0, x1 - x0, y1 - y0};
  return out.width > 0.5f && out.height > 0.5f;
}

// Where a label's letters are: its measured size placed by its alignment in its rectangle.
engine::Rect Ink(const engine::ui::Text& text, const engine::ui::RectTransform& rt) {
  const engine::Rect box = rt.laidOutWorldBounds();
  // Length of the local up vector after the transform: the vertical scale, which also holds for a
  // rotated label. The font size is multiplied by it so that the measure is in the same units as
  // the box.
  const float scale = rt.laidOutToWorld().ApplyVector({0, 1}).Length();
  const engine::Vec2 size =
      engine::Fonts::Measure(text.text, std::round(text.fontSize * scale), text.bold, text.wrap ? box.width : 0);
  // The alignment is read as a 3 by 3 grid: the remainder by 3 is the column from the left, the
  // quotient the row from the top. Reordering the enum would break this.
  const int a = static_cast<int>(text.alignment);
  // Half of the free width per column. A box at x 100, 200 wide, with text 80 wide in column 1
  // gives 100 + 120 * 0.5 = 160. Text wider than the box makes the free width negative, so centred
  // text sticks out equally on both sides.
  const float x = box.x + (box.width - size.x) * (a % 3) * 0.5f;
  // y grows upwards here, so row 0 sits against the top edge. In a box at y 0, 60 high, text 20
  // high lands at 40 in row 0, 20 in row 1 and 0 in row 2.
  const float y = box.y + box.height - size.y - (box.height - size.y) * (a / 3) * 0.5f;
  return {x, y, size.x, size.y};
}

// What draws: images with a colour that shows, texts with something to say.
void Collect(const engine::GameObject* g, std::vector<Widget>& out) {
  // Returning here drops the whole subtree, since the children are visited only at the end.
  if (!g->activeInHierarchy() || !Shown(g)) return;
  auto* rt = g->GetComponent<engine::ui::RectTransform>();
  bool draws = false;
  if (auto* image = g->GetComponent<engine::ui::Image>(); image && image->enabled() && image->color.a > 0.01f) draws = true;
  if (auto* text = g->GetComponent<engine::ui::Text>(); text && text->enabled() && !text->text.empty() && text->color.a > 0.01f)
    draws = true;
  if (rt && draws) {
    engine::Rect box = rt->laidOutWorldBounds();
    // A text alone counts by its letters, so the empty part of a generous rectangle may lie over a
    // neighbour. With an image on the same object the full rectangle is drawn and therefore
    // counts.
    if (auto* text = g->GetComponent<engine::ui::Text>(); text && !g->GetComponent<engine::ui::Image>()) box = Ink(*text, *rt);
    bool visible = true;
    // Starts at the parent, so a mask does not clip its own object. Each mask narrows what the
    // ones below it left, and the walk ends once nothing visible remains.
    for (const engine::Transform* t = g->transform()->parent(); t && visible; t = t->parent())
      if (t->gameObject()->GetComponent<engine::ui::RectMask2D>())
        if (auto* mrt = t->gameObject()->GetComponent<engine::ui::RectTransform>())
          visible = Intersect(box, mrt->laidOutWorldBounds(), box);
    if (visible) out.push_back({g->path(), g, box, Marked(g)});
  }
  // Children are visited even when this object draws nothing or is clipped away, because they have
  // rectangles of their own and may lie outside their parent's.
  for (const auto& child : g->children()) Collect(child.get(), out);
}

// True only for a real ancestor; an object is not above itself.
bool Above(const engine::GameObject* a, const engine::GameObject* b) {
  for (const engine::Transform* t = b->transform()->parent(); t; t = t->parent())
    if (t->gameObject() == a) return true;
  return false;
}

std::string Describe(const engine::Rect& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.width, r.height);
  return buf;
}

// A text that needs more room than its rectangle gives: what it needs, or "".
std::string Overflow(const engine::GameObject* g) {
  // Takes the object rather than a Widget because the text is judged against its own full
  // rectangle, not the part the masks leave, so a half scrolled row is not reported.
  auto* text = g->GetComponent<engine::ui::Text>();
  auto* rt = g->GetComponent<engine::ui::RectTransform>();
  if (!text || !rt || text->text.empty() || !text->enabled()) return "";
  const float scale = rt->laidOutToWorld().ApplyVector({0, 1}).Length();
  const engine::Rect box = rt->laidOutWorldBounds();
  const float px = std::round(text->fontSize * scale);
  // A wrapping text is broken at the box width, so a long one grows in height. A text that does
  // not wrap is measured with no limit (0) and shows its excess in width.
  const engine::Vec2 size = engine::Fonts::Measure(text->text, px, text->bold, text->wrap ? box.width : 0);
  // A line's box holds room above the capitals and below the letters' feet: that may spill.
  const float spare = std::ceil(px * 0.2f);
  // One pixel of slack in width, a fifth of the font size in height: at 24 pixels the spare is
  // ceil(4.8) = 5, so a box 30 high accepts text up to 35 high.
  if (size.x <= box.width + 1 && size.y <= box.height + spare) return "";
  return "\"" + text->text + "\" needs " + Describe({0, 0, size.x, size.y}) + " in " + Describe(box);
}

// A new window template without an entry in Openings() fails first. Then each opening gets its own
// Game: rectangles are collected once in reference pixels, compared with each other there, and
// mapped into both window shapes.
TEST(WindowLayout, EveryShippedWindowFitsAt16By9And4By3) {
  const std::string savedRoot = engine::Assets::Root();
  engine::Assets::SetRoot(SKYREND_ASSETS_DIR);
  std::set<std::string> covered;
  for (const Opening& o : Openings()) covered.insert(o.window);
  for (const WindowTemplateField& f : WindowTemplateFields())
    EXPECT_TRUE(covered.count(std::string(f.name))) << f.name << " has no opening here: add one";

  for (const Opening& o : Openings()) {
    SCOPED_TRACE(o.name);
    // A fresh game per opening, so coins, missions and windows of one cannot affect the next. It
    // lives to the end of the loop body, which keeps the collected object pointers valid.
    Game game(o.seed);
    UIController* ui = UIController::instance.get();
    SceneController* sc = SceneController::instance.get();
    ASSERT_TRUE(ui && sc);
    o.open(game, *ui, *sc);
    game.Frames(90);
    ClosableWindowCtrl* window = OpenWindowOf(o.window);
    ASSERT_TRUE(window) << o.window << " did not open";
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
    // The index in the list keeps apart the pictures of openings that show the same window.
    game.Picture("layout_" + std::to_string(&o - Openings().data()) + "_" + o.window + ".png");

    std::vector<Widget> top, shared, beneath;
    Collect(window->gameObject(), top);
    if (ui->Components) Collect(ui->Components->gameObject(), shared);
    // The windows beneath show through unless the top one hides the whole screen.
    const bool covered = std::any_of(top.begin(), top.end(), [](const Widget& w) {
      // A widget without an image, such as a text, cannot hide the screen. One image has to do it
      // alone: at least 0.9 opaque and as large as the reference screen in both directions.
      auto* image = w.object->GetComponent<engine::ui::Image>();
      return image && image->color.a >= 0.9f && w.box.width >= engine::kReferenceWidth &&
             w.box.height >= engine::kReferenceHeight;
    });
    for (ClosableWindowCtrl* w : ui->WindowManager->OpenWindows())
      if (!covered && w != window && w->gameObject()->activeInHierarchy()) Collect(w->gameObject(), beneath);
    // Window and shared components are on screen together, so they are checked as one set for
    // overflow, overlap and the window's edges.
    std::vector<Widget> front = top;
    front.insert(front.end(), shared.begin(), shared.end());

    for (const Widget& w : front) {
      const std::string overflow = Overflow(w.object);
      EXPECT_TRUE(overflow.empty()) << w.path << ": " << overflow;
    }
    auto apart = [](const std::vector<Widget>& a, const std::vector<Widget>& b, bool same) {
      // With `same` the inner loop starts after i, so each pair is met once and no widget meets
      // itself: three widgets give (0,1), (0,2) and (1,2). Two different lists are compared in
      // full.
      for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = same ? i + 1 : 0; j < b.size(); ++j) {
          const Widget &x = a[i], &y = b[j];
          // A child lies over its parent by design, as a label does on its button, so pairs in one
          // line of descent are skipped along with the marked ones.
          if (x.overlay || y.overlay || Above(x.object, y.object) || Above(y.object, x.object)) continue;
          engine::Rect both;
          EXPECT_FALSE(Intersect(x.box, y.box, both))
              << x.path << " " << Describe(x.box) << " and " << y.path << " " << Describe(y.box) << " overlap";
        }
    };
    apart(front, front, true);
    // Only the shared components are held against the windows beneath; the top window is expected
    // to lie over them.
    apart(shared, beneath, false);

    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
      // No frame runs after the resize: the boxes stay as laid out, and only the mapping from
      // reference to window pixels changes.
      engine::Screen::SetWindowSize(w, h);
      for (const Widget& x : front) {
        // A marked layer as wide as the screen (a backdrop, a tint, a title's shadow) may bleed past it.
        if (x.overlay && x.box.width >= engine::kReferenceWidth) continue;
        // The boxes count y from the bottom, so it is subtracted from the reference height to
        // count from the top before the mapping.
        const engine::Vec2 a = engine::Screen::ReferenceToScreen({x.box.x, engine::kReferenceHeight - x.box.y});
        const engine::Vec2 b = engine::Screen::ReferenceToScreen(
            {x.box.x + x.box.width, engine::kReferenceHeight - (x.box.y + x.box.height)});
        // Taking the smaller and larger of the two corners makes the test independent of which one
        // is on top. Half a pixel is allowed on each side for rounding.
        const bool inside = std::min(a.x, b.x) >= -0.5f && std::min(a.y, b.y) >= -0.5f && std::max(a.x, b.x) <= w + 0.5f &&
                            std::max(a.y, b.y) <= h + 0.5f;
        EXPECT_TRUE(inside) << x.path << " " << Describe(x.box) << " leaves a " << w << "x" << h << " window";
      }
    }
    // The window size is static, so it is put back before the next Game lays out its windows.
    engine::Screen::SetWindowSize(engine::kReferenceWidth, engine::kReferenceHeight);
  }
  engine::Assets::SetRoot(savedRoot);
}

// Windows with no way back, and why.
const std::map<std::string, std::string> kNoWayBack = {
    {"SplashScreenWindow", "the boot scene's own, up while the game loads: there is nothing to go back to"},
    {"MainMenuWindow", "the root: Escape only leaves its settings, and the menu stays"},
};
// Windows whose way back is still being built, with what is missing: when one has it, its line goes
// (the test says so).
const std::map<std::string, std::string> kWaitingForWayBack = {};

// Every window has a way back from the keyboard and the pad: Escape, and pad B, leave it (the window
// closes, or another one comes over it, such as the pause menu over the flight).
TEST(WindowLayout, EveryShippedWindowIsLeftByEscapeAndByPadB) {
  const std::string savedRoot = engine::Assets::Root();
  engine::Assets::SetRoot(SKYREND_ASSETS_DIR);
  for (const Opening& o : Openings()) {
    // Skipped before a Game is built, so the splash's entry in kNoWayBack is never consulted here.
    if (std::string(o.window) == "SplashScreenWindow") continue;
    // The first key normally leaves the window, so the second one needs a game of its own with the
    // window opened again.
    for (const bool pad : {false, true}) {
      const std::string how = pad ? "pad B" : "Escape";
      Game game(o.seed);
      UIController* ui = UIController::instance.get();
      SceneController* sc = SceneController::instance.get();
      ASSERT_TRUE(ui && sc);
      o.open(game, *ui, *sc);
      game.Frames(90);
      ClosableWindowCtrl* window = OpenWindowOf(o.window);
      ASSERT_TRUE(window) << o.window << " did not open (" << o.name << ")";
      // Closing may destroy the window, so after the presses this reference is tested instead of
      // the raw pointer.
      const engine::Ref<ClosableWindowCtrl> opened(window);
      // The frames after each tap let one step finish before the next press. The versus seats need
      // two: the first goes back to the modes, the second leaves the window.
      for (int press = 0; press < o.backPresses; ++press) {
        if (pad) game.Tap(engine::PadButton::B);
        else game.Tap(engine::Key::Escape);
        game.Frames(60);
      }
      // Still there means alive, active and topmost. Being covered counts as left, which is how
      // the flight passes when the pause menu comes over it.
      const bool stillOnTop = opened && opened->IsActive() && ui->WindowManager->TopWindow() == opened.get();
      // The lists turn the expectation round: a window named in one of them must stay on top, so
      // an entry that no longer holds fails the test too.
      if (kNoWayBack.count(o.window)) EXPECT_TRUE(stillOnTop) << how << " left " << o.window << ", " << kNoWayBack.at(o.window);
      else if (kWaitingForWayBack.count(o.window))
        EXPECT_TRUE(stillOnTop) << how << " leaves " << o.window << " now: take it off kWaitingForWayBack";
      else EXPECT_FALSE(stillOnTop) << how << " does not leave " << o.window << " (" << o.name << ")";
    }
  }
  engine::Assets::SetRoot(savedRoot);
}

}  // namespace

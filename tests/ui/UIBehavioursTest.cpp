/*
 * Checks the interface's small components one at a time, built from bare game objects instead of
 * the shipped scene. The fixture reads the shipped item records once for the suite, gives each
 * test its own in-memory coin store, and builds progress bars and coin panels on request.
 * Components that read their fields on waking are wired while their object is inactive and then
 * switched on. Timed behaviour is driven by running a number of frames of known length, so the
 * checks fall just before or after a step. The records and the store have to exist before the
 * interface is set up.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "data/Items.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/LocalStore.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/platform/Analytics.h"
#include "services/AnalyticsController.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/DefaultButtonCtrl.h"
#include "ui/ProgressPanelCtrl.h"
#include "ui/ResourceItemCtrl.h"
#include "ui/TextEffects.h"
#include "ui/ToolTipComponentCtrl.h"
#include "ui/UITestAccess.h"

using namespace Quorvel;
using engine::GameObject;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

namespace {

// Counts its Init calls; the list's items.
class TestItemCtrl : public UIBehaviour {
 public:
  // Two Init calls counted on one object show that the list reused the item instead of creating
  // another.
  int inits = 0;
  int lastId = -1;
  void Init(std::shared_ptr<UIBehaviourOptions> data) override {
    ++inits;
    lastId = data->id;
  }
};

// Both anchors are set to the same point, so the size given is the real size and does not depend
// on the parent. An existing RectTransform is reused, which lets callers pass an object that
// already has one.
RectTransform* Rect(GameObject* g, engine::Vec2 size, engine::Vec2 anchor = {0.5f, 0.5f}, engine::Vec2 pivot = {0.5f, 0.5f}) {
  auto* rt = g->GetComponent<RectTransform>();
  if (!rt) rt = g->AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->set_pivot(pivot);
  rt->set_sizeDelta(size);
  return rt;
}

class UIBehavioursTest : public uitest::UITest {
 protected:
  static void SetUpTestSuite() {
    // The asset root is global, so it points to the shipped assets only while the records are read
    // and is then put back. LoadConfigsNow has to finish its reading before that.
    const auto previous = engine::Assets::Root();
    engine::Assets::SetRoot(SKYREND_ASSETS_DIR);
    items_ = new Items();
    items_->LoadConfigsNow();
    engine::Assets::SetRoot(previous);
  }
  static void TearDownTestSuite() {
    delete items_;
    items_ = nullptr;
  }
  void SetUp() override {
    // The records live for the whole suite, but the global pointer to them is set for each test
    // and cleared in TearDown.
    Items::instance = items_;
    store = std::make_unique<LocalStore>(kv_);  // before the controller, which hooks the coin writes
    UITest::SetUp();
    engine::RegisterComponent<TestItemCtrl>("TestItemCtrl");
  }
  void TearDown() override {
    // The interface goes first because its controller hooks into the store's coin writes.
    UITest::TearDown();
    // The store is built on kv_, which is declared after it and would therefore be destroyed
    // before it. Resetting the store here keeps that order from mattering.
    store.reset();
    Items::instance = nullptr;
  }

  // A bar 400 wide whose filler grows from the left, with a percentage label.
  ProgressPanelCtrl* MakeBar(const char* name) {
    auto* g = GameObject::Create(name);
    // The bar takes its full width from the filler when it wakes, so the filler must be sized and
    // assigned before the object is switched on.
    g->SetActive(false);
    Rect(g, {400, 40});
    auto* filler = GameObject::Create("Filler", g->transform());
    // Anchor and pivot sit on the left edge, so a change of width moves only the right end. With a
    // centred pivot the bar would shrink towards its middle.
    auto* frt = Rect(filler, {400, 40}, {0, 0.5f}, {0, 0.5f});
    filler->AddComponent<Image>();
    auto* pct = GameObject::Create("Percent", g->transform())->AddComponent<Text>();
    auto* bar = g->AddComponent<ProgressPanelCtrl>();
    bar->ProgressFiller = frt;
    bar->PercentageText = pct;
    g->SetActive(true);
    return bar;
  }
  // A coin panel as UI.json builds it: panel > item (icon, count).
  ResourcePanelCtrl* MakeCoinPanel() {
    auto* g = GameObject::Create("CoinResourcePanel");
    // Off until the button, icon and label are in place, so the panel wakes complete. The tests
    // press this button to click the panel.
    g->SetActive(false);
    g->AddComponent<engine::ui::Button>();
    auto* item = GameObject::Create("ResourceItem", g->transform())->AddComponent<ResourceItemCtrl>();
    item->Icon = GameObject::Create("Icon", item->transform())->AddComponent<Image>();
    item->CountText = GameObject::Create("Count", item->transform())->AddComponent<Text>();
    auto* panel = g->AddComponent<ResourcePanelCtrl>();
    panel->ResourceItem = item;
    g->SetActive(true);
    return panel;
  }

  std::unique_ptr<LocalStore> store;

 private:
  inline static Items* items_ = nullptr;
  engine::MemoryKeyValueStore kv_;
};

}  // namespace

TEST_F(UIBehavioursTest, ProgressIsClampedAndThePercentageTruncated) {
  auto* bar = MakeBar("Bar");
  ASSERT_FLOAT_EQ(ProgressPanelCtrlTestAccess::fullWidth(*bar), 400);
  struct Case {
    float value, width;
    const char* text;
  };
  // The value is clamped before it is used: 1.5 gives the full 400 and -0.2 gives 0. The label
  // drops the fraction, so 0.999 draws 399.6 of 400 but reads 99%, and 100% appears only when the
  // bar is really full.
  for (const Case& c : {Case{1.5f, 400, "100%"}, Case{-0.2f, 0, "0%"}, Case{0.999f, 399.6f, "99%"}, Case{0.25f, 100, "25%"}}) {
    SCOPED_TRACE(c.value);
    bar->SetProgress(c.value);
    EXPECT_NEAR(bar->ProgressFiller->rect().width, c.width, 0.01f);
    EXPECT_NEAR(bar->ProgressFiller->rect().height, 40, 0.01f);
    EXPECT_EQ(bar->PercentageText->text, c.text);
  }
  bar->PercentageText = nullptr;  // optional
  bar->SetProgress(0.5f);
  EXPECT_NEAR(bar->ProgressFiller->rect().width, 200, 0.01f);
}

TEST_F(UIBehavioursTest, StatBarShowsTheChangeInGreenOrRedAndEqualValuesAsOneWhiteBar) {
  auto* g = GameObject::Create("Stats");
  auto* stats = g->AddComponent<StatsPanelCtrl>();
  stats->ProgressPanelUpdatedValue = MakeBar("Back");
  stats->ProgressPanelCurrentValue = MakeBar("Front");
  // 400 is the width MakeBar gives a filler, so this turns the drawn width back into a fraction.
  auto fill = [](ProgressPanelCtrl* b) { return b->ProgressFiller->rect().width / 400; };
  auto colour = [](ProgressPanelCtrl* b) { return b->ProgressFiller->GetComponent<Image>()->color; };
  struct Case {
    float current, updated, back, front;
    engine::Color backColour;
    bool frontShown;
  };
  // The back bar shows the larger value and the front bar the smaller, so the strip left visible
  // is the change. From 0.4 to 0.6 that strip is 0.2 of the width, 80 units, in green; from 0.6 to
  // 0.4 it is the same strip in red. The -1 is a filler for the hidden front bar and is not
  // compared.
  const Case cases[] = {{0.4f, 0.6f, 0.6f, 0.4f, {0, 1, 0, 1}, true},
                        {0.6f, 0.4f, 0.6f, 0.4f, {1, 0, 0, 1}, true},
                        {0.5f, 0.5f, 0.5f, -1, {1, 1, 1, 1}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + " -> " + std::to_string(c.updated));
    auto o = std::make_shared<StatsPanelOptions>();
    o->currentValue = c.current;
    o->updatedValue = c.updated;
    stats->Init(o);
    auto* back = stats->ProgressPanelUpdatedValue.get();
    auto* front = stats->ProgressPanelCurrentValue.get();
    EXPECT_NEAR(fill(back), c.back, 1e-4);
    EXPECT_EQ(colour(back), c.backColour);
    EXPECT_EQ(front->gameObject()->activeSelf(), c.frontShown);
    if (c.frontShown) {
      EXPECT_NEAR(fill(front), c.front, 1e-4);
    }
  }
  // Without the front bar only the icon is drawn.
  stats->ProgressPanelCurrentValue = nullptr;
  auto o = std::make_shared<StatsPanelOptions>();
  o->updatedValue = 1;
  stats->Init(o);
  // The back bar still has the 0.5 of the last case although the new value is 1, which shows that
  // Init left it alone.
  EXPECT_NEAR(fill(stats->ProgressPanelUpdatedValue.get()), 0.5f, 1e-4);
}

TEST_F(UIBehavioursTest, KeyedListCreatesEachIdOnceAndOnlyHides) {
  auto tmpl = GameObject::CreateTemplate("Item");
  auto* itemTemplate = tmpl->AddComponent<TestItemCtrl>();
  auto special = GameObject::CreateTemplate("Special");
  auto* specialTemplate = special->AddComponent<TestItemCtrl>();
  auto* list = GameObject::Create("List")->AddComponent<DataListComponentCtrl>();
  auto make = [&](std::vector<int> ids) {
    auto o = std::make_shared<DataListComponentOptions>();
    o->template_ = itemTemplate;
    for (int id : ids) {
      auto e = std::make_shared<UIBehaviourOptions>();
      e->id = id;
      // Id 9 carries its own template, while the other entries leave theirs unset and fall back to
      // the list's.
      if (id == 9) e->template_ = specialTemplate;
      o->list.push_back(e);
    }
    return o;
  };
  // A null Init leaves items without a value, which is different from holding an empty list.
  list->Init(nullptr);  // nothing
  EXPECT_FALSE(list->items.has_value());
  list->Init(make({3, 1, 9}));
  // The same ids again must find the existing items: still three children, each initialised twice.
  list->Init(make({3, 1, 9}));
  ASSERT_EQ(list->transform()->childCount(), 3);
  // Creation order is first-appearance order; an entry's own template wins.
  EXPECT_EQ(list->transform()->GetChild(0)->gameObject(), list->GetItem(3)->gameObject());
  EXPECT_EQ(list->transform()->GetChild(1)->gameObject(), list->GetItem(1)->gameObject());
  EXPECT_EQ(list->GetItem(9)->gameObject()->name(), "Special");
  EXPECT_EQ(static_cast<TestItemCtrl*>(list->GetItem(3))->inits, 2);
  // An id missing from the next list stays visible unless the list was cleared.
  list->Init(make({1}));
  EXPECT_TRUE(list->GetItem(3)->gameObject()->activeSelf());
  list->Clear();
  list->Init(make({1, 4}));
  // After Clear, the next Init shows just the ids it names. Item 3 is hidden but not destroyed,
  // item 1 is shown again and 4 is new, so the children go from three to four.
  EXPECT_FALSE(list->GetItem(3)->gameObject()->activeSelf());
  EXPECT_TRUE(list->GetItem(1)->gameObject()->activeSelf());
  EXPECT_EQ(list->transform()->childCount(), 4);
  list->Remove(1);
  // Removing an id that was never created does nothing and adds no entry.
  list->Remove(77);
  EXPECT_FALSE(list->GetItem(1)->gameObject()->activeSelf());
  EXPECT_EQ(list->GetItem(77), nullptr);
  // Ids 3, 1, 9 and 4 are still in the map, since Remove hides an item and keeps it for reuse.
  EXPECT_EQ(list->items->size(), 4u);
}

TEST_F(UIBehavioursTest, CoinPanelClickOpensTheShopInProductionElseAddsCoinsShownByEveryPanel) {
  auto coin = std::make_shared<engine::Sprite>();
  // The icon is found by this name, which has to match the thumb in the shipped coin record.
  coin->name = "icon_coin_64";
  ui->sprites = {coin};
  ui->ShopWindow = MakeTemplate("Shop");
  store->SetCoinCount(250);
  auto* a = MakeCoinPanel();
  auto* b = MakeCoinPanel();
  Frames(1);  // drawn just before the first frame
  EXPECT_EQ(a->ResourceItem->CountText->text, "250");
  EXPECT_EQ(a->ResourceItem->Icon->sprite, coin);  // the coin record's thumb

  __Config::env = Data::ENVIRONMENT::PRODUCTION;
  a->GetComponent<engine::ui::Button>()->Press();
  ASSERT_EQ(Open().size(), 1u);
  EXPECT_EQ(Open()[0]->GetOptions()->singleton, "SHOP_WINDOW");
  EXPECT_EQ(store->GetCoinCount(), 250);

  for (auto env : {Data::ENVIRONMENT::DEVELOPMENT, Data::ENVIRONMENT::VIDEO_RECORDING}) {
    __Config::env = env;
    const int before = store->GetCoinCount();
    b->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(store->GetCoinCount(), before + 1000);
    // The button of b was pressed, yet a must show the new count too: a panel redraws on the
    // store's coin write and not just on its own click.
    EXPECT_EQ(a->ResourceItem->CountText->text, std::to_string(before + 1000));
    EXPECT_EQ(b->ResourceItem->CountText->text, std::to_string(before + 1000));
  }
  EXPECT_EQ(Open().size(), 1u);
  // Another resource's panel neither draws nor reacts.
  auto* other = MakeCoinPanel();
  // The id can still be changed after the panel was switched on because drawing waits for the
  // first frame.
  other->resourceItemId = Data::ResourceItemIDs::WATCH_AD;
  Frames(1);
  other->OnClickThis();
  EXPECT_EQ(other->ResourceItem->CountText->text, "");
  // 250 and two additions of 1000, one for each environment in the loop; the click on the other
  // panel added nothing.
  EXPECT_EQ(store->GetCoinCount(), 2250);
}

TEST_F(UIBehavioursTest, ResourceItemCountIsRedWhenNotAvailableAndUnknownIdsHaveNoIcon) {
  auto* item = MakeCoinPanel()->ResourceItem.get();
  ResourceItemOptions o;
  o.itemId = 112;
  o.count = 40;
  o.textColor = {0, 0, 1, 1};
  item->Init(o);
  EXPECT_EQ(item->CountText->color, (engine::Color{0, 0, 1, 1}));
  // Not being available wins over the colour in the options: the same blue turns red.
  o.isAvailable = false;
  item->Init(o);
  EXPECT_EQ(item->CountText->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(item->CountText->text, "40");
  o.itemId = 4242;
  item->Init(o);
  EXPECT_EQ(item->Icon->sprite, nullptr);
}

TEST_F(UIBehavioursTest, StopwatchShowsMinutesAndSecondsWithoutLeadingZeros) {
  auto* g = GameObject::Create("Timer");
  auto* timer = g->AddComponent<TimerUI>();
  timer->currentTimeText = g->AddComponent<Text>();
  // A leftover time, to show that StartTimer begins again from zero. The frame of zero length
  // draws the label without adding time.
  timer->currentTime = 30;
  timer->StartTimer();
  Frames(1, 0);
  EXPECT_EQ(timer->currentTimeText->text, "0:0");
  // Fractions are dropped and the minutes wrap at 60 with no hours shown: 65.5 s is 1 minute and 5
  // seconds, and 3600 s is 60 minutes, which reads 0:0.
  for (auto [t, s] : {std::pair{65.5f, "1:5"}, {3600.0f, "0:0"}, {3599.0f, "59:59"}}) {
    timer->currentTime = t;
    Frames(1, 0);
    EXPECT_EQ(timer->currentTimeText->text, s);
  }
  timer->currentTime = 0;
  Frames(90);
  // Ninety frames of 1/60 s make 1.5 s. The sixty after StopTimer must add nothing, and the label
  // drops the half second.
  EXPECT_NEAR(timer->currentTime, 1.5f, 1e-3);
  timer->StopTimer();
  Frames(60);
  EXPECT_NEAR(timer->currentTime, 1.5f, 1e-3);
  EXPECT_EQ(timer->currentTimeText->text, "0:1");
}

TEST_F(UIBehavioursTest, TypewriterTypesOneCharacterPerStepAndStopsAtTheEnd) {
  auto* g = GameObject::Create("Story");
  auto* label = g->AddComponent<Text>();
  label->text = "Über";  // a two-byte first character
  auto* writer = g->AddComponent<TextWriterCtrl>();
  writer->Text = label;
  Frames(1, 0);  // started; the label keeps the whole text until the first step
  EXPECT_EQ(label->text, "Über");
  // Four characters, although the text takes five bytes in UTF-8. Counting or cutting by bytes
  // would split the first letter in two.
  EXPECT_EQ(TextWriterCtrlTestAccess::maxCharacterCount(*writer), 4);
  // A frame of 0.031 s is long enough for one typing step but not for two, so each frame adds one
  // character.
  Frames(1, 0.031f);
  EXPECT_EQ(label->text, "Ü");
  Frames(1, 0.031f);
  EXPECT_EQ(label->text, "Üb");
  // Two characters are left and ten frames are run, so the writer has to stop at the end of the
  // text.
  Frames(10, 0.031f);
  EXPECT_EQ(label->text, "Über");
  // New text starts over from its first character instead of going on from the old position.
  writer->AddWriter("Hi");
  Frames(1, 0.031f);
  EXPECT_EQ(label->text, "H");
}

TEST_F(UIBehavioursTest, TooltipSitsOnTheAskedSideOfItsAnchor) {
  auto* g = GameObject::Create("Tip");
  auto* tip = g->AddComponent<ToolTipComponentCtrl>();
  auto* box = GameObject::Create("Box", g->transform());
  // The box starts off its anchor so that the reset to zero below is a visible change.
  Rect(box, {200, 80})->set_anchoredPosition({30, 30});
  tip->BoxImage = box->AddComponent<Image>();
  tip->Text = GameObject::Create("Label", box->transform())->AddComponent<Text>();
  using D = ToolTipComponentCtrl::Direction;
  // The pivot lies on the side facing the anchor, opposite to the direction asked for. For LEFT it
  // is the right edge, so a box 200 wide spans from -200 to 0 beside the anchor.
  for (auto [d, pivot] : {std::pair{D::LEFT, engine::Vec2{1, 0.5f}}, {D::RIGHT, engine::Vec2{0, 0.5f}},
                          {D::TOP, engine::Vec2{0.5f, 0}}, {D::BOTTOM, engine::Vec2{0.5f, 1}}}) {
    tip->SetData("Tap to fire", d);
    auto* rt = box->GetComponent<RectTransform>();
    EXPECT_EQ(rt->pivot(), pivot);
    EXPECT_EQ(rt->anchoredPosition(), (engine::Vec2{0, 0}));
  }
  EXPECT_EQ(tip->Text->text, "Tap to fire");
}

TEST_F(UIBehavioursTest, SafeAreaFitterFollowsTheSafeAreaEveryThreeSeconds) {
  auto* g = GameObject::Create("Safe");
  auto* rt = g->AddComponent<RectTransform>();
  g->AddComponent<SafeAreaFitter>();
  EXPECT_EQ(rt->anchorMin(), (engine::Vec2{0, 0}));
  EXPECT_EQ(rt->anchorMax(), (engine::Vec2{1, 1}));
  // The insets are left, bottom, right and top. On a screen of 1920 by 1080, 96 is 0.05 of the
  // width, 192 is 0.1 and 54 is 0.05 of the height, which gives the minimum (0.05, 0) and the
  // maximum (0.9, 0.95).
  engine::ui::SetSafeAreaInsets(96, 0, 192, 54);
  // 170 frames are 2.83 s, just short of the next reading; the 15 that follow bring it to 3.08 s.
  Frames(170, 1.0f / 60);
  EXPECT_EQ(rt->anchorMax(), (engine::Vec2{1, 1}));  // not yet 3 s
  Frames(15, 1.0f / 60);
  // The insets are global and are cleared for the tests that follow. The fitter has just taken its
  // reading and no more frames run, so the anchors still show the earlier values.
  engine::ui::SetSafeAreaInsets(0, 0, 0, 0);
  EXPECT_NEAR(rt->anchorMin().x, 0.05f, 1e-5);
  EXPECT_NEAR(rt->anchorMin().y, 0, 1e-5);
  EXPECT_NEAR(rt->anchorMax().x, 0.9f, 1e-5);
  EXPECT_NEAR(rt->anchorMax().y, 0.95f, 1e-5);
}

TEST_F(UIBehavioursTest, DefaultButtonAnimatesItsStatesOnRealTimeAndRunsItsListeners) {
  engine::Assets::SetRoot(SKYREND_ASSETS_DIR);
  std::string error;
  engine::GameObject* shared = engine::Assets::LoadPrefab("prefabs/ui/components/ButtonAnimator.json", error);
  ASSERT_NE(shared, nullptr) << error;
  auto* g = GameObject::Create("Button");
  g->SetActive(false);
  g->AddComponent<Image>();
  auto* button = g->AddComponent<engine::ui::Button>();
  auto* ctrl = g->AddComponent<DefaultButtonCtrl>();
  // Only the controller's source is given. The button itself has no Animator or CanvasGroup yet;
  // both are added when the object is switched on.
  ctrl->AnimatorController = shared->GetComponent<engine::Animator>();
  g->SetActive(true);
  EXPECT_NE(g->GetComponent<engine::ui::CanvasGroup>(), nullptr);
  auto* animator = g->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  // Scaled time stands still while the game is paused, so the squeeze checked below depends on
  // this flag.
  EXPECT_TRUE(animator->useUnscaledTime);
  EXPECT_EQ(button->transition, engine::ui::Selectable::Transition::Animation);
  int clicks = 0;
  ctrl->AddListener([&] { ++clicks; });
  button->Press();
  EXPECT_EQ(clicks, 1);
  // Pressed while the game is paused: the squeeze still plays.
  engine::Time::set_timeScale(0);
  engine::ui::PointerEventData down;
  down.pointerPress = g;
  button->OnPointerEnter(down);
  button->OnPointerDown(down);
  Frames(10);
  // The time scale is global, so it is restored as soon as the frames have run.
  engine::Time::set_timeScale(1);
  EXPECT_EQ(animator->currentState(), "Pressed");
  EXPECT_NEAR(g->transform()->localScale().x, 0.92f, 1e-4);
}

TEST_F(UIBehavioursTest, UpgradesWindowAndNamedButtonsReportTheirAnalyticsEvents) {
  auto backend = std::make_unique<engine::MemoryAnalyticsBackend>();
  // Installing the backend gives up ownership, so a plain pointer is kept for reading the events.
  // It is valid until the last line of the test installs another backend.
  auto* analytics = backend.get();
  engine::InstallAnalyticsBackend(std::move(backend));
  __Config::env = Data::ENVIRONMENT::PRODUCTION;
  GameObject::Create("AnalyticsController")->AddComponent<AnalyticsController>();
  ui->UpgradesWindow = MakeTemplate("Upgrades");
  ui->ShowUpgradesWindow(Data::Windows::MAIN_MENU_WINDOW, -1);
  auto* g = GameObject::Create("Shop");
  g->SetActive(false);
  auto* button = g->AddComponent<engine::ui::Button>();
  g->AddComponent<DefaultButtonCtrl>()->analyticsEventName = "SHOP_BUTTON";
  g->SetActive(true);
  button->Press();
  // With its name cleared, the same button still works but reports nothing, so the second press
  // must not appear in the list.
  g->GetComponent<DefaultButtonCtrl>()->analyticsEventName.clear();
  button->Press();
  EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"UPGRADES_WINDOW_OPEN", "SHOP_BUTTON"}));
  engine::InstallAnalyticsBackend(std::make_unique<engine::MemoryAnalyticsBackend>());
}

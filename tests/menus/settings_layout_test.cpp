// The settings pages as the player gets them: every label fits its rectangle, also the key labels
// and messages the keys page writes (the longest of each), and no two controls overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/KeyBindings.h"
#include "menus/MainMenuWindowCtrl.h"
#include "menus/MenusFixture.h"
#include "menus/settings/KeyBindingsPanelCtrl.h"

using namespace Quorvel;

namespace {

// Measures the settings pages in the running menu and compares the sizes with the room they have.
// The test opens the settings panel from the main menu, checks it, then goes on from there to the
// keys page and checks that as well. The helpers take a root object and gather the texts or
// controls below it. The last part writes long strings into the keys page and measures just those
// labels again.
class SettingsLayout : public menustest::MenusTest {
 protected:
  engine::InputModule input;

  static void ExpectFits(const engine::ui::Text& t) {
    const auto* rt = t.GetComponent<engine::ui::RectTransform>();
    // A failed assertion returns from this helper alone, so the remaining labels are still
    // measured.
    ASSERT_TRUE(rt);
    // A wrapping text is measured at its rectangle's width, so too long a string shows as too much
    // height.
    const engine::Vec2 size = t.PreferredSize(t.wrap ? rt->rect().width : 0);
    EXPECT_LE(size.x, rt->rect().width + 0.5f) << t.gameObject()->path() << ": \"" << t.text << "\"";
    EXPECT_LE(size.y, rt->rect().height + 0.5f) << t.gameObject()->path() << ": \"" << t.text << "\"";
  }
  static void ExpectLabelsFit(engine::GameObject* root) {
    for (auto* t : root->GetComponentsInChildren<engine::ui::Text>(false)) ExpectFits(*t);
  }
  static void ExpectNoOverlap(engine::GameObject* root) {
    std::vector<engine::ui::Selectable*> controls;
    for (auto* s : root->GetComponentsInChildren<engine::ui::Selectable>(false)) controls.push_back(s);
    for (size_t i = 0; i < controls.size(); ++i)
      for (size_t j = i + 1; j < controls.size(); ++j) {
        const engine::Rect a = controls[i]->GetComponent<engine::ui::RectTransform>()->worldBounds();
        const engine::Rect b = controls[j]->GetComponent<engine::ui::RectTransform>()->worldBounds();
        // Touching edges count as apart: a control from x 0 to 100 passes beside one that starts
        // at 100, but one starting at 99 must be clear of it vertically.
        const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
        EXPECT_TRUE(apart) << controls[i]->gameObject()->path() << " overlaps " << controls[j]->gameObject()->path();
      }
  }
};

TEST_F(SettingsLayout, EveryLabelFitsAndNoControlCoversAnother) {
  ui->SettingsWindow = Template("SettingsWindow");
  ui->ShowMainMenuWindow();
  Frames(2);
  MainMenuWindowCtrl* menu = MainMenuWindowCtrl::instance.get();
  ASSERT_TRUE(menu);
  menu->ShowSettingsPanel();
  Frames(2);
  ExpectLabelsFit(menu->SettingsPanel.get());
  ExpectNoOverlap(menu->SettingsPanel.get());

  menu->OnClickKeysButton();
  Frames(2);
  // The keys page is looked up by the template set at the top of the test.
  auto* keys = ui->WindowManager->GetOpenWindow(ui->SettingsWindow.get());
  ASSERT_TRUE(keys);
  ExpectLabelsFit(keys->gameObject());
  ExpectNoOverlap(keys->gameObject());

  // What the page writes at its longest: a row waiting for its key, the prompt and the refusal
  // of the longest names.
  auto* page = keys->gameObject()->GetComponentInChildren<KeyBindingsPanelCtrl>();
  ASSERT_TRUE(page);
  std::string longestCaption;
  for (const auto& seat : {KeyBindings::Actions(), KeyBindings::SecondSeatActions()})
    for (const auto& a : seat)
      if (a.caption.size() > longestCaption.size()) longestCaption = a.caption;
  // Set directly, so the refusal is measured without pressing a key that is already taken.
  page->MessageText->set_text("DOWN ARROW IS ALREADY USED FOR " + longestCaption);
  ExpectFits(*page->MessageText);
  page->MessageText->set_text("PRESS THE NEW KEY FOR " + longestCaption + " (ESCAPE: KEEP IT)");
  ExpectFits(*page->MessageText);
  page->items.front()->Show(true);
  ExpectFits(*page->items.front()->KeyText);
}

}  // namespace

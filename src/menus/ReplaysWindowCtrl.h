#pragma once
// The replays window: the kept flights (foundation/ReplayShelf.h), newest first, a page of rows;
// a click on a row watches that flight in the replay theatre. Opened from the main menu.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/serial/Field.h"
#include "engine/ui/Text.h"
#include "foundation/ReplayShelf.h"
#include "ui/ClosableWindowCtrl.h"

namespace Quorvel {

class ReplaysWindowCtrl;

// One row of the list: its place on the page and its line of text.
class ReplayRowCtrl : public engine::Component {
 public:
  int index = 0;
  engine::Ref<engine::ui::Text> Text;

  void OnClickThis();

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("index", &ReplayRowCtrl::index).Add("Text", &ReplayRowCtrl::Text);
  }
};

class ReplaysWindowCtrl : public ClosableWindowCtrl {
 public:
  static engine::Ref<ReplaysWindowCtrl> instance;

  std::vector<engine::Ref<ReplayRowCtrl>> Rows;
  engine::Ref<engine::ui::Text> EmptyText, PageText;
  engine::Ref<engine::GameObject> PreviousButton, NextButton;

  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  void OnClickPreviousButton();
  void OnClickNextButton();
  // Watches the flight of that row of the page.
  void Watch(int row);
  // One row's line: "MISSION 2    VICTORY    0:56    1    2027-01-04 21:05".
  static std::string RowText(const ReplayShelf::Flight& flight);

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
    f.Add("Rows", &ReplaysWindowCtrl::Rows)
        .Add("EmptyText", &ReplaysWindowCtrl::EmptyText)
        .Add("PageText", &ReplaysWindowCtrl::PageText)
        .Add("PreviousButton", &ReplaysWindowCtrl::PreviousButton)
        .Add("NextButton", &ReplaysWindowCtrl::NextButton);
  }

 private:
  void _ShowPage();

  std::vector<ReplayShelf::Flight> _flights;
  int _page = 0;
};

}  // namespace Quorvel

#pragma once
// The replays window: the kept flights (foundation/ReplayShelf.h), newest first, a page of rows.
// A click on a row chooses it; WATCH plays it in the replay theatre, EXPORT copies it to the folder
// the FOLDER button chooses among the player's own and says where; GHOSTS turns the ghosts of
// earlier flights on and off. Opened from the main menu.
#include <filesystem>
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
  engine::Ref<engine::GameObject> PreviousButton, NextButton, WatchButton, ExportButton;
  engine::Ref<engine::ui::Text> FolderText, MessageText, GhostsText;

  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  void OnClickPreviousButton();
  void OnClickNextButton();
  // Chooses the flight of that row of the page.
  void Choose(int row);
  void OnClickWatchButton();
  void OnClickExportButton();
  // The next of the folders a flight may be exported to.
  void OnClickFolderButton();
  // Ghosts on or off (the store's "ghosts", on unless 0).
  void OnClickGhostsButton();
  // One row's line: "MISSION 2    VICTORY    0:56    1    2027-01-04 21:05".
  static std::string RowText(const ReplayShelf::Flight& flight);

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
    f.Add("Rows", &ReplaysWindowCtrl::Rows)
        .Add("EmptyText", &ReplaysWindowCtrl::EmptyText)
        .Add("PageText", &ReplaysWindowCtrl::PageText)
        .Add("PreviousButton", &ReplaysWindowCtrl::PreviousButton)
        .Add("WatchButton", &ReplaysWindowCtrl::WatchButton)
        .Add("ExportButton", &ReplaysWindowCtrl::ExportButton)
        .Add("FolderText", &ReplaysWindowCtrl::FolderText)
        .Add("MessageText", &ReplaysWindowCtrl::MessageText)
        .Add("GhostsText", &ReplaysWindowCtrl::GhostsText)
        .Add("NextButton", &ReplaysWindowCtrl::NextButton);
  }

 private:
  void _ShowPage();

  void _Say(const std::string& message);

  std::vector<ReplayShelf::Flight> _flights;
  int _page = 0;
  int _chosen = 0;  // index into _flights
  std::vector<std::filesystem::path> _folders;
  size_t _folder = 0;
};

}  // namespace Quorvel

/*
 * Shows the kept flights page by page and lets the player watch or export the chosen one. Init
 * reads the flights and the export folders once; the paging, choosing, folder and ghost buttons
 * then change an index or a setting and call _ShowPage, which redraws the window from that state.
 * A row knows just its place on the page, and Choose turns this into the index into _flights that
 * watching and exporting use.
 */
#include "menus/ReplaysWindowCtrl.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "foundation/LocalStore.h"

namespace Quorvel {

engine::Ref<ReplaysWindowCtrl> ReplaysWindowCtrl::instance;

void ReplayRowCtrl::OnClickThis() {
  if (ReplaysWindowCtrl::instance) ReplaysWindowCtrl::instance->Choose(index);
}

std::string ReplaysWindowCtrl::RowText(const ReplayShelf::Flight& flight) {
  char line[160];
  // The padded widths line the columns up from row to row. Text that does not fit the buffer is
  // cut at 159 characters and still terminated.
  std::snprintf(line, sizeof line, "%-14s %-9s %6s %6d     %s", ReplayShelf::MissionLabel(flight.mission).c_str(),
                flight.victory ? "VICTORY" : "DEFEAT", ReplayShelf::FlightTime(flight.seconds).c_str(), flight.kills,
                flight.date.c_str());
  return line;
}

void ReplaysWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  instance = engine::Ref<ReplaysWindowCtrl>(this);
  ClosableWindowCtrl::Init(options);
  std::string error;
  if (!ReplayShelf::List(_flights, error)) {
    engine::Log::Error(error);
    // A failed listing may have left some entries behind; the window then shows an empty list.
    _flights.clear();
  }
  _page = 0;
  _chosen = 0;
  _folders = ReplayShelf::ExportFolders();
  _folder = 0;
  _Say("");
  _ShowPage();
}

void ReplaysWindowCtrl::_Say(const std::string& message) {
  if (MessageText) MessageText->text = message;
}

void ReplaysWindowCtrl::_ShowPage() {
  const int perPage = std::max(1, static_cast<int>(Rows.size()));
  // Rounds up: 15 flights on 7 rows give (15 + 6) / 7 = 3 pages. An empty list still has one page,
  // and perPage is at least 1 so that nothing is divided by zero.
  const int pages = std::max(1, (static_cast<int>(_flights.size()) + perPage - 1) / perPage);
  // The paging buttons step without checking; this brings the page back into range.
  _page = std::clamp(_page, 0, pages - 1);
  for (int i = 0; i < static_cast<int>(Rows.size()); ++i) {
    ReplayRowCtrl* row = Rows[static_cast<size_t>(i)].get();
    if (!row) continue;
    const size_t at = static_cast<size_t>(_page * perPage + i);
    // Rows past the end of the last page are hidden: with 15 flights on 7 rows, the third page
    // shows just its first row.
    row->gameObject()->SetActive(at < _flights.size());
    if (at < _flights.size() && row->Text)
      row->Text->text = (static_cast<int>(at) == _chosen ? "> " : "   ") + RowText(_flights[at]);
  }
  if (EmptyText) EmptyText->gameObject()->SetActive(_flights.empty());
  if (PageText) PageText->text = _flights.empty() ? "" : "PAGE " + std::to_string(_page + 1) + " OF " + std::to_string(pages);
  if (PreviousButton) PreviousButton->SetActive(_page > 0);
  if (NextButton) NextButton->SetActive(_page + 1 < pages);
  if (WatchButton) WatchButton->SetActive(!_flights.empty());
  if (ExportButton) ExportButton->SetActive(!_flights.empty() && !_folders.empty());
  if (GhostsText) GhostsText->text = LocalStore::instance && LocalStore::instance->GetDataInt(StoreKeys::GHOSTS, 1) == 0 ? "GHOSTS OFF" : "GHOSTS ON";
  if (FolderText) FolderText->text = _folders.empty() ? "NO FOLDER TO EXPORT TO" : "EXPORT TO:  " + _folders[_folder].string();
}

void ReplaysWindowCtrl::OnClickPreviousButton() {
  --_page;
  _ShowPage();
}

void ReplaysWindowCtrl::OnClickNextButton() {
  ++_page;
  _ShowPage();
}

void ReplaysWindowCtrl::Choose(int row) {
  // Row 2 of the second page with 7 rows is flight 1 * 7 + 2 = 9. The choice outlives a page turn,
  // so the marked row may be out of view.
  const int at = _page * static_cast<int>(Rows.size()) + row;
  if (row < 0 || at >= static_cast<int>(_flights.size())) return;
  _chosen = at;
  _Say("CHOSEN: " + ReplayShelf::MissionLabel(_flights[static_cast<size_t>(at)].mission) + " OF " +
       _flights[static_cast<size_t>(at)].date);
  _ShowPage();
}

void ReplaysWindowCtrl::OnClickWatchButton() {
  // With no flights _chosen is still 0, which this check turns away.
  if (_chosen < 0 || _chosen >= static_cast<int>(_flights.size())) return;
  ReplayShelf::RequestWatch((ReplayShelf::Folder() / _flights[static_cast<size_t>(_chosen)].file).string());
}

void ReplaysWindowCtrl::OnClickExportButton() {
  if (_chosen < 0 || _chosen >= static_cast<int>(_flights.size()) || _folders.empty()) return;
  std::filesystem::path written;
  std::string error;
  if (!ReplayShelf::Export(_flights[static_cast<size_t>(_chosen)], _folders[_folder], written, error)) {
    engine::Log::Error("export: " + error);
    _Say("NOT EXPORTED: " + error);
    return;
  }
  engine::Log::Info("exported: " + written.string());
  _Say("EXPORTED TO " + written.string());
}

void ReplaysWindowCtrl::OnClickGhostsButton() {
  if (!LocalStore::instance) return;
  // A store without this setting counts as on, so the first click turns the ghosts off.
  LocalStore::instance->SetData(StoreKeys::GHOSTS, LocalStore::instance->GetDataInt(StoreKeys::GHOSTS, 1) == 0 ? 1 : 0);
  _ShowPage();
}

void ReplaysWindowCtrl::OnClickFolderButton() {
  if (_folders.empty()) return;
  // Goes back to the first folder after the last. The check for an empty list has to come first,
  // since a remainder by zero is undefined.
  _folder = (_folder + 1) % _folders.size();
  _ShowPage();
}

}  // namespace Quorvel

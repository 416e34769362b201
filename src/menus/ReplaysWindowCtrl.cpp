#include "menus/ReplaysWindowCtrl.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"

namespace Quorvel {

engine::Ref<ReplaysWindowCtrl> ReplaysWindowCtrl::instance;

void ReplayRowCtrl::OnClickThis() {
  if (ReplaysWindowCtrl::instance) ReplaysWindowCtrl::instance->Watch(index);
}

std::string ReplaysWindowCtrl::RowText(const ReplayShelf::Flight& flight) {
  char line[160];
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
    _flights.clear();
  }
  _page = 0;
  _ShowPage();
}

void ReplaysWindowCtrl::_ShowPage() {
  const int perPage = std::max(1, static_cast<int>(Rows.size()));
  const int pages = std::max(1, (static_cast<int>(_flights.size()) + perPage - 1) / perPage);
  _page = std::clamp(_page, 0, pages - 1);
  for (int i = 0; i < static_cast<int>(Rows.size()); ++i) {
    ReplayRowCtrl* row = Rows[static_cast<size_t>(i)].get();
    if (!row) continue;
    const size_t at = static_cast<size_t>(_page * perPage + i);
    row->gameObject()->SetActive(at < _flights.size());
    if (at < _flights.size() && row->Text) row->Text->text = RowText(_flights[at]);
  }
  if (EmptyText) EmptyText->gameObject()->SetActive(_flights.empty());
  if (PageText) PageText->text = _flights.empty() ? "" : "PAGE " + std::to_string(_page + 1) + " OF " + std::to_string(pages);
  if (PreviousButton) PreviousButton->SetActive(_page > 0);
  if (NextButton) NextButton->SetActive(_page + 1 < pages);
}

void ReplaysWindowCtrl::OnClickPreviousButton() {
  --_page;
  _ShowPage();
}

void ReplaysWindowCtrl::OnClickNextButton() {
  ++_page;
  _ShowPage();
}

void ReplaysWindowCtrl::Watch(int row) {
  const size_t at = static_cast<size_t>(_page * static_cast<int>(Rows.size()) + row);
  if (row < 0 || at >= _flights.size()) return;
  ReplayShelf::RequestWatch((ReplayShelf::Folder() / _flights[at].file).string());
}

}  // namespace Quorvel

/*
 * Takes an address, typed or picked from the recent ones, and asks NetLobby to join it. The
 * field's submit, the join button and PickRecent all lead to Join, which parses the text before it
 * requests anything. _joining marks a request under way: Update looks for a failure and Close
 * cancels only while it is set.
 */
#include "menus/JoinGameWindowCtrl.h"

#include <cctype>

#include "foundation/LocalStore.h"
#include "foundation/NetLobby.h"

namespace Quorvel {

engine::Ref<JoinGameWindowCtrl> JoinGameWindowCtrl::instance;

namespace {
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

void JoinGameWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  instance = engine::Ref<JoinGameWindowCtrl>(this);
  ClosableWindowCtrl::Init(options);
  _joining = false;
  _recent = LocalStore::instance ? NetLobby::RecentAddresses(*LocalStore::instance) : std::vector<std::string>{};
  // With 2 recent addresses, buttons 0 and 1 show and the rest are hidden.
  for (size_t i = 0; i < RecentButtons.size(); ++i)
    if (RecentButtons[i]) RecentButtons[i]->SetActive(i < _recent.size());
  for (size_t i = 0; i < RecentTexts.size() && i < _recent.size(); ++i)
    if (RecentTexts[i]) RecentTexts[i]->text = _recent[i];
  if (AddressField) {
    // Init can run again on the same window; without the clear, one submit would call Join once
    // per Init.
    AddressField->onSubmit.Clear();
    AddressField->onSubmit.Add([this](const std::string& text) { Join(text); });
  }
  _Say("");
}

void JoinGameWindowCtrl::_Say(const std::string& text) {
  if (StatusText) StatusText->text = text;
}

void JoinGameWindowCtrl::OnClickJoinButton() {
  if (AddressField) Join(AddressField->text());
}

void JoinGameWindowCtrl::PickRecent(int row) {
  // A negative row must be refused here, as the cast to size_t below would turn it into a huge
  // index.
  if (row < 0 || row >= static_cast<int>(_recent.size())) return;
  if (AddressField) AddressField->set_text(_recent[static_cast<size_t>(row)]);
  Join(_recent[static_cast<size_t>(row)]);
}

void JoinGameWindowCtrl::Join(const std::string& text) {
  std::string host, error;
  int port = 0;
  if (!NetLobby::ParseAddress(text, host, port, error)) {
    _Say(error);
    return;
  }
  NetLobby::RequestJoin(host, port);
  _joining = true;
  _Say("JOINING " + Upper(host) + ":" + std::to_string(port));
}

void JoinGameWindowCtrl::Update() {
  if (!_joining) return;
  const NetLobby::Status& status = NetLobby::CurrentStatus();
  if (status.phase == NetLobby::Status::Phase::Failed) {
    // Dropping the flag writes the failure once and leaves Close nothing to cancel.
    _joining = false;
    _Say(Upper(status.message));
  }
}

void JoinGameWindowCtrl::Close() {
  if (_joining) NetLobby::Cancel();
  _joining = false;
  ClosableWindowCtrl::Close();
}

}  // namespace Quorvel

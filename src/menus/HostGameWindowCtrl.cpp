/*
 * Drives the hosting side of a two-player game through NetLobby. Init and OnClickModeButton both
 * end in _Listen, which resets the texts and sends the request; Update then polls the shared
 * status and turns its phase into text. Close withdraws the request before the window goes.
 */
#include "menus/HostGameWindowCtrl.h"

#include <cctype>

#include "foundation/LocalStore.h"
#include "foundation/NetLobby.h"

namespace Quorvel {

engine::Ref<HostGameWindowCtrl> HostGameWindowCtrl::instance;

namespace {
std::string Upper(std::string s) {
  // toupper is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

void HostGameWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  instance = engine::Ref<HostGameWindowCtrl>(this);
  ClosableWindowCtrl::Init(options);
  _mode = "coop";
  _port = LocalStore::instance ? NetLobby::HostPort(*LocalStore::instance) : NetLobby::kDefaultPort;
  if (PortText) PortText->text = "PORT " + std::to_string(_port);
  _Listen();
}

void HostGameWindowCtrl::_Listen() {
  const bool versus = _mode == "versus";
  if (ModeText) ModeText->text = versus ? "VERSUS" : "CO-OP";
  // As TWO PLAYERS says of each mode.
  if (ModeHint) ModeHint->text = versus ? "ONE AGAINST THE OTHER OVER THE ARENA" : "THE NEXT MISSION: TWO AIRPLANES, ONE RUNWAY";
  if (StatusText) StatusText->text = "";
  if (AddressesText) AddressesText->text = "";
  // The request carries the mode, so a change of mode has to send it again on the same port.
  NetLobby::RequestHost(_mode, _port);
}

void HostGameWindowCtrl::OnClickModeButton() {
  _mode = _mode == "coop" ? "versus" : "coop";
  _Listen();
}

void HostGameWindowCtrl::Update() {
  const NetLobby::Status& status = NetLobby::CurrentStatus();
  using Phase = NetLobby::Status::Phase;
  // Both start empty, so a phase other than Waiting or Failed blanks the two texts.
  std::string says, addresses;
  if (status.phase == Phase::Waiting) {
    says = "WAITING FOR THE OTHER PLAYER";
    // The gap goes in only once something is there, so the line never starts with spaces.
    for (const std::string& a : status.addresses) addresses += (addresses.empty() ? "" : "   ") + a;
    if (addresses.empty()) addresses = "NONE FOUND";
  } else if (status.phase == Phase::Failed) {
    says = Upper(status.message);
  }
  if (StatusText && StatusText->text != says) StatusText->text = says;
  if (AddressesText && AddressesText->text != addresses) AddressesText->text = addresses;
}

void HostGameWindowCtrl::Close() {
  NetLobby::Cancel();
  ClosableWindowCtrl::Close();
}

}  // namespace Quorvel

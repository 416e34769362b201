#pragma once
// HOST GAME: listens for the other player from the moment it opens, with the mode chosen here
// (CO-OP or VERSUS; turning it listens again), and shows the port, this machine's IPv4 addresses
// and how the wait goes. The main loop owns the socket (NetLobby); BACK, Escape and pad B close
// it. Once the other game is there the session starts again as the match.
#include <string>

#include "engine/ui/Text.h"
#include "ui/ClosableWindowCtrl.h"

namespace Quorvel {

class HostGameWindowCtrl : public ClosableWindowCtrl {
 public:
  static engine::Ref<HostGameWindowCtrl> instance;

  engine::Ref<engine::ui::Text> ModeText, ModeHint, PortText, AddressesText, StatusText;

  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  void Update() override;
  void Close() override;
  bool HasBackWay() const override { return true; }
  void OnClickModeButton();
  // "coop" or "versus".
  const std::string& mode() const { return _mode; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
    f.Add("ModeText", &HostGameWindowCtrl::ModeText)
        .Add("ModeHint", &HostGameWindowCtrl::ModeHint)
        .Add("PortText", &HostGameWindowCtrl::PortText)
        .Add("AddressesText", &HostGameWindowCtrl::AddressesText)
        .Add("StatusText", &HostGameWindowCtrl::StatusText);
  }

 private:
  void _Listen();
  std::string _mode = "coop";
  int _port = 0;
};

}  // namespace Quorvel

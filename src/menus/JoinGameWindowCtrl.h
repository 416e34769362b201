#pragma once
// JOIN GAME: HOST:PORT typed into a text field (or one of the last five joined, picked by click or
// keys), checked strictly before anything is asked of the network; JOIN (or Enter in the field)
// asks the main loop to connect (NetLobby). A refused or timed-out join says why here and the
// window stays; a done handshake starts the session again as the host's match.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/ClosableWindowCtrl.h"

namespace Quorvel {

class JoinGameWindowCtrl : public ClosableWindowCtrl {
 public:
  static engine::Ref<JoinGameWindowCtrl> instance;
  static constexpr int kRecent = 5;

  engine::Ref<engine::ui::InputField> AddressField;
  std::vector<engine::Ref<engine::GameObject>> RecentButtons;
  std::vector<engine::Ref<engine::ui::Text>> RecentTexts;
  engine::Ref<engine::ui::Text> StatusText;

  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  void Update() override;
  void Close() override;
  bool HasBackWay() const override { return true; }
  void OnClickJoinButton();
  // Joins the address of that row.
  void PickRecent(int row);
  // Checks the text and, when it is an address, asks to join it.
  void Join(const std::string& text);
  const std::vector<std::string>& recent() const { return _recent; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
    f.Add("AddressField", &JoinGameWindowCtrl::AddressField)
        .Add("RecentButtons", &JoinGameWindowCtrl::RecentButtons)
        .Add("RecentTexts", &JoinGameWindowCtrl::RecentTexts)
        .Add("StatusText", &JoinGameWindowCtrl::StatusText);
  }

 private:
  void _Say(const std::string& text);
  std::vector<std::string> _recent;
  bool _joining = false;
};

}  // namespace Quorvel

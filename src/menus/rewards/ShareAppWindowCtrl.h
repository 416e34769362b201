#pragma once
// Asks the player to share the game and pays "SHARE_APP_REWARD" once the share is over: on a
// phone when the game has the focus back from the share sheet, on the desktop (the message and
// the link go to the clipboard) at once.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/serial/Field.h"
#include "engine/core/Routine.h"
#include "menus/rewards/RewardWindowCtrl.h"

namespace Quorvel {

class ShareAppWindowCtrl : public RewardWindowCtrl {
 public:
  static constexpr const char* kSubject = "Best War Plane Game!";
  static constexpr const char* kChooserTitle = "Share your high score";
  // Shown over the game when the desktop put the message on the clipboard (without a store link
  // in the build, the message alone).
  static constexpr const char* kCopiedMessage = "MESSAGE AND LINK COPIED TO THE CLIPBOARD";
  static constexpr const char* kCopiedMessageWithoutLink = "MESSAGE COPIED TO THE CLIPBOARD";
  static constexpr float kCopiedMessageTime = 2.5f;

  // The shared text: the invitation and the game's store link.
  static std::string ShareMessage();

  void Awake() override;
  void OnDestroy() override;
  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  void OnClickShareButton();
  // Leaves the window. During a share (the player is back in the game) the share ends first and
  // pays, so that the reward is never lost to the stored flag.
  void OnClickCloseButton();
  void OnClickBackButton() override;

  bool isProcessing() const { return _isProcessing; }
  bool isFocus() const { return _isFocus; }

 private:
  engine::Routine _Share();
  void _FinishShare();

  bool _isProcessing = false;
  bool _isFocus = false;
  bool _isDone = false;  // paid: the window is on its way out
  engine::ListenerId _focusListener = 0;
};

}  // namespace Quorvel

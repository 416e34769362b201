#pragma once
// Sharing a text with other applications. A phone opens its share sheet and the game waits until it
// has the input focus back; the desktop has no share sheet and puts the text on the clipboard
// instead, which is finished at once.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ShareRequest {
  std::string subject;
  std::string title;  // of the share sheet
  std::string text;
};

enum class ShareResult {
  Copied,         // the text is on the clipboard; nothing to wait for
  ChooserOpened,  // a share sheet is up; the application gets the focus back when it closes
  Failed,         // nothing was shared (logged)
};

class ShareBackend {
 public:
  virtual ~ShareBackend() = default;
  virtual ShareResult ShareText(const ShareRequest& request) = 0;
};

// The desktop form: the text goes to the clipboard.
class ClipboardShareBackend final : public ShareBackend {
 public:
  ShareResult ShareText(const ShareRequest& request) override;
};

// Tests: the requests in memory and the result they are given.
class ScriptedShareBackend final : public ShareBackend {
 public:
  ShareResult ShareText(const ShareRequest& request) override {
    requests.push_back(request);
    return result;
  }
  ShareResult result = ShareResult::ChooserOpened;
  std::vector<ShareRequest> requests;
};

// The installed back end (the clipboard one unless another was installed; nullptr restores it).
ShareBackend& Share();
void InstallShareBackend(std::unique_ptr<ShareBackend> backend);

}  // namespace engine

/*
 * Turns the outcome of a clipboard write into a share result and owns the process's share back
 * end.
 */
#include "engine/platform/Share.h"

#include "engine/platform/Clipboard.h"

namespace engine {

ShareResult ClipboardShareBackend::ShareText(const ShareRequest& request) {
  return SetClipboardText(request.text) ? ShareResult::Copied : ShareResult::Failed;
}

namespace {
std::unique_ptr<ShareBackend>& ProcessShare() {
  static std::unique_ptr<ShareBackend> backend;
  return backend;
}
}  // namespace

ShareBackend& Share() {
  auto& backend = ProcessShare();
  // The slot is empty at the start and after nullptr was installed; either way the clipboard back
  // end is made here.
  if (!backend) backend = std::make_unique<ClipboardShareBackend>();
  return *backend;
}

void InstallShareBackend(std::unique_ptr<ShareBackend> backend) { ProcessShare() = std::move(backend); }

}  // namespace engine

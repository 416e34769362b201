// notifications.json in the data folder: any file is read, or moved aside with an error line; what
// was read is written back.
#include <chrono>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/LocalNotifications.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const auto file = fuzz::WriteInput(fuzz::FreshFolder("notifications") / "notifications.json", data, size);
  const auto now = std::chrono::system_clock::from_time_t(1'700'000'000);
  engine::DesktopNotificationBackend service(file, [now] { return now; });
  service.Restart();
  service.Cancel(0);
  return 0;
}

#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/Data.h"
#include "engine/core/Component.h"
#include "engine/serial/Field.h"
#include "services/LocalNotificationFields.h"

namespace Quorvel {

// Schedules the reminders once, just before the first frame, and reports the one that brought
// the player back. Bookkeeping per record under "ln_" + id: the service's id while scheduled, -2
// once delivered or cancelled (only lapse reminders come back from -2).
class LocalNotificationController : public engine::Component {
 public:
  static constexpr const char* kChannelId = "notification_channel";
  static constexpr const char* kSmallIcon = "notif_icon_small";
  static constexpr const char* kLargeIcon = "notif_icon_large";
  static constexpr int kDone = -2;
  // Local device time; tests replace it.
  static std::function<std::chrono::system_clock::time_point()> deviceClock;

  std::vector<Data::LocalNotificationData> notifications;

  void Start() override;

  int RegisterNotification(const std::string& title, const std::string& message,
                           std::chrono::system_clock::time_point fireTime);
  void RegisterNotification(int key, int notificationId);
  // Record id -> stored value, for every record whose value is not -1.
  std::map<int, int> GetRegisteredNotifications() const;
  void UnRegisterNotification(int notificationId);
  bool IsNotificationRegistered(int notificationId) const;

  // A dated reminder's fire time: hour and minute from `time` (19.30 is 19:30) on the day `day`
  // days after `now`'s local date; nothing when the hour or minute is out of range.
  static std::optional<std::chrono::system_clock::time_point> DatedFireTime(std::chrono::system_clock::time_point now,
                                                                            float time, int day);

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("notifications", &LocalNotificationController::notifications);
  }

 private:
  const Data::LocalNotificationData* _GetLocalNotificationItem(int itemId) const;
  int Stored(int itemId) const;
};

}  // namespace Quorvel

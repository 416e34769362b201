/*
 * Schedules the reminders in the notification list at start-up and remembers in the local store
 * what became of them. The stored value per record is either the service's id, the done mark or
 * absent. Start first reads these values, reports a click that opened the game, clears what was
 * delivered or is no longer wanted, and then schedules what is left. That order matters, because
 * the clean-up overwrites the ids that a click is matched against.
 */
#include "services/LocalNotificationController.h"

#include <cmath>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/platform/LocalNotifications.h"
#include "foundation/LocalStore.h"
#include "services/AnalyticsController.h"

namespace Quorvel {

using Clock = std::chrono::system_clock;

// Held as a replaceable function, so the time that Start works from can be substituted.
std::function<Clock::time_point()> LocalNotificationController::deviceClock = [] { return Clock::now(); };

namespace {
// Serves as the store's default, so a missing key and a missing store read the same.
constexpr int kAbsent = -1;
}  // namespace

int LocalNotificationController::Stored(int itemId) const {
  return LocalStore::instance ? LocalStore::instance->GetDataInt(StoreKeys::LocalNotification(itemId), kAbsent)
                              : kAbsent;
}

int LocalNotificationController::RegisterNotification(const std::string& title, const std::string& message,
                                                      Clock::time_point fireTime) {
  engine::LocalNotification n;
  n.title = title;
  n.text = message;
  n.smallIcon = kSmallIcon;
  n.largeIcon = kLargeIcon;
  n.channel = kChannelId;
  n.fireTime = fireTime;
  return engine::Notifications().Schedule(n);
}

// Unlike the overload above, this one only writes to the store. Mind the order: key is the value
// to keep, and notificationId is the record's item id, not the service's.
void LocalNotificationController::RegisterNotification(int key, int notificationId) {
  if (LocalStore::instance) LocalStore::instance->SetData(StoreKeys::LocalNotification(notificationId), key);
}

std::map<int, int> LocalNotificationController::GetRegisteredNotifications() const {
  std::map<int, int> registered;
  for (const auto& record : notifications) {
    const int value = Stored(record.itemId);
    // Done marks pass this test too, so the map is not limited to ids the service gave out.
    if (value != kAbsent) registered.emplace(record.itemId, value);
  }
  return registered;
}

// Only marks the record as done; a notification still held by the service has to be cancelled
// separately.
void LocalNotificationController::UnRegisterNotification(int notificationId) { RegisterNotification(kDone, notificationId); }

bool LocalNotificationController::IsNotificationRegistered(int notificationId) const { return Stored(notificationId) >= 0; }

const Data::LocalNotificationData* LocalNotificationController::_GetLocalNotificationItem(int itemId) const {
  for (const auto& record : notifications)
    if (record.itemId == itemId) return &record;
  return nullptr;
}

// Reads time as hour.minute and not as a fraction of an hour: 18.30 means half past six in the
// evening. A value such as 19.75 has minute 75 and gives no time.
std::optional<Clock::time_point> LocalNotificationController::DatedFireTime(Clock::time_point now, float time, int day) {
  const double hour = std::floor(static_cast<double>(time));
  // Halves go to the even neighbour (the default rounding mode).
  const double minute = std::nearbyint((static_cast<double>(time) - hour) * 100.0);
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
  const std::time_t t = Clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  local.tm_hour = static_cast<int>(hour);
  local.tm_min = static_cast<int>(minute);
  local.tm_sec = 0;
  // May run past the end of the month; mktime carries it over, so January 31 plus 1 becomes
  // February 1.
  local.tm_mday += day;
  local.tm_isdst = -1;  // the clock change, if any, of the target day
  return Clock::from_time_t(std::mktime(&local));
}

void LocalNotificationController::Start() {
  // Without the store nothing could be kept, and every start would post every reminder again.
  if (!LocalStore::instance) return;
  engine::NotificationBackend& service = engine::Notifications();
  // A snapshot, so the clean-up can change the store while the loop goes through the map.
  const std::map<int, int> registered = GetRegisteredNotifications();

  if (auto intent = service.LastNotificationIntent()) {
    engine::Log::Debug("from notif click: " + engine::ToText(intent->notification));
    for (const auto& [recordId, serviceId] : registered) {
      if (serviceId != intent->id) continue;
      const Data::LocalNotificationData* record = _GetLocalNotificationItem(recordId);
      if (record && AnalyticsController::instance) AnalyticsController::instance->Track(record->analyticsEventName);
      break;
    }
  }

  engine::NotificationChannel channel;
  channel.id = kChannelId;
  channel.name = "Local Notification";
  channel.description = "Generic notifications";
  channel.importance = engine::NotificationChannel::Importance::High;
  // Comes before the scheduling below, which names this channel in its notifications.
  service.RegisterChannel(channel);

  for (const auto& [recordId, serviceId] : registered) {
    const Data::LocalNotificationData* record = _GetLocalNotificationItem(recordId);
    const engine::NotificationStatus status = service.CheckStatus(serviceId);
    // A lapse reminder still pending means the player came back in time. It is withdrawn so that
    // its wait can be counted afresh from this start.
    if (record && record->isLapseNotification && status == engine::NotificationStatus::Scheduled) {
      service.Cancel(serviceId);
      UnRegisterNotification(recordId);
    }
    if (status == engine::NotificationStatus::Delivered) {
      service.Cancel(serviceId);  // off the tray
      UnRegisterNotification(recordId);
    }
  }

  const Clock::time_point now = deviceClock();
  for (const auto& record : notifications) {
    if (IsNotificationRegistered(record.itemId)) continue;
    const int stored = Stored(record.itemId);
    Clock::time_point fireTime;
    // For the two relative kinds time is in minutes, fractions included: 90 means an hour and a
    // half from now.
    const auto minutes = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::ratio<60>>(record.time));
    if (record.isLapseNotification) {
      fireTime = now + minutes;
    } else if (record.isTimeFromInstall) {
      // Once done, a reminder of this kind is not posted again, unlike a lapse reminder.
      if (stored <= kDone) continue;
      fireTime = now + minutes;
    } else {
      if (stored < kAbsent) continue;
      auto dated = DatedFireTime(now, record.time, record.day);
      if (!dated) {
        engine::Log::Error("LocalNotificationController: reminder " + std::to_string(record.itemId) + " (\"" +
                           record.name + "\"): time " + std::to_string(record.time) +
                           " is not a clock time (hour 0-23, minute 00-59); it is not scheduled");
        // Nothing is stored for a bad time, so the error is logged again at the next start, and
        // the other records still get their turn.
        continue;
      }
      fireTime = *dated;
    }
    const int serviceId = RegisterNotification(record.name, record.description, fireTime);
    if (serviceId >= 0) engine::Log::Debug("local notification registered: " + record.analyticsEventName);
    // Stored even when the id is negative. A result of -1 reads back as absent, like a reminder
    // that was not scheduled before.
    RegisterNotification(serviceId, record.itemId);
  }
}

}  // namespace Quorvel

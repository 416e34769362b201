#pragma once
// Local-notification back ends: reminders posted for a time, cancelled, and the one the player
// opened the game from.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

using WallClock = std::chrono::system_clock;

struct NotificationChannel {
  std::string id, name, description;
  enum class Importance { Low, Default, High } importance = Importance::Default;
  std::string group;
  bool canShowBadge = false, enableLights = false, enableVibration = false, canBypassDnd = false;
};

struct LocalNotification {
  std::string title, text;
  std::string smallIcon, largeIcon;
  std::string channel;
  WallClock::time_point fireTime;
};

enum class NotificationStatus { Unknown, Scheduled, Delivered };

struct NotificationIntent {
  int id = -1;
  LocalNotification notification;
};

// A one-line description for the log.
std::string ToText(const LocalNotification& notification);

class NotificationBackend {
 public:
  virtual ~NotificationBackend() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // The id given to the notification (0 or more), negative when it could not be posted.
  virtual int Schedule(const LocalNotification& notification) = 0;
  virtual NotificationStatus CheckStatus(int id) const = 0;
  // Removes it whether scheduled or delivered.
  virtual void Cancel(int id) = 0;
  // The notification that brought the player into this run of the game, if any.
  virtual std::optional<NotificationIntent> LastNotificationIntent() const = 0;
};

// The desktop back end. Notifications are kept in a small JSON file (or only in memory when no
// file is given); one whose time has passed counts as delivered, and at the next start the most
// recent of those is reported as the one the player came back for.
class DesktopNotificationBackend final : public NotificationBackend {
 public:
  // Reads the file when it exists. A file that cannot be read is moved aside (the error names
  // both paths) and the back end starts empty.
  explicit DesktopNotificationBackend(std::filesystem::path file = {},
                                      std::function<WallClock::time_point()> clock = {});

  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const LocalNotification& notification) override;
  NotificationStatus CheckStatus(int id) const override;
  void Cancel(int id) override;
  std::optional<NotificationIntent> LastNotificationIntent() const override;

  // A new start of the game: the notifications due by now decide the next "opened from".
  void Restart();

  struct Entry {
    int id;
    LocalNotification notification;
  };
  const std::vector<Entry>& entries() const { return entries_; }
  const std::vector<NotificationChannel>& channels() const { return channels_; }

 private:
  WallClock::time_point Now() const;
  void Load();
  void Save() const;

  std::filesystem::path file_;
  std::function<WallClock::time_point()> clock_;
  std::vector<Entry> entries_;
  std::vector<NotificationChannel> channels_;
  int nextId_ = 0;
  std::optional<NotificationIntent> openedFrom_;
};

// The process's back end: the desktop one over "notifications.json" in the data folder unless
// another is installed.
NotificationBackend& Notifications();
void InstallNotificationBackend(std::unique_ptr<NotificationBackend> backend);

}  // namespace engine

/*
 * Keeps scheduled notifications and their channels in memory and mirrors them to a JSON file,
 * without showing anything on screen. Construction loads the file and then works out which overdue
 * notification counts as the one the player came back for. Registering, scheduling and cancelling
 * change the lists first and then rewrite the whole file, so memory leads and a failed write loses
 * nothing from the running game. Delivery is not an event: it is decided by comparing fire times
 * with the clock whenever someone asks. An empty path turns saving off.
 */
#include "engine/platform/LocalNotifications.h"

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Files.h"
#include "engine/platform/KeyValueStore.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ToText(const LocalNotification& n) {
  const std::time_t t = WallClock::to_time_t(n.fireTime);
  std::tm local{};
  localtime_r(&t, &local);
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
  return "\"" + n.title + "\" (" + n.text + ") at " + when + " on " + n.channel;
}

DesktopNotificationBackend::DesktopNotificationBackend(fs::path file, std::function<WallClock::time_point()> clock)
    : file_(std::move(file)), clock_(std::move(clock)) {
  // Load has to come first, because Restart picks from the loaded entries.
  Load();
  Restart();
}

// An installed clock replaces the system one for every due-time comparison here, so tests can move
// time forward without waiting.
WallClock::time_point DesktopNotificationBackend::Now() const { return clock_ ? clock_() : WallClock::now(); }

void DesktopNotificationBackend::Restart() {
  // Cleared first, so a restart with nothing due does not keep reporting the previous run's
  // notification.
  openedFrom_.reset();
  const auto now = Now();
  for (const Entry& e : entries_) {
    if (e.notification.fireTime > now) continue;
    // The latest fire time wins, and on a tie the entry further down the list. With fire times 10,
    // 30, 30 and 50 and the clock at 40, the second 30 is chosen.
    if (!openedFrom_ || e.notification.fireTime >= openedFrom_->notification.fireTime)
      openedFrom_ = NotificationIntent{e.id, e.notification};
  }
  if (openedFrom_) Log::Info("notification due while away: " + ToText(openedFrom_->notification));
}

void DesktopNotificationBackend::RegisterChannel(const NotificationChannel& channel) {
  // One entry per channel id: registering an id again replaces its settings and moves it to the
  // end of the list.
  std::erase_if(channels_, [&](const NotificationChannel& c) { return c.id == channel.id; });
  channels_.push_back(channel);
  Save();
}

int DesktopNotificationBackend::Schedule(const LocalNotification& notification) {
  // Ids count up from 0 and the counter is saved with the entries, so an id is not handed out
  // again after a cancel or a restart. If 0 and 1 exist and 1 is cancelled, the next is still 2.
  const int id = nextId_++;
  entries_.push_back({id, notification});
  Save();
  return id;
}

NotificationStatus DesktopNotificationBackend::CheckStatus(int id) const {
  for (const Entry& e : entries_)
    if (e.id == id) return e.notification.fireTime <= Now() ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
  return NotificationStatus::Unknown;
}

void DesktopNotificationBackend::Cancel(int id) {
  // The file is rewritten only if an entry was removed; an unknown id changes nothing.
  if (std::erase_if(entries_, [id](const Entry& e) { return e.id == id; })) Save();
}

// A copy taken by Restart: cancelling that notification does not clear it, and one that falls due
// during this run does not appear until the next Restart.
std::optional<NotificationIntent> DesktopNotificationBackend::LastNotificationIntent() const { return openedFrom_; }

namespace {
// Throws with the place in the document when a value is missing or of the wrong type.
struct Reader {
  const json& node;
  std::string where;
  const json& At(const char* key, bool (json::*is)() const, const char* what) const {
    // The end check must precede the type check, since the iterator cannot be dereferenced when
    // the key is absent. The returned reference points into the parsed document and is valid only
    // while that lives.
    auto it = node.find(key);
    if (it == node.end() || !((*it).*is)()) throw std::runtime_error(where + key + ": expected " + what);
    return *it;
  }
  std::string Text(const char* key) const { return At(key, &json::is_string, "a text").get<std::string>(); }
  long long Int(const char* key) const { return At(key, &json::is_number_integer, "a whole number").get<long long>(); }
  bool Flag(const char* key) const { return At(key, &json::is_boolean, "true or false").get<bool>(); }
};
}  // namespace

void DesktopNotificationBackend::Load() {
  std::error_code ec;
  if (file_.empty() || !fs::exists(file_, ec)) return;
  std::string text, error;
  // Filled beside the members and moved in only after the whole document has passed, so an error
  // halfway leaves no partial list behind.
  std::vector<Entry> entries;
  std::vector<NotificationChannel> channels;
  int nextId = 0;
  bool ok = ReadWholeFile(file_.string(), text, error);
  if (ok) {
    try {
      const json doc = json::parse(text);
      if (!doc.is_object()) throw std::runtime_error("expected an object at the top");
      nextId = static_cast<int>(Reader{doc, ""}.Int("nextId"));
      const json& list = Reader{doc, ""}.At("notifications", &json::is_array, "a list");
      for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = "notifications[" + std::to_string(i) + "].";
        // Drops the trailing dot meant for field names: "notifications[2]." becomes
        // "notifications[2]: expected an object".
        if (!list[i].is_object()) throw std::runtime_error(where.substr(0, where.size() - 1) + ": expected an object");
        Reader r{list[i], where};
        Entry e{static_cast<int>(r.Int("id")),
                {r.Text("title"), r.Text("text"), r.Text("smallIcon"), r.Text("largeIcon"), r.Text("channel"),
                 WallClock::from_time_t(static_cast<std::time_t>(r.Int("fireTime")))}};
        // Keeps new ids unique: with nextId 3, only 0, 1 and 2 are accepted, so the next Schedule
        // cannot repeat a loaded id.
        if (e.id < 0 || e.id >= nextId) throw std::runtime_error(where + "id: below 0 or not below nextId");
        entries.push_back(std::move(e));
      }
      const json& chans = Reader{doc, ""}.At("channels", &json::is_array, "a list");
      for (size_t i = 0; i < chans.size(); ++i) {
        const std::string where = "channels[" + std::to_string(i) + "].";
        if (!chans[i].is_object()) throw std::runtime_error(where.substr(0, where.size() - 1) + ": expected an object");
        Reader r{chans[i], where};
        NotificationChannel c;
        c.id = r.Text("id");
        c.name = r.Text("name");
        c.description = r.Text("description");
        const long long importance = r.Int("importance");
        // Checked before the cast, so the enum holds only Low (0), Default (1) or High (2).
        if (importance < 0 || importance > 2) throw std::runtime_error(where + "importance: expected 0, 1 or 2");
        c.importance = static_cast<NotificationChannel::Importance>(importance);
        c.group = r.Text("group");
        c.canShowBadge = r.Flag("canShowBadge");
        c.enableLights = r.Flag("enableLights");
        c.enableVibration = r.Flag("enableVibration");
        c.canBypassDnd = r.Flag("canBypassDnd");
        channels.push_back(std::move(c));
      }
    } catch (const std::exception& e) {
      ok = false;
      error = file_.string() + ": " + e.what();
    }
  }
  if (ok) {
    entries_ = std::move(entries);
    channels_ = std::move(channels);
    nextId_ = nextId;
    return;
  }
  // Moved away before anything is saved, because the next Save would otherwise replace the
  // unreadable file.
  const fs::path aside = AsideName(file_);
  fs::rename(file_, aside, ec);
  if (ec) {
    Log::Error(error + "; it could not be moved to " + aside.string() + " (" + ec.message() +
               ") and no notification is written to it");
    // With no path, Save returns early: the file stays untouched and this run keeps its
    // notifications in memory only.
    file_.clear();
    return;
  }
  Log::Error(error + "; it was moved to " + aside.string() + " and the notifications start empty");
}

void DesktopNotificationBackend::Save() const {
  if (file_.empty()) return;
  json doc = {{"nextId", nextId_}, {"notifications", json::array()}, {"channels", json::array()}};
  for (const Entry& e : entries_) {
    const LocalNotification& n = e.notification;
    // Load requires all of these keys with these types, so a field added or renamed here must
    // change there too. Fire times are stored in whole seconds.
    doc["notifications"].push_back({{"id", e.id},
                                    {"title", n.title},
                                    {"text", n.text},
                                    {"smallIcon", n.smallIcon},
                                    {"largeIcon", n.largeIcon},
                                    {"channel", n.channel},
                                    {"fireTime", static_cast<long long>(WallClock::to_time_t(n.fireTime))}});
  }
  for (const NotificationChannel& c : channels_) {
    doc["channels"].push_back({{"id", c.id},
                               {"name", c.name},
                               {"description", c.description},
                               {"importance", static_cast<int>(c.importance)},
                               {"group", c.group},
                               {"canShowBadge", c.canShowBadge},
                               {"enableLights", c.enableLights},
                               {"enableVibration", c.enableVibration},
                               {"canBypassDnd", c.canBypassDnd}});
  }
  // Written beside and renamed over, so a crash mid-write never leaves half a file.
  std::error_code ec;
  // The error code is not examined here; if the folder is missing, opening the temporary file
  // fails and is reported below.
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
  fs::path temp = file_;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << doc.dump(1) << '\n';
    // What is still buffered meets a full disk only when the file is closed.
    out.close();
    if (!out) {
      Log::Error(file_.string() + ": cannot be written (" + temp.string() + " failed); the file is left as it was");
      fs::remove(temp, ec);
      return;
    }
  }
  fs::rename(temp, file_, ec);
  if (ec) Log::Error(file_.string() + ": cannot be written (" + ec.message() + ")");
}

namespace {
std::unique_ptr<NotificationBackend>& ProcessNotifications() {
  // Empty until first use. Installing null empties it again, and the next Notifications call
  // builds the desktop back end anew.
  static std::unique_ptr<NotificationBackend> backend;
  return backend;
}
}  // namespace

NotificationBackend& Notifications() {
  auto& backend = ProcessNotifications();
  if (!backend) backend = std::make_unique<DesktopNotificationBackend>(DataFolder() / "notifications.json");
  return *backend;
}

void InstallNotificationBackend(std::unique_ptr<NotificationBackend> backend) {
  // Destroys the previous back end, so references obtained earlier from Notifications are no
  // longer valid.
  ProcessNotifications() = std::move(backend);
}

}  // namespace engine

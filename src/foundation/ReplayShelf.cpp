/*
 * Keeps a folder of recordings in step with a JSON index that runs oldest first. A caller takes an
 * id and file name from NextFlight, writes the recording itself, then calls Add, which rereads the
 * index, appends the flight, lets Kept choose, deletes the files that lost and writes the index
 * anew. List reads the same index and reverses it. Export copies a recording out under a generated
 * name, unless the replaying flag is set.
 */
#include "foundation/ReplayShelf.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/serial/JsonText.h"

namespace Quorvel::ReplayShelf {

namespace fs = std::filesystem;
using engine::Json;

namespace {
fs::path IndexFile() { return Folder() / "index.json"; }

// Fills the list in file order. A missing index succeeds with an empty list, while one that cannot
// be read or parsed, or has no "flights" array, fails with a message. Single bad entries are
// skipped without an error.
bool ReadIndex(std::vector<Flight>& oldestFirst, std::string& error) {
  oldestFirst.clear();
  std::error_code ec;
  if (!fs::exists(IndexFile(), ec)) return true;
  std::string text;
  Json doc;
  if (!engine::ReadWholeFile(IndexFile().string(), text, error) ||
      !engine::ParseJson(text, IndexFile().string(), doc, error))
    return false;
  if (!doc.is_object() || !doc.contains("flights") || !doc["flights"].is_array()) {
    error = IndexFile().string() + ": expected {\"flights\": [...]}";
    return false;
  }
  for (const Json& f : doc["flights"]) {
    if (!f.is_object() || !f.contains("file") || !f["file"].is_string()) continue;
    Flight flight;
    flight.file = f["file"].get<std::string>();
    // Only a plain name in the folder: the index cannot point anywhere else.
    if (flight.file.empty() || flight.file != fs::path(flight.file).filename().string() || flight.file[0] == '.') continue;
    // An entry of the wrong shape is left out (the index is the player's file, not ours alone).
    auto integer = [&f](const char* key, auto& out) {
      // An absent key passes and leaves the field's default, so an entry needs only "file". A
      // present key must be a JSON integer: 3.0 or "3" rejects the entry.
      if (!f.contains(key)) return true;
      if (!f[key].is_number_integer()) return false;
      out = f[key].get<std::decay_t<decltype(out)>>();
      return true;
    };
    const bool shaped = integer("id", flight.id) && integer("mission", flight.mission) && integer("kills", flight.kills) &&
                        integer("start", flight.startFrame) && integer("bytes", flight.bytes) &&
                        (!f.contains("victory") || f["victory"].is_boolean()) &&
                        (!f.contains("seconds") || f["seconds"].is_number()) &&
                        (!f.contains("date") || f["date"].is_string());
    if (!shaped) continue;
    // The shape check has to come first: value() falls back only for an absent key and throws on
    // one of the wrong type.
    flight.victory = f.value("victory", false);
    flight.seconds = f.value("seconds", 0.0);
    flight.date = f.value("date", std::string());
    oldestFirst.push_back(flight);
  }
  return true;
}

bool WriteIndex(const std::vector<Flight>& oldestFirst, std::string& error) {
  Json list = Json::array();
  for (const Flight& f : oldestFirst)
    list.push_back({{"id", f.id}, {"file", f.file}, {"mission", f.mission}, {"victory", f.victory},
                    {"seconds", f.seconds}, {"kills", f.kills}, {"date", f.date}, {"start", f.startFrame},
                    {"bytes", f.bytes}});
  // The text goes to a side file that is then renamed over the index, so a failed write leaves the
  // old index whole.
  const fs::path temporary = IndexFile().string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << Json({{"flights", list}}).dump(1) << '\n';
    // Closing flushes the buffer, so the test after it also catches errors that appear only then,
    // such as a full disk.
    out.close();
    if (!out) {
      error = IndexFile().string() + ": cannot be written";
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, IndexFile(), ec);
  if (ec) {
    error = IndexFile().string() + ": cannot be written (" + ec.message() + ")";
    return false;
  }
  return true;
}
}  // namespace

fs::path Folder() { return engine::DataFolder() / "replays"; }

bool List(std::vector<Flight>& out, std::string& error) {
  if (!ReadIndex(out, error)) return false;
  std::reverse(out.begin(), out.end());
  return true;
}

Flight NextFlight() {
  std::vector<Flight> flights;
  std::string error;
  ReadIndex(flights, error);
  Flight next;
  // The highest id is searched for, so the order of the index does not matter here. Nothing is
  // reserved: a second call before Add gives the same id and name. After 41 comes 42,
  // "flight-000042.rec".
  for (const Flight& f : flights) next.id = std::max(next.id, f.id);
  ++next.id;
  char name[32];
  std::snprintf(name, sizeof name, "flight-%06ld.rec", next.id);
  next.file = name;
  const std::time_t now = std::time(nullptr);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", std::gmtime(&now));
  next.date = date;
  return next;
}

std::vector<bool> Kept(const std::vector<Flight>& oldestFirst) {
  const size_t n = oldestFirst.size();
  std::vector<bool> keep(n, false), best(n, false);
  // The test avoids unsigned wrap-around when there are fewer than kLastFlights; with 60 flights,
  // indices 10 to 59 are kept.
  for (size_t i = n > kLastFlights ? n - kLastFlights : 0; i < n; ++i) keep[i] = true;
  std::map<int, size_t> fastest, mostKills;
  for (size_t i = 0; i < n; ++i) {
    const Flight& f = oldestFirst[i];
    if (f.victory) {
      auto it = fastest.find(f.mission);
      // Strict comparisons, here and for kills, let the earlier flight keep its place on a tie.
      // Kills count in defeats too, so each listed mission has a best, even at zero kills.
      if (it == fastest.end() || f.seconds < oldestFirst[it->second].seconds) fastest[f.mission] = i;
    }
    auto it = mostKills.find(f.mission);
    if (it == mostKills.end() || f.kills > oldestFirst[it->second].kills) mostKills[f.mission] = i;
  }
  for (const auto& [mission, i] : fastest) best[i] = true;
  for (const auto& [mission, i] : mostKills) best[i] = true;
  uintmax_t bytes = 0;
  for (size_t i = 0; i < n; ++i) {
    keep[i] = keep[i] || best[i];
    if (keep[i]) bytes += oldestFirst[i].bytes;
  }
  // Over the bound: the oldest ordinary flights go, then the oldest bests; the newest stays.
  for (bool bests : {false, true})
    for (size_t i = 0; i + 1 < n && bytes > kMaxBytes; ++i)
      if (keep[i] && best[i] == bests) {
        // With 70 MiB kept and old ordinary flights of 4 MiB each, the first pass drops two,
        // reaching 66 and then 62, and stops under the 64 MiB bound. The loop tests i + 1 < n
        // because n - 1 would wrap on an empty list.
        keep[i] = false;
        bytes -= oldestFirst[i].bytes;
      }
  return keep;
}

bool Add(const Flight& flight, std::string& error) {
  std::vector<Flight> flights;
  if (!ReadIndex(flights, error)) return false;
  flights.push_back(flight);
  const std::vector<bool> keep = Kept(flights);
  std::vector<Flight> kept;
  for (size_t i = 0; i < flights.size(); ++i) {
    if (keep[i]) {
      kept.push_back(flights[i]);
      continue;
    }
    std::error_code ec;
    fs::remove(Folder() / flights[i].file, ec);
  }
  return WriteIndex(kept, error);
}

namespace {
std::string& WatchRequest() {
  static std::string file;
  return file;
}
bool& KeepingFlag() {
  static bool keeping = false;
  return keeping;
}
bool& ReplayingFlag() {
  static bool replaying = false;
  return replaying;
}
}  // namespace

void SetReplaying(bool replaying) { ReplayingFlag() = replaying; }

std::vector<fs::path> ExportFolders() {
  std::vector<fs::path> out;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return out;
  std::error_code ec;
  for (const char* sub : {"Documents", "Desktop", "Downloads", "Videos"})
    if (fs::is_directory(fs::path(home) / sub, ec)) out.push_back(fs::path(home) / sub);
  if (fs::is_directory(home, ec)) out.emplace_back(home);
  return out;
}

bool Export(const Flight& flight, const fs::path& folder, fs::path& written, std::string& error) {
  if (ReplayingFlag()) {
    error = "a replay exports nothing";
    return false;
  }
  std::string stem = "skyrend-" + std::string(flight.mission < 0 ? "flight-school" : "mission-" + std::to_string(flight.mission)) +
                     (flight.victory ? "-victory-" : "-defeat-");
  // Digits stay, a space becomes a dash and the rest turn into NULs erased below, so "2027-01-04
  // 21:05" gives "20270104-2105".
  for (char c : flight.date) stem += (c >= '0' && c <= '9') ? c : (c == ' ' ? '-' : '\0');
  std::erase(stem, '\0');
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    written = folder / (stem + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".rec");
    if (fs::exists(written, ec)) continue;
    // With copy_options::none the copy fails if the name was taken after the exists test, so no
    // file is overwritten.
    if (!fs::copy_file(Folder() / flight.file, written, fs::copy_options::none, ec)) {
      error = written.string() + ": cannot be written (" + ec.message() + ")";
      return false;
    }
    return true;
  }
  error = folder.string() + ": too many exports of this flight";
  return false;
}

void RequestWatch(const std::string& file) { WatchRequest() = file; }
std::string TakeWatchRequest() { return std::exchange(WatchRequest(), std::string()); }
void SetKeeping(bool keeping) { KeepingFlag() = keeping; }
bool Keeping() { return KeepingFlag(); }

std::string MissionLabel(int mission) {
  return mission < 0 ? std::string("FLIGHT SCHOOL") : "MISSION " + std::to_string(mission);
}

std::string FlightTime(double seconds) {
  // Fractions are cut off and negatives become 0, so 67.9 gives "1:07". Minutes are not split into
  // hours: 3600 gives "60:00".
  const long whole = std::max(0L, static_cast<long>(seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

}  // namespace Quorvel::ReplayShelf

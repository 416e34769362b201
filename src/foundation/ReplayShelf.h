#pragma once
// The kept flights: every flight is recorded into "replays/" in the data folder, one whole
// recording a file, listed in "replays/index.json". The folder keeps the last kLastFlights flights
// and, for each mission, the fastest victory and the flight with the most kills; it never holds
// more than kMaxBytes (the oldest flights that are no mission's best go first, then the oldest
// bests).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Quorvel::ReplayShelf {

inline constexpr size_t kLastFlights = 50;
inline constexpr uintmax_t kMaxBytes = 64u << 20;

struct Flight {
  long id = 0;           // grows with every flight kept
  std::string file;      // the file's name in the folder
  int mission = 0;
  bool victory = false;
  double seconds = 0;    // game time from the take-off to the result
  int kills = 0;
  std::string date;      // UTC, "2027-01-04 21:05"
  long startFrame = 0;   // the recording's frame where the flight begins
  uintmax_t bytes = 0;
};

std::filesystem::path Folder();
// Newest first. A missing index is an empty shelf; a broken one is an error naming it.
bool List(std::vector<Flight>& out, std::string& error);
// The next flight's id and the name of its file (the caller writes the file, then Adds it).
Flight NextFlight();
// Lists a flight whose file is written, then removes the flights the shelf no longer keeps.
bool Add(const Flight& flight, std::string& error);

// Which of these flights (oldest first) the shelf keeps, by the rule above.
std::vector<bool> Kept(const std::vector<Flight>& oldestFirst);

// The REPLAYS window asks to watch a kept flight; the program takes the request after the frame
// and plays the file in the theatre, then comes back to the game.
void RequestWatch(const std::string& file);
// Whether this run keeps its flights (a player's run; not a replay, not a bare test run).
void SetKeeping(bool keeping);
bool Keeping();
std::string TakeWatchRequest();

// The folders a flight may be exported to: the player's Documents, Desktop, Downloads and Videos
// that exist, and the home folder. Only these: no outside text names where a file goes.
std::vector<std::filesystem::path> ExportFolders();
// Copies the flight into `folder` under a name of the game's own
// ("skyrend-mission-2-victory-20270104-2105.rec", with "-2", "-3"... when taken), never over a
// file; `written` names the copy. A replay exports nothing (its clicks are the recording's).
bool Export(const Flight& flight, const std::filesystem::path& folder, std::filesystem::path& written,
            std::string& error);
void SetReplaying(bool replaying);

// "MISSION 4", "FLIGHT SCHOOL"; "VICTORY"/"DEFEAT"; "1:07".
std::string MissionLabel(int mission);
std::string FlightTime(double seconds);

}  // namespace Quorvel::ReplayShelf

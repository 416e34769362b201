#pragma once
// What the game puts into a recording's header and takes back from it: the program version, the
// content hash, the seed, the options that change the run and the store at the start. A replay
// runs on a store in memory filled from the header, so it never touches the player's save.
#include <cstdint>
#include <string>

#include "app/Options.h"
#include "engine/input/Replay.h"
#include "engine/platform/KeyValueStore.h"

namespace app {

// A hash of the asset files that affect play (sounds and notes do not).
bool ContentHash(const std::string& assetsDir, std::string& out, std::string& error);

engine::RecordingHeader MakeRecordingHeader(const std::string& version, const std::string& content, uint64_t seed,
                                            const Options& options, const engine::KeyValueStore& store);

// Refuses a recording made by another version or with other content, naming the file; otherwise
// takes its seed and options and fills `store` with its values.
bool ApplyRecordingHeader(const engine::RecordingHeader& header, const std::string& file, const std::string& version,
                          const std::string& content, Options& options, uint64_t& seed, engine::KeyValueStore& store,
                          std::string& error);

}  // namespace app

#pragma once
// An SQLite file system over the real one that fails on request: writes as on a full disk, reads
// as on a failing drive, or every file opened read-only as in a read-only folder. Pass its name
// to SqliteKeyValueStore::Open.

namespace testing_support {

struct StoreFaults {
  bool diskFull = false;  // every write answers SQLITE_FULL
  bool readError = false; // every read answers SQLITE_IOERR_READ
  bool readOnly = false;  // files open read-only; files that do not exist cannot be created
};

// Registers the file system once and returns its name; `faults` is read on every call.
const char* FaultVfs();
StoreFaults& Faults();

}  // namespace testing_support

/*
 * Keeps typed values in memory and mirrors them into a SQLite table. Opening loads the whole
 * table; after that each change goes to memory first, is noted as pending and is flushed, so a
 * failed write stays pending for a later flush. A corrupt file is renamed aside and a new one
 * started, while a file that cannot be read for another reason is left alone. The process-wide
 * store is built on first use and falls back to memory when no file store can be had.
 */
#include "engine/platform/KeyValueStore.h"

#include <unistd.h>

#include <climits>
#include <ctime>
#include <system_error>

#include <SDL.h>
#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- memory

bool MemoryKeyValueStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

// The stored type must match: a key last set as a float reads as absent here, and no conversion is
// made. The other two finders work the same way.
std::optional<int> MemoryKeyValueStore::FindInt(std::string_view key) const {
  auto it = _values.find(key);
  if (it == _values.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
  return std::get<int>(it->second);
}

std::optional<float> MemoryKeyValueStore::FindFloat(std::string_view key) const {
  auto it = _values.find(key);
  if (it == _values.end() || !std::holds_alternative<float>(it->second)) return std::nullopt;
  return std::get<float>(it->second);
}

std::optional<std::string> MemoryKeyValueStore::FindString(std::string_view key) const {
  auto it = _values.find(key);
  if (it == _values.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
  return std::get<std::string>(it->second);
}

// insert_or_assign replaces the type along with the value, so a key has one type at a time, that
// of its last setter.
void MemoryKeyValueStore::SetInt(std::string_view key, int value) { _values.insert_or_assign(std::string(key), value); }
void MemoryKeyValueStore::SetFloat(std::string_view key, float value) {
  _values.insert_or_assign(std::string(key), value);
}
void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
  _values.insert_or_assign(std::string(key), std::string(value));
}
void MemoryKeyValueStore::DeleteKey(std::string_view key) {
  auto it = _values.find(key);
  if (it != _values.end()) _values.erase(it);
}
void MemoryKeyValueStore::DeleteAll() { _values.clear(); }

// ---------------------------------------------------------------- SQLite

namespace {

// These numbers are written to the type column, so changing one would make existing files load
// wrongly.
enum ValueType { kInt = 1, kFloat = 2, kText = 3 };

// What SQLite says about a file it could not use. Only a broken file is moved aside: any other
// fault (a full disk, a read-only folder, an I/O error, another program's lock) leaves it alone.
bool IsCorrupt(int code) {
  // Extended result codes keep the primary code in their low byte: 267 & 0xff is 11,
  // SQLITE_CORRUPT.
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool Exec(sqlite3* db, const char* sql, std::string& error, int& code) {
  char* message = nullptr;
  code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (code == SQLITE_OK) return true;
  error = message ? message : sqlite3_errstr(code);
  // The message is allocated by SQLite and must go back through sqlite3_free, which accepts null.
  sqlite3_free(message);
  return false;
}

// The first column of the first row of `sql`, as text.
bool QueryText(sqlite3* db, const char* sql, std::string& out, std::string& error, int& code) {
  sqlite3_stmt* statement = nullptr;
  code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
      code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
      // No row at all counts as success with empty text, as does a NULL column.
      out.clear();
      code = SQLITE_OK;
    }
  }
  if (code != SQLITE_OK) error = sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  return code == SQLITE_OK;
}

void BindKey(sqlite3_stmt* statement, std::string_view key) {
  // The key is parameter 1 in both the upsert and the delete statement. SQLITE_TRANSIENT makes
  // SQLite copy the bytes, so the view need not outlive the call.
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

// A null name selects SQLite's default file layer.
const char* VfsName(const std::string& vfs) { return vfs.empty() ? nullptr : vfs.c_str(); }

// Reads every row of the store's table into `values`.
bool LoadAll(sqlite3* db, MemoryKeyValueStore& values, std::string& error, int& code) {
  std::string count;
  if (!QueryText(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'kv'", count, error, code))
    return false;
  // A database without the table, such as an empty file, is a valid store with no values.
  if (count == "0") return true;
  sqlite3_stmt* statement = nullptr;
  code = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &statement, nullptr);
  // The code set below makes IsCorrupt true, so Open moves such a file aside.
  if (code != SQLITE_OK) {
    error = std::string("unexpected table layout: ") + sqlite3_errmsg(db);
    // A table of that name from something else is not ours to write into.
    code = SQLITE_NOTADB;
    sqlite3_finalize(statement);
    return false;
  }
  // Only SQLITE_DONE means that every row was read. Any other ending is a failure that leaves the
  // rows read so far in `values`; the caller must discard them.
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    if (!keyText) continue;
    // The length comes from SQLite and not from a terminator, so a key with a zero byte inside is
    // kept whole. The byte count is asked for after the text, since fetching the text may convert
    // the value.
    const std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    switch (sqlite3_column_int(statement, 1)) {
      case kInt: {
        const sqlite3_int64 stored = sqlite3_column_int64(statement, 2);
        // Clamped so that an oversized number does not wrap: 3000000000 loads as 2147483647.
        values.SetInt(key, static_cast<int>(stored > INT_MAX ? INT_MAX : stored < INT_MIN ? INT_MIN : stored));
        break;
      }
      case kFloat:
        values.SetFloat(key, static_cast<float>(sqlite3_column_double(statement, 2)));
        break;
      case kText: {
        const unsigned char* text = sqlite3_column_text(statement, 2);
        values.SetString(key, text ? std::string_view(reinterpret_cast<const char*>(text),
                                                      static_cast<std::size_t>(sqlite3_column_bytes(statement, 2)))
                                   : std::string_view());
        break;
      }
      // A row of an unknown type is not loaded, but loading leaves it in the file.
      default:
        break;
    }
  }
  const bool ok = code == SQLITE_DONE;
  if (!ok) error = sqlite3_errmsg(db);
  else code = SQLITE_OK;
  sqlite3_finalize(statement);
  return ok;
}

// Checks an existing file and reads its values through a read-only connection, so that a broken
// file (and its journal) is left exactly as it was found: a writing connection would replay or
// checkpoint the journal into it, or delete the journal when it closes.
bool ReadExisting(const fs::path& file, const char* vfs, MemoryKeyValueStore& values, std::string& error, int& code) {
  sqlite3* db = nullptr;
  code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, vfs);
  bool ok = code == SQLITE_OK;
  // A failed open usually still yields a handle that holds the message and has to be closed; it is
  // null only when memory ran out.
  if (!ok) error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  std::string result;
  if (ok) {
    sqlite3_extended_result_codes(db, 1);
    // Waits up to two seconds for another connection's lock before giving up.
    sqlite3_busy_timeout(db, 2000);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ok = QueryText(db, "PRAGMA quick_check", result, error, code);
    // quick_check answers with the single row "ok" or with descriptions of problems, of which the
    // first is reported. The code is set by hand because the query itself succeeded.
    if (ok && result != "ok") {
      error = "integrity check failed: " + result;
      code = SQLITE_CORRUPT;
      ok = false;
    }
  }
  ok = ok && LoadAll(db, values, error, code);
  sqlite3_close(db);
  return ok;
}

// Reads the values from a copy of the file (and its journal) in a private folder: a read-only
// folder cannot hold the shared-memory file that a journal needs, but the copy's folder can.
bool ReadCopy(const fs::path& file, MemoryKeyValueStore& values, std::string& error, int& code) {
  // The process id separates running processes and the counter separates calls within one, so two
  // copies do not share a folder.
  static int counter = 0;
  std::error_code ec;
  const fs::path folder =
      fs::temp_directory_path(ec) / ("skyrend-store-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  const fs::path copy = folder / "store.db";
  bool ok = !ec && fs::copy_file(file, copy, ec);
  // The journal holds commits not yet merged into the main file; without it the copy could show
  // older values. The "-shm" file is not needed, as SQLite rebuilds it from the journal.
  fs::path wal = file;
  wal += "-wal";
  fs::path walCopy = copy;
  walCopy += "-wal";
  std::error_code walEc;
  if (ok && fs::exists(wal, walEc)) ok = fs::copy_file(wal, walCopy, ec);
  if (!ok) {
    error = "cannot read it: " + ec.message();
    code = SQLITE_CANTOPEN;
  } else {
    sqlite3* db = nullptr;
    // Opened for writing, although only reads follow, so that SQLite can create its shared-memory
    // file beside the copy.
    code = sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    ok = code == SQLITE_OK;
    if (!ok) error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (ok) sqlite3_extended_result_codes(db, 1);
    ok = ok && LoadAll(db, values, error, code);
    sqlite3_close(db);
  }
  fs::remove_all(folder, ec);
  return ok;
}

// Renames the database first and its journal files after it, so a failed first rename leaves the
// whole set together. Nothing is returned: Open checks whether the old name still exists.
void MoveAside(const fs::path& file, const std::string& why) {
  std::error_code ec;
  const fs::path aside = AsideName(file);
  fs::rename(file, aside, ec);
  if (ec) {
    Log::Error("Persistent store " + Quoted(file) + " cannot be used (" + why + ") and could not be moved to " +
               Quoted(aside) + " (" + ec.message() + "); it is left as it is and progress is not saved");
    return;
  }
  // The journal files belong to the old file; left behind they would be replayed into the new one.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path companion = file;
    companion += suffix;
    if (!fs::exists(fs::symlink_status(companion, ec))) continue;
    // The journal keeps its suffix after the new name, so SQLite still pairs it with the moved
    // database.
    fs::path companionAside = aside;
    companionAside += suffix;
    fs::rename(companion, companionAside, ec);
    if (ec) {
      Log::Error("Persistent store: could not move " + Quoted(companion) + " to " + Quoted(companionAside) + " (" +
                 ec.message() + ")");
    }
  }
  Log::Error("Persistent store " + Quoted(file) + " cannot be used (" + why + "); it was moved to " + Quoted(aside) +
             " and the game starts with an empty store");
}

// The folder matters as well as the file, because SQLite creates its journal beside the database.
// A file that does not exist yet passes if its folder is writable.
bool FolderWritable(const fs::path& file) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  return access(folder.c_str(), W_OK) == 0 && (access(file.c_str(), F_OK) != 0 || access(file.c_str(), W_OK) == 0);
}

}  // namespace

// Either everything is ready (connection, table and both statements) or all of it is closed again
// and _db is null, which the other methods take as "not open". Open calls it first, and
// RetryPendingWrites calls it again later.
bool SqliteKeyValueStore::OpenWritable(std::string& error, int& code) {
  code = sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, VfsName(_vfs));
  bool ok = code == SQLITE_OK;
  if (!ok) error = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
  if (ok) {
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, 2000);
    // SQLite may open a write-protected file read-only even when asked for writing, so a
    // successful open proves nothing yet.
    if (sqlite3_db_readonly(_db, "main") == 1) {
      error = "the file is read-only";
      code = SQLITE_READONLY;
      ok = false;
    }
  }
  std::string result;
  // WAL keeps every committed write safe when the process dies; NORMAL sync is enough for that.
  ok = ok && QueryText(_db, "PRAGMA journal_mode=WAL", result, error, code) &&
       Exec(_db, "PRAGMA synchronous=NORMAL", error, code);
  // The value column has no declared type, so it keeps integers, reals and text just as they were
  // bound.
  ok = ok && Exec(_db,
                  "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
                  " WITHOUT ROWID",
                  error, code);
  // Does nothing after an earlier failure, so the first error is the one reported.
  const auto prepare = [&](const char* sql, sqlite3_stmt** statement) {
    if (!ok) return;
    code = sqlite3_prepare_v2(_db, sql, -1, statement, nullptr);
    if (code != SQLITE_OK) {
      error = sqlite3_errmsg(_db);
      ok = false;
    }
  };
  prepare(
      "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3)"
      " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
      &_upsert);
  prepare("DELETE FROM kv WHERE key = ?1", &_delete);
  if (!ok) CloseDatabase();
  return ok;
}

void SqliteKeyValueStore::CloseDatabase() {
  // Statements go before the connection, since sqlite3_close refuses while any are left. All three
  // calls accept null, so a half-opened or already closed store is fine.
  sqlite3_finalize(_upsert);
  sqlite3_finalize(_delete);
  sqlite3_close(_db);
  _upsert = _delete = nullptr;
  _db = nullptr;
}

// Returns null when a bad file could not be moved away or when its contents cannot be learned. In
// other cases it returns a store, even one that cannot write yet; saveState tells the difference.
std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const fs::path& file, const char* vfs) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

  std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore());
  store->_file = file;
  store->_vfs = vfs ? vfs : "";
  std::string error, readError;
  int code = SQLITE_OK;
  // Looks at the link itself, so a link that leads nowhere counts as existing and, not being a
  // regular file, is moved aside.
  const auto status = fs::symlink_status(file, ec);
  bool exists = fs::exists(status);
  if (exists && !fs::is_regular_file(fs::status(file, ec))) {
    MoveAside(file, "not a file");
    exists = fs::exists(fs::symlink_status(file, ec));
    if (exists) return nullptr;
  } else if (exists && !ReadExisting(file, vfs, store->_values, error, code)) {
    // Drops rows from a read that broke off, so they do not mix with those of the copy or survive
    // into a new store.
    store->_values.DeleteAll();
    if (IsCorrupt(code)) {
      MoveAside(file, error);
      exists = fs::exists(fs::symlink_status(file, ec));
      if (exists) return nullptr;
    } else if (!ReadCopy(file, store->_values, error, code)) {
      // Nothing is known of what the file holds: writing into it later could only lose progress.
      Log::Error("Persistent store " + Quoted(file) + " cannot be read (" + error +
                 "); it is left as it is and progress is not saved");
      return nullptr;
    } else {
      // Kept apart, because OpenWritable may overwrite `error`.
      readError = error;
    }
  }

  if (store->OpenWritable(error, code)) {
    if (!readError.empty())
      Log::Error("Persistent store " + Quoted(file) + " could not be read directly (" + readError +
                 "); its values were read from a copy");
  } else {
    // `exists` is false here for a file that was moved aside. A lock or a full disk in a writable
    // folder is not read-only: the store then reports Unsaved.
    const bool readOnly = exists && ((code & 0xff) == SQLITE_READONLY || !FolderWritable(file));
    store->_readOnly = readOnly;
    if (!exists) {
      Log::Error("Persistent store " + Quoted(file) + " cannot be created (" + error +
                 "); progress is kept in memory and saving is tried again later");
    } else if (readOnly) {
      Log::Error("Persistent store " + Quoted(file) + " is read-only (" + error +
                 "); the saved progress is used but nothing new is saved");
    } else {
      Log::Error("Persistent store " + Quoted(file) + " cannot be written (" + error +
                 "); it is left as it is, progress is kept in memory and saving is tried again later");
    }
  }
  return store;
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  // One last attempt before the connection closes. A pending DeleteAll is unsaved work even when
  // no key is pending.
  if (!_pending.empty() || _pendingDeleteAll) {
    RetryPendingWrites();
    if (!_pending.empty() || _pendingDeleteAll)
      Log::Error("Persistent store " + Quoted(_file) + ": " + std::to_string(_pending.size()) +
                 " values could not be saved");
  }
  CloseDatabase();
}

SqliteKeyValueStore::SaveState SqliteKeyValueStore::saveState() const {
  if (_readOnly) return SaveState::ReadOnly;
  // Without a connection the state is Unsaved even if nothing has changed yet.
  if (!_db || !_pending.empty() || _pendingDeleteAll) return SaveState::Unsaved;
  return SaveState::Saved;
}

bool SqliteKeyValueStore::RetryPendingWrites() {
  if (!_db) {
    // The folder or the disk may have recovered; the values in memory came from this file.
    std::string error;
    int code = SQLITE_OK;
    if (!OpenWritable(error, code)) return false;
    _readOnly = false;
  }
  return Flush();
}

// Writes all pending changes in one transaction, so the file gets all of them or none. True means
// that nothing is left to save.
bool SqliteKeyValueStore::Flush() {
  if (!_db) return false;
  if (_pending.empty() && !_pendingDeleteAll) return true;
  std::string error;
  int code = SQLITE_OK;
  // IMMEDIATE takes the write lock at the start, so a busy database fails here and not halfway
  // through.
  bool ok = Exec(_db, "BEGIN IMMEDIATE", error, code);
  // The wipe runs before the upserts: after DeleteAll and then SetInt("a", 1), the file ends up
  // holding just "a".
  if (ok && _pendingDeleteAll) ok = Exec(_db, "DELETE FROM kv", error, code);
  // Only keys are pending and the value is read from memory now, so several failed changes to one
  // key end as a single write of the latest value.
  for (auto it = _pending.begin(); ok && it != _pending.end(); ++it) {
    const std::string& key = *it;
    sqlite3_stmt* statement = _upsert;
    if (auto v = _values.FindInt(key)) {
      sqlite3_bind_int(_upsert, 2, kInt);
      sqlite3_bind_int64(_upsert, 3, *v);
    } else if (auto f = _values.FindFloat(key)) {
      sqlite3_bind_int(_upsert, 2, kFloat);
      sqlite3_bind_double(_upsert, 3, *f);
    } else if (auto t = _values.FindString(key)) {
      sqlite3_bind_int(_upsert, 2, kText);
      sqlite3_bind_text(_upsert, 3, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    } else {
      // A pending key that is no longer in memory was deleted.
      statement = _delete;
    }
    BindKey(statement, key);
    code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
      error = sqlite3_errmsg(_db);
      ok = false;
    }
    // A statement must be reset before its next use, also after a failed step.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
  ok = ok && Exec(_db, "COMMIT", error, code);
  if (!ok) {
    std::string ignored;
    int ignoredCode = 0;
    // SQLite ends the transaction by itself after some errors, and there is none if BEGIN failed;
    // autocommit is off only while one is open.
    if (!sqlite3_get_autocommit(_db)) Exec(_db, "ROLLBACK", ignored, ignoredCode);
    // Logged once per run of failures, since each later change tries again.
    if (!_failing)
      Log::Error("Persistent store " + Quoted(_file) + ": cannot save (" + error +
                 "); progress is kept in memory and saving is tried again later");
    _failing = true;
    return false;
  }
  if (_failing) Log::Info("Persistent store " + Quoted(_file) + ": saving works again");
  _failing = false;
  // Forgotten only after COMMIT succeeded; until then a failure keeps every key for the next
  // attempt.
  _pending.clear();
  _pendingDeleteAll = false;
  return true;
}

void SqliteKeyValueStore::Touch(std::string_view key) {
  if (_pending.find(key) == _pending.end()) _pending.emplace(key);
}

// Memory, then the pending key, then the flush: Flush reads the value back from memory, so this
// order must hold in every setter.
void SqliteKeyValueStore::SetInt(std::string_view key, int value) {
  _values.SetInt(key, value);
  Touch(key);
  Flush();
}

void SqliteKeyValueStore::SetFloat(std::string_view key, float value) {
  _values.SetFloat(key, value);
  Touch(key);
  Flush();
}

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
  _values.SetString(key, value);
  Touch(key);
  Flush();
}

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
  _values.DeleteKey(key);
  // Noted even though the key is gone from memory; that absence is what tells Flush to delete the
  // row.
  Touch(key);
  Flush();
}

void SqliteKeyValueStore::DeleteAll() {
  _values.DeleteAll();
  // Earlier pending keys no longer matter, because the wipe covers them.
  _pending.clear();
  _pendingDeleteAll = true;
  Flush();
}

// Flushes once after the last value, so the group shares a transaction and is never saved in part.
void SqliteKeyValueStore::SetInts(std::span<const std::pair<std::string_view, int>> values) {
  for (const auto& [key, value] : values) {
    _values.SetInt(key, value);
    Touch(key);
  }
  Flush();
}

// ---------------------------------------------------------------- files and the process store

fs::path AsideName(const fs::path& file) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  fs::path base = file;
  base += std::string(".corrupt-") + stamp;
  fs::path candidate = base;
  std::error_code ec;
  // Names already taken within the same second get "-2", then "-3" and so on, so an earlier file
  // set aside is not overwritten.
  for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n) {
    candidate = base;
    candidate += "-" + std::to_string(n);
  }
  return candidate;
}

namespace {
// Destroyed at normal process exit, which gives a SQLite store its last attempt to save.
std::unique_ptr<KeyValueStore>& ProcessStoreStorage() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
}
}  // namespace

KeyValueStore& ProcessStore() {
  auto& store = ProcessStoreStorage();
  if (!store) {
    const fs::path folder = DataFolder();
    if (!folder.empty()) store = SqliteKeyValueStore::Open(folder / "store.db");
    // Reached with no data folder or when Open gave null. The memory store then stays for the rest
    // of the process unless another is installed.
    if (!store) store = std::make_unique<MemoryKeyValueStore>(KeyValueStore::SaveState::Unsaved);
  }
  return *store;
}

// Destroys the previous store, so references obtained from ProcessStore before this call are no
// longer valid. After a null, the next ProcessStore call builds the default again.
void InstallProcessStore(std::unique_ptr<KeyValueStore> store) { ProcessStoreStorage() = std::move(store); }

}  // namespace engine

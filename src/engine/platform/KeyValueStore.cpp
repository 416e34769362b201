#include "engine/platform/KeyValueStore.h"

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

enum ValueType { kInt = 1, kFloat = 2, kText = 3 };

// Another running copy of the game holds the file: it is not broken and must be left alone.
bool IsBusy(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool Exec(sqlite3* db, const char* sql, std::string& error, int& code) {
  char* message = nullptr;
  code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (code == SQLITE_OK) return true;
  error = message ? message : sqlite3_errstr(code);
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
      out.clear();
      code = SQLITE_OK;
    }
  }
  if (code != SQLITE_OK) error = sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  return code == SQLITE_OK;
}

void BindKey(sqlite3_stmt* statement, std::string_view key) {
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

// Checks an existing file through a read-only connection, so that a broken file (and its
// journal) is left exactly as it was found: a writing connection would replay or checkpoint the
// journal into it, or delete the journal when it closes.
bool CheckExisting(const fs::path& file, std::string& error, int& code) {
  sqlite3* db = nullptr;
  code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  bool ok = code == SQLITE_OK;
  if (!ok) error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  std::string result;
  if (ok) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ok = QueryText(db, "PRAGMA quick_check", result, error, code);
    if (ok && result != "ok") {
      error = "integrity check failed: " + result;
      ok = false;
    }
  }
  // A table of that name from something else is not ours to write into.
  ok = ok && QueryText(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'kv'", result,
                       error, code);
  if (ok && result != "0") {
    sqlite3_stmt* probe = nullptr;
    code = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv LIMIT 0", -1, &probe, nullptr);
    if (code != SQLITE_OK) {
      error = std::string("unexpected table layout: ") + sqlite3_errmsg(db);
      ok = false;
    }
    sqlite3_finalize(probe);
  }
  sqlite3_close(db);
  return ok;
}

}  // namespace

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::TryOpen(const fs::path& file, std::string& error) {
  int code = SQLITE_OK;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(file, ec)) && !CheckExisting(file, error, code)) {
    if (IsBusy(code)) error = "busy: " + error;
    return nullptr;
  }
  std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore());
  store->_file = file;
  code = sqlite3_open_v2(file.c_str(), &store->_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) {
    error = store->_db ? sqlite3_errmsg(store->_db) : sqlite3_errstr(code);
    return nullptr;
  }
  sqlite3_extended_result_codes(store->_db, 1);
  sqlite3_busy_timeout(store->_db, 2000);

  std::string result;
  // WAL keeps every committed write safe when the process dies; NORMAL sync is enough for that.
  bool ok = QueryText(store->_db, "PRAGMA journal_mode=WAL", result, error, code) &&
            Exec(store->_db, "PRAGMA synchronous=NORMAL", error, code);
  ok = ok && Exec(store->_db,
                  "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
                  " WITHOUT ROWID",
                  error, code);
  const auto prepare = [&](const char* sql, sqlite3_stmt** statement) {
    if (!ok) return;
    code = sqlite3_prepare_v2(store->_db, sql, -1, statement, nullptr);
    if (code != SQLITE_OK) {
      error = sqlite3_errmsg(store->_db);
      ok = false;
    }
  };
  prepare("SELECT type, value FROM kv WHERE key = ?1", &store->_select);
  prepare(
      "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3)"
      " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
      &store->_upsert);
  prepare("DELETE FROM kv WHERE key = ?1", &store->_delete);
  prepare("DELETE FROM kv", &store->_deleteAll);
  if (!ok) {
    if (IsBusy(code)) error = "busy: " + error;
    return nullptr;
  }
  return store;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const fs::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

  std::string error;
  if (auto store = TryOpen(file, error)) return store;

  if (error.rfind("busy: ", 0) == 0) {
    Log::Error("Persistent store " + Quoted(file) + " is in use by another program (" + error.substr(6) +
               "); it is left as it is and the game starts with an empty store");
    return nullptr;
  }
  if (!fs::exists(fs::symlink_status(file, ec))) {
    Log::Error("Persistent store " + Quoted(file) + " cannot be created (" + error +
               "); the game starts with an empty store");
    return nullptr;
  }
  const fs::path aside = AsideName(file);
  fs::rename(file, aside, ec);
  if (ec) {
    Log::Error("Persistent store " + Quoted(file) + " cannot be used (" + error + ") and could not be moved to " +
               Quoted(aside) + " (" + ec.message() + "); it is left as it is and the game starts with an empty store");
    return nullptr;
  }
  // The journal files belong to the old file; left behind they would be replayed into the new one.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path companion = file;
    companion += suffix;
    if (!fs::exists(fs::symlink_status(companion, ec))) continue;
    fs::path companionAside = aside;
    companionAside += suffix;
    fs::rename(companion, companionAside, ec);
    if (ec) {
      Log::Error("Persistent store: could not move " + Quoted(companion) + " to " + Quoted(companionAside) + " (" +
                 ec.message() + ")");
    }
  }
  Log::Error("Persistent store " + Quoted(file) + " cannot be used (" + error + "); it was moved to " +
             Quoted(aside) + " and the game starts with an empty store");

  std::string again;
  if (auto store = TryOpen(file, again)) return store;
  Log::Error("Persistent store " + Quoted(file) + " cannot be created (" + again +
             "); the game starts with an empty store");
  return nullptr;
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  for (sqlite3_stmt* statement : {_select, _upsert, _delete, _deleteAll}) sqlite3_finalize(statement);
  sqlite3_close(_db);
}

bool SqliteKeyValueStore::ReadRow(std::string_view key) const {
  sqlite3_reset(_select);
  BindKey(_select, key);
  const int code = sqlite3_step(_select);
  if (code == SQLITE_ROW) return true;
  if (code != SQLITE_DONE) {
    Log::Error("Persistent store " + Quoted(_file) + ": cannot read \"" + std::string(key) +
               "\" (" + sqlite3_errmsg(_db) + ")");
  }
  sqlite3_reset(_select);
  return false;
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const {
  const bool found = ReadRow(key);
  sqlite3_reset(_select);
  return found;
}

std::optional<int> SqliteKeyValueStore::FindInt(std::string_view key) const {
  if (!ReadRow(key)) return std::nullopt;
  std::optional<int> value;
  if (sqlite3_column_int(_select, 0) == kInt) {
    const sqlite3_int64 stored = sqlite3_column_int64(_select, 1);
    value = static_cast<int>(stored > INT_MAX ? INT_MAX : stored < INT_MIN ? INT_MIN : stored);
  }
  sqlite3_reset(_select);
  return value;
}

std::optional<float> SqliteKeyValueStore::FindFloat(std::string_view key) const {
  if (!ReadRow(key)) return std::nullopt;
  std::optional<float> value;
  if (sqlite3_column_int(_select, 0) == kFloat) value = static_cast<float>(sqlite3_column_double(_select, 1));
  sqlite3_reset(_select);
  return value;
}

std::optional<std::string> SqliteKeyValueStore::FindString(std::string_view key) const {
  if (!ReadRow(key)) return std::nullopt;
  std::optional<std::string> value;
  if (sqlite3_column_int(_select, 0) == kText) {
    const unsigned char* text = sqlite3_column_text(_select, 1);
    const int size = sqlite3_column_bytes(_select, 1);
    value = text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
  }
  sqlite3_reset(_select);
  return value;
}

void SqliteKeyValueStore::Write(sqlite3_stmt* statement, std::string_view key, std::string_view what) {
  const int code = sqlite3_step(statement);
  if (code != SQLITE_DONE) {
    Log::Error("Persistent store " + Quoted(_file) + ": cannot " + std::string(what) + " \"" + std::string(key) +
               "\" (" + sqlite3_errmsg(_db) + ")");
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

void SqliteKeyValueStore::SetInt(std::string_view key, int value) {
  BindKey(_upsert, key);
  sqlite3_bind_int(_upsert, 2, kInt);
  sqlite3_bind_int64(_upsert, 3, value);
  Write(_upsert, key, "write");
}

void SqliteKeyValueStore::SetFloat(std::string_view key, float value) {
  BindKey(_upsert, key);
  sqlite3_bind_int(_upsert, 2, kFloat);
  sqlite3_bind_double(_upsert, 3, value);
  Write(_upsert, key, "write");
}

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
  BindKey(_upsert, key);
  sqlite3_bind_int(_upsert, 2, kText);
  sqlite3_bind_text(_upsert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  Write(_upsert, key, "write");
}

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
  BindKey(_delete, key);
  Write(_delete, key, "delete");
}

void SqliteKeyValueStore::DeleteAll() { Write(_deleteAll, "*", "delete"); }

KeyValueStore::Entries SqliteKeyValueStore::AllEntries() const {
  Entries out;
  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(_db, "SELECT key, type, value FROM kv", -1, &all, nullptr) != SQLITE_OK) {
    Log::Error("Persistent store " + Quoted(_file) + ": cannot list the keys (" + sqlite3_errmsg(_db) + ")");
    return out;
  }
  while (sqlite3_step(all) == SQLITE_ROW) {
    const unsigned char* key = sqlite3_column_text(all, 0);
    if (!key) continue;
    std::string name(reinterpret_cast<const char*>(key));
    switch (sqlite3_column_int(all, 1)) {
      case kInt: {
        const sqlite3_int64 v = sqlite3_column_int64(all, 2);
        // Clamped as FindInt reads it.
        out.emplace(std::move(name), static_cast<int>(v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : v));
        break;
      }
      case kFloat: out.emplace(std::move(name), static_cast<float>(sqlite3_column_double(all, 2))); break;
      case kText: {
        const unsigned char* text = sqlite3_column_text(all, 2);
        const int size = sqlite3_column_bytes(all, 2);
        out.emplace(std::move(name), std::string(text ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(size)));
        break;
      }
      default: break;
    }
  }
  sqlite3_finalize(all);
  return out;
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
  for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n) {
    candidate = base;
    candidate += "-" + std::to_string(n);
  }
  return candidate;
}

namespace {
fs::path& DataFolderSetting() {
  static fs::path folder;
  return folder;
}
std::unique_ptr<KeyValueStore>& ProcessStoreStorage() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
}
}  // namespace

void SetDataFolder(fs::path folder) { DataFolderSetting() = std::move(folder); }

fs::path DataFolder() {
  if (!DataFolderSetting().empty()) return DataFolderSetting();
  if (char* pref = SDL_GetPrefPath("", "Skyrend")) {
    fs::path folder = pref;
    SDL_free(pref);
    return folder;
  }
  Log::Error(std::string("No per-user data folder (") + SDL_GetError() + "); using the current folder");
  return fs::current_path();
}

KeyValueStore& ProcessStore() {
  auto& store = ProcessStoreStorage();
  if (!store) {
    store = SqliteKeyValueStore::Open(DataFolder() / "store.db");
    if (!store) store = std::make_unique<MemoryKeyValueStore>();
  }
  return *store;
}

void InstallProcessStore(std::unique_ptr<KeyValueStore> store) { ProcessStoreStorage() = std::move(store); }

}  // namespace engine

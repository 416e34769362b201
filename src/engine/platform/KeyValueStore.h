#pragma once
// The persistent key-value store: text keys to integer, float or text values. Two backends: an
// SQLite file (every write is its own committed transaction) and memory (tests).

#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <memory>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/DataFolder.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
 public:
  // Whether what is written reaches the disk. Values are never lost from the running game either
  // way: a store that cannot write keeps them in memory.
  enum class SaveState { Saved, Unsaved, ReadOnly };

  virtual ~KeyValueStore() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  // The stored value when the key holds one of that type; nothing otherwise.
  virtual std::optional<int> FindInt(std::string_view key) const = 0;
  virtual std::optional<float> FindFloat(std::string_view key) const = 0;
  virtual std::optional<std::string> FindString(std::string_view key) const = 0;

  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Stores every value in one commit: after a crash either all of them are there or none.
  virtual void SetInts(std::span<const std::pair<std::string_view, int>> values) {
    for (const auto& [key, value] : values) SetInt(key, value);
  }
  void SetInts(std::initializer_list<std::pair<std::string_view, int>> values) {
    SetInts(std::span<const std::pair<std::string_view, int>>(values.begin(), values.size()));
  }

  virtual SaveState saveState() const { return SaveState::Saved; }
  // Tries once more to write what could not be written; true when nothing is left unsaved.
  virtual bool RetryPendingWrites() { return saveState() == SaveState::Saved; }

  using Value = std::variant<int, float, std::string>;
  using Entries = std::map<std::string, Value, std::less<>>;
  // Every key and its value (a recording starts from them); a store that cannot list its keys
  // gives none.
  virtual Entries AllEntries() const { return {}; }

  // A key that is absent, or holds another type, gives `def`.
  int GetInt(std::string_view key, int def) const { return FindInt(key).value_or(def); }
  float GetFloat(std::string_view key, float def) const { return FindFloat(key).value_or(def); }
  std::string GetString(std::string_view key, std::string_view def) const {
    auto value = FindString(key);
    return value ? std::move(*value) : std::string(def);
  }
};

class MemoryKeyValueStore final : public KeyValueStore {
 public:
  // `state` is what saveState reports: Unsaved for the stand-in of a store file that cannot be used.
  explicit MemoryKeyValueStore(SaveState state = SaveState::Saved) : _state(state) {}
  bool HasKey(std::string_view key) const override;
  std::optional<int> FindInt(std::string_view key) const override;
  std::optional<float> FindFloat(std::string_view key) const override;
  std::optional<std::string> FindString(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  SaveState saveState() const override { return _state; }
  Entries AllEntries() const override { return _values; }

 private:
  Entries _values;
  SaveState _state;
};

// Every value is held in memory and written through to the file. Only a file that SQLite calls
// corrupt or not a database (or that is no file at all) is moved aside; any other fault keeps
// the file and the values, and the writes are retried (on the next write, RetryPendingWrites and
// at close). A file that can be read but not written (a read-only folder) is used read-only.
class SqliteKeyValueStore final : public KeyValueStore {
 public:
  // Opens the store file, creating it (and its folder) when absent. A corrupt file is moved aside
  // under a new name, never deleted or overwritten; the error is logged with both paths and a
  // fresh, empty file takes its place. Nothing only when the file exists and its values cannot be
  // read at all (the reason is logged). `vfs` names an SQLite file system (tests inject faults).
  static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& file, const char* vfs = nullptr);
  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  const std::filesystem::path& file() const { return _file; }

  bool HasKey(std::string_view key) const override { return _values.HasKey(key); }
  std::optional<int> FindInt(std::string_view key) const override { return _values.FindInt(key); }
  std::optional<float> FindFloat(std::string_view key) const override { return _values.FindFloat(key); }
  std::optional<std::string> FindString(std::string_view key) const override { return _values.FindString(key); }
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  using KeyValueStore::SetInts;
  void SetInts(std::span<const std::pair<std::string_view, int>> values) override;
  SaveState saveState() const override;
  bool RetryPendingWrites() override;
  Entries AllEntries() const override { return _values.AllEntries(); }

 private:
  SqliteKeyValueStore() = default;
  // Opens `file` for writing and prepares the statements; false with the reason and SQLite's code.
  bool OpenWritable(std::string& error, int& code);
  void CloseDatabase();
  // Writes every pending key in one transaction; logs the first failure of a run of them.
  bool Flush();
  void Touch(std::string_view key);

  std::filesystem::path _file;
  std::string _vfs;
  MemoryKeyValueStore _values;
  std::set<std::string, std::less<>> _pending;  // keys whose value (or absence) is not yet in the file
  bool _pendingDeleteAll = false;
  bool _readOnly = false;  // the file can be read but not written
  bool _failing = false;   // the last write failed (logged once until one succeeds)
  sqlite3* _db = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;
};

// Where a store file that cannot be used is moved: "<file>.corrupt-<date>-<time>", with "-2",
// "-3"... added when that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& file);

// The process's store. On first use it opens "store.db" in the data folder; when no file can be
// used the game runs on an empty store in memory (reported as Unsaved). InstallProcessStore replaces it (tests).
KeyValueStore& ProcessStore();
void InstallProcessStore(std::unique_ptr<KeyValueStore> store);

}  // namespace engine

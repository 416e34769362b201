#pragma once
// The persistent key-value store: text keys to integer, float or text values. Two backends: an
// SQLite file (every write is its own committed transaction) and memory (tests).

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
 public:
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

  using Value = std::variant<int, float, std::string>;
  using Entries = std::map<std::string, Value, std::less<>>;
  // Every key and its value (a recording starts from them).
  virtual Entries AllEntries() const = 0;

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
  bool HasKey(std::string_view key) const override;
  std::optional<int> FindInt(std::string_view key) const override;
  std::optional<float> FindFloat(std::string_view key) const override;
  std::optional<std::string> FindString(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  Entries AllEntries() const override { return _values; }

 private:
  Entries _values;
};

class SqliteKeyValueStore final : public KeyValueStore {
 public:
  // Opens the store file, creating it (and its folder) when absent. A file that cannot be opened
  // or is corrupt is moved aside under a new name, never deleted or overwritten; the error is
  // logged with both paths and a fresh, empty file takes its place. Nothing only when even that
  // fails (the reason is logged).
  static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& file);
  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  const std::filesystem::path& file() const { return _file; }

  bool HasKey(std::string_view key) const override;
  std::optional<int> FindInt(std::string_view key) const override;
  std::optional<float> FindFloat(std::string_view key) const override;
  std::optional<std::string> FindString(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  Entries AllEntries() const override;

 private:
  SqliteKeyValueStore() = default;
  // Opens and checks `file`; on failure returns nothing and says why in `error`.
  static std::unique_ptr<SqliteKeyValueStore> TryOpen(const std::filesystem::path& file, std::string& error);
  // Runs a prepared statement that returns no rows; logs a failure.
  void Write(sqlite3_stmt* statement, std::string_view key, std::string_view what);
  // Steps the read statement for `key`; true with a row ready for the column calls.
  bool ReadRow(std::string_view key) const;

  std::filesystem::path _file;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _select = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;
  sqlite3_stmt* _deleteAll = nullptr;
};

// Where a store file that cannot be used is moved: "<file>.corrupt-<date>-<time>", with "-2",
// "-3"... added when that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& file);

// The folder for the player's data: the one set by SetDataFolder (the program's --data-dir), or
// the platform's per-user data folder for the game.
void SetDataFolder(std::filesystem::path folder);
std::filesystem::path DataFolder();

// The process's store. On first use it opens "store.db" in the data folder; when no file can be
// used the game runs on an empty store in memory. InstallProcessStore replaces it (tests).
KeyValueStore& ProcessStore();
void InstallProcessStore(std::unique_ptr<KeyValueStore> store);

}  // namespace engine

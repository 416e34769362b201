#include "engine/platform/KeyValueStore.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

#include "support/FaultVfs.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using testing_support::LogCapture;
using testing_support::TempDir;

// The same behaviour from both backends.
class KeyValueStoreBackends : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::string_view(GetParam()) == "memory") {
      _store = std::make_unique<MemoryKeyValueStore>();
    } else {
      _store = SqliteKeyValueStore::Open(_dir / "store.db");
    }
    ASSERT_NE(_store, nullptr);
  }
  TempDir _dir;
  std::unique_ptr<KeyValueStore> _store;
};

TEST_P(KeyValueStoreBackends, TypedValues) {
  KeyValueStore& store = *_store;
  EXPECT_FALSE(store.HasKey("coin"));
  EXPECT_EQ(store.GetInt("coin", 7), 7);
  store.SetInt("coin", -20);
  store.SetFloat("volume", 0.25f);
  store.SetString("name", "Pilot 'Ace' \"One\"");
  EXPECT_TRUE(store.HasKey("coin"));
  EXPECT_EQ(store.GetInt("coin", 7), -20);
  EXPECT_EQ(store.GetFloat("volume", 1), 0.25f);
  EXPECT_EQ(store.GetString("name", ""), "Pilot 'Ace' \"One\"");
  // A key read as another type than it holds gives the default.
  EXPECT_EQ(store.GetInt("volume", 3), 3);
  EXPECT_EQ(store.GetString("coin", "none"), "none");
  // Writing another type replaces the value.
  store.SetString("coin", "many");
  EXPECT_EQ(store.GetInt("coin", 1), 1);
  EXPECT_EQ(store.GetString("coin", ""), "many");
  // Keys are plain data, never part of a statement.
  const std::string hostile = "x'); DROP TABLE kv; --";
  store.SetInt(hostile, 5);
  EXPECT_EQ(store.GetInt(hostile, 0), 5);
  EXPECT_EQ(store.GetInt("coin_", 0), 0);

  store.DeleteKey("name");
  EXPECT_FALSE(store.HasKey("name"));
  EXPECT_TRUE(store.HasKey("volume"));
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("volume"));
  EXPECT_FALSE(store.HasKey(hostile));
}

INSTANTIATE_TEST_SUITE_P(Both, KeyValueStoreBackends, testing::Values("memory", "sqlite"));

TEST(SqliteKeyValueStore, ValuesSurviveReopening) {
  TempDir dir;
  {
    auto store = SqliteKeyValueStore::Open(dir / "nested" / "folder" / "store.db");
    ASSERT_NE(store, nullptr);
    store->SetInt("wins", 12);
    store->SetFloat("f", 1.5f);
  }
  auto store = SqliteKeyValueStore::Open(dir / "nested" / "folder" / "store.db");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("wins", 0), 12);
  EXPECT_EQ(store->GetFloat("f", 0), 1.5f);
}

// A child process writes, reports that it has, and is killed without any chance to clean up.
TEST(SqliteKeyValueStore, ValuesSurviveAKilledProcess) {
  TempDir dir;
  const auto file = dir / "store.db";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    auto store = SqliteKeyValueStore::Open(file);
    if (!store) _exit(2);
    for (int i = 0; i < 50; ++i) store->SetInt("upgrade_unlocked_88_" + std::to_string(i), i);
    store->SetString("name", "written before the crash");
    store->SetFloat("volume", 0.75f);
    store->SetInt("coin", 1234);
    const char done = 1;
    if (write(ready[1], &done, 1) != 1) _exit(3);
    while (true) pause();  // the store stays open until the kill
  }
  close(ready[1]);
  char done = 0;
  ASSERT_EQ(read(ready[0], &done, 1), 1);
  close(ready[0]);
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));

  LogCapture log;
  auto store = SqliteKeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(log.errors.size(), 0u) << log.AllErrors();
  EXPECT_EQ(store->GetInt("coin", 0), 1234);
  EXPECT_EQ(store->GetString("name", ""), "written before the crash");
  EXPECT_EQ(store->GetFloat("volume", 0), 0.75f);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(store->GetInt("upgrade_unlocked_88_" + std::to_string(i), -1), i);
}

// Whatever is wrong with the file, it is moved aside untouched and the game gets a working store.
TEST(SqliteKeyValueStore, UnusableFileIsMovedAsideAndReplaced) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> spoil;
  };
  const Case cases[] = {
      {"not a database", [](const auto& file) { std::ofstream(file) << "these are not the pages you are looking for"; }},
      {"damaged pages",
       [](const auto& file) {
         {
           auto store = SqliteKeyValueStore::Open(file);
           for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
         }
         // Keep the header, scribble over the tree pages.
         std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(4096 + 100);
         const std::string junk(3 * 4096, '\x5a');
         io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
       }},
      {"a folder in the way", [](const auto& file) { std::filesystem::create_directories(file / "inside"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const auto file = dir / "store.db";
    c.spoil(file);
    std::ofstream(dir / "store.db-wal") << "stale journal";
    const bool wasFolder = std::filesystem::is_directory(file);
    const std::string before = wasFolder ? "" : dir.Read("store.db");

    LogCapture log;
    auto store = SqliteKeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("key1"));
    store->SetInt("coin", 5);
    EXPECT_EQ(store->GetInt("coin", 0), 5);

    // The old file sits beside the new one under a new name, byte for byte, with its journal.
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
      if (name.rfind("store.db.corrupt-", 0) == 0 && !companion) {
        aside.push_back(entry.path());
      }
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(std::filesystem::is_directory(aside[0]), wasFolder);
    if (!wasFolder) {
      EXPECT_EQ(dir.Read(aside[0].filename().string()), before);
    }
    auto wal = aside[0];
    wal += "-wal";
    EXPECT_EQ(dir.Read(wal.filename().string()), "stale journal");

    // One line names both files.
    ASSERT_EQ(log.errors.size(), 1u) << log.AllErrors();
    EXPECT_NE(log.errors[0].find(file.string() + "\""), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find(aside[0].string()), std::string::npos) << log.errors[0];
  }
}

// The store's folder holds nothing but the store and its journals: nothing was moved aside.
bool NothingMovedAside(const TempDir& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.path().filename().string().find("corrupt") != std::string::npos) return false;
  return true;
}

class StoreFaultTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(testing_support::FaultVfs(), nullptr);
    auto store = SqliteKeyValueStore::Open(_file);
    store->SetInt("coin", 500);
    store->SetInt("wins", 3);
  }
  void TearDown() override { testing_support::Faults() = {}; }
  std::unique_ptr<SqliteKeyValueStore> Reopen() { return SqliteKeyValueStore::Open(_file); }

  TempDir _dir;
  std::filesystem::path _file = _dir / "store.db";
};

// A full disk: the file and every value stay, the writes are kept in memory and reach the file
// once there is room again (on a retry, or at the latest when the store closes).
TEST_F(StoreFaultTest, AFullDiskKeepsTheFileAndTheValues) {
  auto& faults = testing_support::Faults();
  auto store = SqliteKeyValueStore::Open(_file, testing_support::FaultVfs());
  ASSERT_NE(store, nullptr);
  LogCapture log;
  faults.diskFull = true;
  store->SetInt("coin", 700);
  store->SetInts({{"coin", 900}, {"wins", 4}});
  store->DeleteKey("selected_airplane");
  EXPECT_EQ(store->GetInt("coin", 0), 900);
  EXPECT_EQ(store->GetInt("wins", 0), 4);
  EXPECT_EQ(store->saveState(), KeyValueStore::SaveState::Unsaved);
  EXPECT_FALSE(store->RetryPendingWrites());
  EXPECT_EQ(log.errors.size(), 1u) << log.AllErrors();  // once for the whole run of failures
  EXPECT_NE(log.errors[0].find("cannot save"), std::string::npos) << log.errors[0];

  faults.diskFull = false;
  EXPECT_TRUE(store->RetryPendingWrites());
  EXPECT_EQ(store->saveState(), KeyValueStore::SaveState::Saved);
  faults.diskFull = true;
  store->SetInt("coin", 1000);
  faults.diskFull = false;
  store.reset();
  EXPECT_TRUE(NothingMovedAside(_dir));
  auto again = Reopen();
  EXPECT_EQ(again->GetInt("coin", 0), 1000);
  EXPECT_EQ(again->GetInt("wins", 0), 4);
}

// A drive that fails to read: the file is not called broken; its values come from a copy and
// saving resumes once the file can be opened again.
TEST_F(StoreFaultTest, AReadErrorKeepsTheFile) {
  auto& faults = testing_support::Faults();
  const std::string before = _dir.Read("store.db");
  faults.readError = true;
  LogCapture log;
  auto store = SqliteKeyValueStore::Open(_file, testing_support::FaultVfs());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("coin", 0), 500);
  EXPECT_EQ(store->saveState(), KeyValueStore::SaveState::Unsaved);
  store->SetInt("coin", 650);
  EXPECT_EQ(_dir.Read("store.db"), before);
  EXPECT_TRUE(NothingMovedAside(_dir));
  EXPECT_FALSE(log.errors.empty());
  EXPECT_NE(log.AllErrors().find("left as it is"), std::string::npos) << log.AllErrors();

  faults.readError = false;
  EXPECT_TRUE(store->RetryPendingWrites());
  store.reset();
  EXPECT_EQ(Reopen()->GetInt("coin", 0), 650);
}

// A read-only folder: the saved progress is used, read-only, and the file is not touched.
TEST_F(StoreFaultTest, AReadOnlyFolderOpensTheSaveReadOnly) {
  auto& faults = testing_support::Faults();
  const std::string before = _dir.Read("store.db");
  faults.readOnly = true;
  LogCapture log;
  auto store = SqliteKeyValueStore::Open(_file, testing_support::FaultVfs());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("coin", 0), 500);
  EXPECT_EQ(store->GetInt("wins", 0), 3);
  EXPECT_EQ(store->saveState(), KeyValueStore::SaveState::ReadOnly);
  ASSERT_EQ(log.errors.size(), 1u) << log.AllErrors();
  EXPECT_NE(log.errors[0].find("read-only"), std::string::npos) << log.errors[0];
  store->SetInt("coin", 800);
  EXPECT_EQ(store->GetInt("coin", 0), 800);
  store.reset();
  faults.readOnly = false;
  EXPECT_EQ(_dir.Read("store.db"), before);
  EXPECT_TRUE(NothingMovedAside(_dir));
  EXPECT_EQ(Reopen()->GetInt("coin", 0), 500);
}

TEST(SqliteKeyValueStore, AsideNameNeverReusesAName) {
  TempDir dir;
  const auto file = dir / "store.db";
  const auto first = AsideName(file);
  std::ofstream(first) << "taken";
  const auto second = AsideName(file);
  EXPECT_NE(first, second);
  EXPECT_EQ(second.string().rfind(first.string(), 0), 0u);  // same stamp, a number added
}

TEST(ProcessStore, OpensInTheDataFolder) {
  TempDir dir;
  SetDataFolder(dir.path());
  InstallProcessStore(nullptr);
  ProcessStore().SetInt("wins", 3);
  EXPECT_TRUE(std::filesystem::exists(dir / "store.db"));
  InstallProcessStore(std::make_unique<MemoryKeyValueStore>());
  EXPECT_FALSE(ProcessStore().HasKey("wins"));
  SetDataFolder({});
}

}  // namespace
}  // namespace engine

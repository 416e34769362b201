// Buying and a mission's pay survive the process being killed at any store write: after a SIGKILL
// between any two writes, the store file holds the coins with what they bought, or neither.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "data/Items.h"
#include "menus/upgrades/UpgradesFixture.h"

using namespace Quorvel;
using namespace upgradestest;
namespace fs = std::filesystem;

namespace {

// Passes everything to the store file, and kills the process just before its write number `killAt`.
class KillingStore final : public engine::KeyValueStore {
 public:
  KillingStore(engine::KeyValueStore& file, int killAt) : _file(file), _killAt(killAt) {}
  bool HasKey(std::string_view key) const override { return _file.HasKey(key); }
  std::optional<int> FindInt(std::string_view key) const override { return _file.FindInt(key); }
  std::optional<float> FindFloat(std::string_view key) const override { return _file.FindFloat(key); }
  std::optional<std::string> FindString(std::string_view key) const override { return _file.FindString(key); }
  void SetInt(std::string_view key, int value) override { Write(), _file.SetInt(key, value); }
  void SetFloat(std::string_view key, float value) override { Write(), _file.SetFloat(key, value); }
  void SetString(std::string_view key, std::string_view value) override { Write(), _file.SetString(key, value); }
  void DeleteKey(std::string_view key) override { Write(), _file.DeleteKey(key); }
  void DeleteAll() override { Write(), _file.DeleteAll(); }
  using KeyValueStore::SetInts;
  void SetInts(std::span<const std::pair<std::string_view, int>> values) override { Write(), _file.SetInts(values); }

 private:
  // Runs before the forwarded call, through the comma operator, so the file has not yet seen the
  // write that dies. The count starts at 0: with killAt 2, writes 0 and 1 reach the file and the
  // process dies at the third. SetInts counts once for its whole batch, so no kill falls between
  // the values of one batch.
  void Write() {
    if (_writes++ == _killAt) raise(SIGKILL);
  }
  engine::KeyValueStore& _file;
  int _killAt;
  int _writes = 0;
};

// Each attempt forks, so the child's purchases and its replaced `store` leave the parent's fixture
// as it was, and the next attempt starts from the same state.
class PurchaseKill : public Upgrades {
 protected:
  void SetUp() override {
    Upgrades::SetUp();
    // The name takes the process id, so test processes running at once do not share a directory.
    // The children use the path worked out here, not one from their own id.
    _dir = fs::temp_directory_path() / ("skyrend_kill_" + std::to_string(getpid()));
    fs::remove_all(_dir);
    fs::create_directories(_dir);
  }
  void TearDown() override {
    fs::remove_all(_dir);
    Upgrades::TearDown();
  }

  // Runs `act` in a child over a fresh store file seeded with `coins`, killed before its write
  // number `killAt`. True when the child was killed, false when `act` finished first.
  bool RunKilledAt(int killAt, int coins, const std::function<void()>& act) {
    fs::remove_all(_dir / "store.db");
    // SQLite replays a leftover write-ahead log when it opens a database, so the side files are
    // removed too; otherwise a killed run could leak into the next.
    fs::remove_all(_dir / "store.db-wal");
    fs::remove_all(_dir / "store.db-shm");
    const pid_t pid = fork();
    if (pid == 0) {
      auto file = engine::SqliteKeyValueStore::Open(_dir / "store.db");
      if (!file) _exit(3);
      // Seeded straight into the file, past the counter, so that write number 0 is the first one
      // `act` makes.
      file->SetInt("coin", coins);
      file->SetInt("wins", 3);
      KillingStore killing(*file, killAt);
      store = std::make_unique<LocalStore>(killing);
      act();
      // Skips destructors and the test runner's own shutdown, which belong to the parent. A failed
      // expectation inside `act` would not change this exit code, which is why the store is
      // checked in the parent.
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) {
      // Exit code 3 means the store file did not open: it fails here, and the caller's loop ends
      // as after a finished run.
      EXPECT_EQ(WEXITSTATUS(status), 0) << "write " << killAt;
      return false;
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "write " << killAt;
    return true;
  }
  std::unique_ptr<engine::SqliteKeyValueStore> Stored() { return engine::SqliteKeyValueStore::Open(_dir / "store.db"); }

  // Kills `act` at each of its writes in turn, checks the store after each, and answers how many
  // writes it made.
  int KillAtEveryWrite(int coins, const std::function<void()>& act,
                       const std::function<void(engine::KeyValueStore&, bool done)>& check) {
    int k = 0;
    for (; k < 50; ++k) {
      const bool killed = RunKilledAt(k, coins, act);
      auto stored = Stored();
      EXPECT_TRUE(stored) << "write " << k;
      if (stored) check(*stored, !killed);
      // Leaving before the increment makes k the number of writes: an act of one write is killed
      // at k = 0, finishes at k = 1 and answers 1.
      if (!killed) break;
    }
    return k;
  }

  fs::path _dir;
};

TEST_F(PurchaseKill, AnAirplaneIsPaidAndOwnedTogether) {
  SetWins(3);
  const int price = items->GetAirplaneItemById(A2)->cost.cost;
  // The 11 coins left over tell a paid purchase from an unpaid one.
  const int coins = price + 11;
  const int writes = KillAtEveryWrite(
      coins,
      [&] {
        UpgradesWindowCtrl* w = Open();
        w->OnClickNextButton();
        w->OnClickBuyButton();
      },
      [&](engine::KeyValueStore& s, bool done) {
        const bool owned = s.GetInt(StoreKeys::AirplanePurchased(A2), 0) == 1;
        EXPECT_EQ(s.GetInt("coin", -1), owned ? 11 : coins);
        // Without this, an act that bought nothing would satisfy the either-or check above.
        if (done) {
          EXPECT_TRUE(owned);
        }
      });
  EXPECT_GE(writes, 1);
}

TEST_F(PurchaseKill, AnUpgradeIsPaidUnlockedAndInstalledTogether) {
  using Type = Data::UpgradableTypeIDs;
  const Data::UpgradableItemData* next = items->GetUpgradableItem(A1, static_cast<int>(Type::ENGINE), 2);
  ASSERT_TRUE(next);
  const int price = next->cost.cost;
  const int coins = price + 5;
  const int writes = KillAtEveryWrite(
      coins,
      [&] {
        UpgradesWindowCtrl* w = Open();
        w->OnClickUpgradeItem(Type::ENGINE);
        w->OnClickUpgradeActionButton();
      },
      [&](engine::KeyValueStore& s, bool done) {
        // The defaults read missing keys as level 1 and not unlocked, the state before the
        // purchase. A missing coin entry reads as -1 and fails.
        const int level = s.GetInt(StoreKeys::UpgradeLevel(A1, static_cast<int>(Type::ENGINE)), 1);
        const bool unlocked = s.GetInt(StoreKeys::UpgradeUnlocked(A1, next->itemId), 0) == 1;
        EXPECT_EQ(unlocked, level == 2);
        EXPECT_EQ(s.GetInt("coin", -1), level == 2 ? 5 : coins);
        if (done) {
          EXPECT_EQ(level, 2);
        }
      });
  EXPECT_GE(writes, 1);
}

TEST_F(PurchaseKill, AWonMissionIsPaidAndCountedTogether) {
  const int soldier = static_cast<int>(Data::SceneItemIDs::SOLDIER);
  ASSERT_GT(items->GetSceneItemById(soldier)->rewardOnDestroy, 0);
  const int writes = KillAtEveryWrite(
      100,
      [&] {
        sc->LoadMission(4, false);
        for (int i = 0; i < 3; ++i) sc->OnKilledEnemy(soldier);
        sc->Victory();
      },
      [&](engine::KeyValueStore& s, bool done) {
        const bool won = s.GetInt("wins", 0) == 4;
        // The exact pay is left open: more than the seeded 100 coins must go together with the
        // fourth win, and neither may appear alone.
        EXPECT_EQ(s.GetInt("coin", -1) > 100, won);
        if (done) {
          EXPECT_TRUE(won);
        }
      });
  EXPECT_GE(writes, 1);
}

}  // namespace

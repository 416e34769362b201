#pragma once
// What one mission has done so far, apart from the scene that shows it: the kills, the defeats in
// a row, the fuel-station stop and what the mission's end paid. Plain C++: the mission controller
// owns it and writes the pay through the coin ledger; the screens follow its events and read the
// pay, never writing it.

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Quorvel {

// Listeners of one event type, each with a handle to remove it by.
template <class E>
class SessionSignal {
 public:
  using Handle = int;
  Handle Add(std::function<void(const E&)> listener) {
    _listeners.emplace_back(++_last, std::move(listener));
    return _last;
  }
  void Remove(Handle handle) {
    std::erase_if(_listeners, [handle](const auto& entry) { return entry.first == handle; });
  }
  void Raise(const E& event) const {
    // A copy: a listener may add or remove listeners.
    const auto listeners = _listeners;
    for (const auto& entry : listeners) entry.second(event);
  }

 private:
  std::vector<std::pair<Handle, std::function<void(const E&)>>> _listeners;
  Handle _last = 0;
};

class MissionSession {
 public:
  // Kills by enemy kind, in the order the kinds were first killed.
  using KillMap = std::vector<std::pair<int, int>>;
  // What the end of a mission paid: the distance reward and the kill reward.
  struct Pay {
    int distance = 0;
    int kills = 0;
    int total() const { return distance + kills; }
  };

  struct EnemyDestroyed {
    int configId;
  };
  struct MissionEnded {
    bool victory;
    Pay pay;  // what this end paid; nothing for a fuel-station stop
  };
  struct RefuelStop {
    int runway;
  };
  // The result is due (2 s after the end): what the result window shows.
  struct ResultDue {
    bool victory;
    Pay pay;  // everything the end paid, what came in after it included
  };

  SessionSignal<EnemyDestroyed> enemyDestroyed;
  SessionSignal<MissionEnded> missionEnded;
  SessionSignal<RefuelStop> refuelStop;
  SessionSignal<ResultDue> resultDue;

  // A load of `mission`: a new mission starts its defeat count again; a fresh load (not a revive)
  // forgets the kills. Either way the coming end is not paid yet. The fuel-station flag stays
  // until the next victory.
  void OnLoad(int mission, bool isRevive) {
    if (mission != _defeatCountMission) {
      _defeatCount = 0;
      _defeatCountMission = mission;
    }
    _endPaid = false;
    _pay = {};
    _slotEnds.clear();
    if (isRevive) return;
    _killedEnemiesDictionary.emplace();
    _killsRewardPaid = 0;
  }

  // Counts a destroyed enemy; nothing before the first fresh load.
  void CountKill(int configId) {
    if (!_killedEnemiesDictionary) return;
    auto it = std::find_if(_killedEnemiesDictionary->begin(), _killedEnemiesDictionary->end(), [configId](const auto& e) { return e.first == configId; });
    if (it != _killedEnemiesDictionary->end()) ++it->second;
    else _killedEnemiesDictionary->emplace_back(configId, 1);
    enemyDestroyed.Raise({configId});
  }
  const KillMap* kills() const { return _killedEnemiesDictionary ? &*_killedEnemiesDictionary : nullptr; }
  int killCount() const {
    int n = 0;
    if (_killedEnemiesDictionary)
      for (const auto& entry : *_killedEnemiesDictionary) n += entry.second;
    return n;
  }

  void CountDefeat(int mission, int most) {
    if (_defeatCountMission == mission) _defeatCount = std::min(_defeatCount + 1, most);
  }
  int defeatCount() const { return _defeatCount; }

  // The mission ended at a fuel station: nothing is paid until the flight finally ends.
  void StopToRefuel(int runway) {
    _isAirplaneLandedAtFuelStation = true;
    refuelStop.Raise({runway});
  }
  void ClearRefuelStop() { _isAirplaneLandedAtFuelStation = false; }
  bool isRefuelStop() const { return _isAirplaneLandedAtFuelStation; }

  // The end's pay, given the distance reward and the whole kill reward so far: the kills already
  // paid on an earlier leg are not paid again. Answers the coins to add.
  int PayEnd(int distanceReward, int killsReward) {
    _endPaid = true;
    _pay.distance = distanceReward;
    _pay.kills = std::max(0, killsReward - _killsRewardPaid);
    _killsRewardPaid += _pay.kills;
    return _pay.total();
  }
  // What came in after a paid end (a bomb still falling, a wreck still sliding); answers the
  // coins to add, 0 before a paid end.
  int Settle(int distanceReward, int killsReward) {
    if (!_endPaid) return 0;
    const int extraDistance = std::max(0, distanceReward - _pay.distance);
    const int extraKills = std::max(0, killsReward - _killsRewardPaid);
    _pay.distance += extraDistance;
    _pay.kills += extraKills;
    _killsRewardPaid += extraKills;
    return extraDistance + extraKills;
  }
  bool endPaid() const { return _endPaid; }

  // One slot's airplane has landed or is lost; its first end counts. Answers whether all `slots`
  // have ended.
  bool EndSlot(int slot, bool landed, int slots) {
    if (slot < 0) return false;
    if (static_cast<int>(_slotEnds.size()) <= slot) _slotEnds.resize(slot + 1, SlotEnd::Flying);
    if (_slotEnds[slot] == SlotEnd::Flying) _slotEnds[slot] = landed ? SlotEnd::Landed : SlotEnd::Lost;
    for (int s = 0; s < slots; ++s)
      if (s >= static_cast<int>(_slotEnds.size()) || _slotEnds[s] == SlotEnd::Flying) return false;
    return true;
  }
  bool SlotFlying(int slot) const {
    return slot >= static_cast<int>(_slotEnds.size()) || _slotEnds[slot] == SlotEnd::Flying;
  }
  bool AnySlotLanded() const { return std::find(_slotEnds.begin(), _slotEnds.end(), SlotEnd::Landed) != _slotEnds.end(); }
  // Everything this end paid; nothing before a paid end.
  Pay pay() const { return _endPaid ? _pay : Pay{}; }

 private:
  enum class SlotEnd { Flying, Landed, Lost };
  std::vector<SlotEnd> _slotEnds;
  std::optional<KillMap> _killedEnemiesDictionary;
  int _defeatCountMission = -999;
  int _defeatCount = 0;
  bool _isAirplaneLandedAtFuelStation = false;
  bool _endPaid = false;
  Pay _pay;
  int _killsRewardPaid = 0;
};

}  // namespace Quorvel

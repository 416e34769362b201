#pragma once
// The score of a versus match on the ring arena: each seat owns the stretch of ring that begins at
// its runway (its ground guns stand there and fire at the other seat), a downed airplane scores for
// the other seat, and the first to `downsToWin` wins, or at the time limit the one ahead.

#include <array>
#include <cstddef>
#include <vector>

namespace Quorvel {

class VersusMatch {
 public:
  // The ring's length and, by seat, the x of the seat's runway (ascending).
  // timeLimit: game seconds before the match ends on the score (0: none).
  VersusMatch(int downsToWin, float period, std::vector<float> runwayX, float timeLimit = 0);

  int downsToWin() const { return _downsToWin; }
  float period() const { return _period; }
  // Downs scored by each seat (the other seat's airplanes brought down).
  const std::array<int, 2>& score() const { return _score; }
  // The seat that has won, -1 while the match goes on.
  int winner() const { return _winner; }
  // Ended, by downs or by the time limit; a level score at the limit is a draw (no winner).
  bool over() const { return _over; }
  bool draw() const { return _over && _winner < 0; }
  float timeLimit() const { return _timeLimit; }
  float elapsed() const { return _elapsed; }
  int seats() const { return static_cast<int>(_runwayX.size()); }
  float RunwayX(int seat) const { return _runwayX[static_cast<std::size_t>(seat)]; }

  // x brought into [0, period).
  float Wrap(float x) const;
  // How far ahead round the ring `to` lies from `from`, in [0, period).
  float Ahead(float from, float to) const;
  // The seat whose stretch x lies on: from its runway up to the next seat's.
  int SideAt(float x) const;
  // The airplane of `seat` is down: the other seat scores. True when that wins the match; nothing
  // counts once it is won.
  bool CountDown(int seat);
  // Game time goes on by dt. True when this reaches the limit: the seat with more downs wins.
  bool Tick(float dt);

 private:
  int _downsToWin;
  float _period;
  std::vector<float> _runwayX;
  std::array<int, 2> _score{0, 0};
  int _winner = -1;
  bool _over = false;
  float _timeLimit = 0;
  float _elapsed = 0;
};

}  // namespace Quorvel

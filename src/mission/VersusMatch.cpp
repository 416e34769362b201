/*
 * Scores a two-seat match on a ring. Positions are reduced modulo the period, and once _over is
 * set CountDown and Tick change nothing more, so whichever ends the match first fixes the result.
 */
#include "mission/VersusMatch.h"

#include <algorithm>
#include <cmath>

namespace Quorvel {

VersusMatch::VersusMatch(int downsToWin, float period, std::vector<float> runwayX, float timeLimit)
    : _downsToWin(std::max(downsToWin, 1)), _period(period), _runwayX(std::move(runwayX)),
      _timeLimit(std::max(timeLimit, 0.0f)) {
  if (_runwayX.empty()) _runwayX.push_back(0);
}

float VersusMatch::Wrap(float x) const {
  if (_period <= 0) return x;
  // fmod keeps the sign of x: with a period of 100, -30 gives -30 and becomes 70.
  const float w = std::fmod(x, _period);
  return w < 0 ? w + _period : w;
}

float VersusMatch::Ahead(float from, float to) const {
  if (_period <= 0) return to - from;
  return Wrap(to - from);
}

int VersusMatch::SideAt(float x) const {
  // The last runway at or before x round the ring owns it.
  const float p = Wrap(x);
  // Seat order wraps here: with runways at 10 and 60 on a ring of 100, x = 5 matches neither and
  // stays with seat 1.
  int side = static_cast<int>(_runwayX.size()) - 1;
  for (size_t seat = 0; seat < _runwayX.size(); ++seat)
    if (Wrap(_runwayX[seat]) <= p) side = static_cast<int>(seat);
  return side;
}

bool VersusMatch::CountDown(int seat) {
  if (_over || seat < 0 || seat > 1) return false;
  const int other = 1 - seat;
  if (++_score[static_cast<size_t>(other)] >= _downsToWin) _winner = other;
  _over = _winner >= 0;
  return _over;
}

bool VersusMatch::Tick(float dt) {
  if (_over || _timeLimit <= 0) return false;
  _elapsed += dt;
  if (_elapsed < _timeLimit) return false;
  _over = true;
  if (_score[0] != _score[1]) _winner = _score[0] > _score[1] ? 0 : 1;
  return true;
}

}  // namespace Quorvel

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Transform;
using TweenHandle = uint64_t;

enum class Ease { Linear, InOutSine };
float Evaluate(Ease ease, float t);

// Moves values of a transform over game time; a tween ends with its transform.
class TweenRunner {
 public:
  TweenHandle LocalMoveX(Transform* target, float toX, float duration, Ease ease = Ease::InOutSine,
                         std::function<void()> onComplete = {});
  void Kill(TweenHandle handle);
  void KillOn(const Transform* target);
  bool IsActive(TweenHandle handle) const;
  void Tick(float deltaTime);
  size_t count() const { return tweens_.size(); }

 private:
  struct Item {
    TweenHandle id;
    Ref<Transform> target;
    float from, to, duration, elapsed;
    Ease ease;
    std::function<void()> onComplete;
    bool started = false;
  };
  std::vector<Item> tweens_;
  TweenHandle nextId_ = 0;
};

namespace Tween {
TweenHandle LocalMoveX(Transform* target, float toX, float duration, Ease ease = Ease::InOutSine,
                       std::function<void()> onComplete = {});
void Kill(TweenHandle handle);
}  // namespace Tween

}  // namespace engine

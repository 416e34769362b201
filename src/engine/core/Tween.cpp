#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

float Evaluate(Ease ease, float t) {
  t = Mathf::Clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
  }
  return t;
}

TweenHandle TweenRunner::LocalMoveX(Transform* target, float toX, float duration, Ease ease,
                                    std::function<void()> onComplete) {
  Item item{++nextId_, Ref<Transform>(target), 0, toX, std::max(duration, 0.0f), 0, ease, std::move(onComplete)};
  tweens_.push_back(std::move(item));
  return nextId_;
}

void TweenRunner::Kill(TweenHandle handle) {
  std::erase_if(tweens_, [&](const Item& i) { return i.id == handle; });
}

void TweenRunner::KillOn(const Transform* target) {
  std::erase_if(tweens_, [&](const Item& i) { return i.target.raw() == target; });
}

bool TweenRunner::IsActive(TweenHandle handle) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Item& i) { return i.id == handle; });
}

void TweenRunner::Tick(float deltaTime) {
  std::vector<std::function<void()>> completed;
  for (auto& item : tweens_) {
    Transform* t = item.target.get();
    if (!t) continue;
    if (!item.started) {  // the start value is read when the tween first runs
      item.from = t->localPosition().x;
      item.started = true;
    }
    item.elapsed += deltaTime;
    float k = item.duration > 0 ? item.elapsed / item.duration : 1.0f;
    Vec3 p = t->localPosition();
    p.x = Mathf::LerpUnclamped(item.from, item.to, Evaluate(item.ease, k));
    t->set_localPosition(p);
    if (k >= 1.0f && item.onComplete) completed.push_back(std::move(item.onComplete));
  }
  std::erase_if(tweens_, [](const Item& i) {
    return !i.target || (i.started && (i.duration <= 0 || i.elapsed >= i.duration));
  });
  for (auto& fn : completed) fn();
}

namespace Tween {
TweenHandle LocalMoveX(Transform* target, float toX, float duration, Ease ease, std::function<void()> onComplete) {
  return Engine::Get().tweens().LocalMoveX(target, toX, duration, ease, std::move(onComplete));
}
void Kill(TweenHandle handle) { Engine::Get().tweens().Kill(handle); }
}  // namespace Tween

}  // namespace engine

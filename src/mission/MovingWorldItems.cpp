/*
 * Moves and dresses the stage's scenery: a train, drifting items, a light that follows the
 * airplane and pictures chosen by week. The train splits its work: a routine polls every half
 * second for the start and then for the end of the run, while Update moves it as long as the flag
 * is set. What depends on the airplane or the week is asked of ContextOf at the moment of use.
 */
#include "mission/MovingWorldItems.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "foundation/SoundController.h"
#include "mission/MissionContext.h"
#include "mission/EnemyBaseCtrl.h"

namespace Quorvel {

void TrainItemCtrl::Start() {
  _checks = StartRoutine(_Repeat(1, 0.5f, true));
  if (auto* enemy = GetComponent<EnemyBaseCtrl>()) {
    // Assigning the event replaces its callback, so the earlier one is captured and called first.
    // The callback lives in another component, hence the Ref and the null test on each call.
    engine::Ref<TrainItemCtrl> self(this);
    auto previous = enemy->OnKilledEvent;
    enemy->OnKilledEvent = [self, previous] {
      if (previous) previous();
      if (auto* t = self.get()) t->_OnKilled();
    };
  }
}

engine::Routine TrainItemCtrl::_Repeat(float first, float every, bool activation) {
  co_await engine::WaitSeconds(first);
  for (;;) {
    if (activation) _CheckActivation();
    else _CheckDeactivation();
    co_await engine::WaitSeconds(every);
  }
}

void TrainItemCtrl::_CheckActivation() {
  MissionContext* context = ContextOf(gameObject());
  engine::GameObject* p = context ? context->PlayerObject() : nullptr;
  if (_movingStarted || !p) return;
  // The difference is signed: a train at x 500 starts once the airplane reaches 420, and one
  // already behind it starts too.
  if (transform()->position().x - p->transform()->position().x <= kStartDistance) _StartMoving();
}

void TrainItemCtrl::_CheckDeactivation() {
  // Polled, so the train can overshoot kRunLength by up to about 3 units (half a second at kSpeed
  // 6).
  if (_movingStarted && transform()->position().x - _startedPosition >= kRunLength) _StopMoving();
}

void TrainItemCtrl::_StartMoving() {
  _movingStarted = true;
  _startedPosition = transform()->position().x;
  if (SoundController::instance) SoundController::instance->Play("TrainLoop");
  if (_checks) StopRoutine(_checks);
  _checks = StartRoutine(_Repeat(1, 0.5f, false));
}

// No new check is started, so the train does not set off again. For a train killed before it
// rolled, this ends the start check.
void TrainItemCtrl::_StopMoving() {
  _movingStarted = false;
  if (SoundController::instance) SoundController::instance->Stop("TrainLoop");
  if (_checks) StopRoutine(_checks);
  _checks = 0;
}

void TrainItemCtrl::_OnKilled() {
  MissionContext* context = ContextOf(gameObject());
  MissionAirplane* plane = context ? context->Player() : nullptr;
  if (plane && plane->HasFailed()) return;  // rolls on
  _StopMoving();
}

void TrainItemCtrl::Update() {
  if (!_movingStarted) return;
  engine::Vec2 r = transform()->right();
  float step = kSpeed * engine::Time::deltaTime();
  engine::Vec3 p = transform()->position();
  transform()->set_position({p.x + r.x * step, p.y + r.y * step, p.z});
}

// A train destroyed while rolling has not been through _StopMoving, so its sound loop is ended
// here.
void TrainItemCtrl::OnDestroy() {
  if (_movingStarted && SoundController::instance) SoundController::instance->Stop("TrainLoop");
}

void MovingItemCtrl::Start() {
  // Drifting scenery has no collider: its look and pace are presentation draws.
  engine::Random& rnd = engine::Random::Presentation();
  if (!sprites.empty() && renderer)
    renderer->sprite = sprites[rnd.Range(0, static_cast<int>(sprites.size()))];
  _velocity = rnd.Range(velocityMin, velocityMax);
  // One draw serves both axes, which keeps the picture's proportions.
  float s = rnd.Range(sizeMin, sizeMax);
  transform()->set_localScale({s, s, 1});
  _StartMove();
}

void MovingItemCtrl::Update() {
  if (!_movingStarted) return;
  engine::Vec2 r = transform()->right();
  float step = _velocity * engine::Time::deltaTime();
  engine::Vec3 p = transform()->position();
  transform()->set_position({p.x + r.x * step, p.y + r.y * step, p.z});
}

void LookingLightCtrl::Update() {
  MissionContext* context = ContextOf(gameObject());
  engine::GameObject* player = context ? context->PlayerObject() : nullptr;
  if (!player) return;
  engine::Vec3 a = player->transform()->position();
  engine::Vec3 me = transform()->position();
  // Points from the airplane to the light, so turning the right axis along it aims the left axis
  // at the airplane.
  engine::Vec2 d{me.x - a.x, me.y - a.y};
  float l = std::sqrt(d.x * d.x + d.y * d.y);
  d = l > 1e-5f ? engine::Vec2{d.x / l, d.y / l} : engine::Vec2{0, 0};
  // The share of the turn made this frame: 0.04 at 0.02 s, and the whole turn from 0.5 s up.
  float t = std::clamp(2 * engine::Time::deltaTime(), 0.0f, 1.0f);
  engine::Vec2 r = transform()->right();
  engine::Vec2 n{r.x + (d.x - r.x) * t, r.y + (d.y - r.y) * t};
  // Opposite directions can cancel out in the blend; atan2 of zeros would then snap the light to
  // angle 0.
  if (std::fabs(n.x) + std::fabs(n.y) < 1e-6f) return;
  transform()->set_rotation(std::atan2(n.y, n.x) * 57.29578f);
}

// Weeks count from 1 and clamp at both ends: with 4 pictures, week 3 gives 2 and week 9 gives 3.
// Without pictures, -1 makes Start leave the sprite alone.
int TextureChangerOnWeeksCtrl::IndexForWeek(int week, int count) {
  if (count <= 0) return -1;
  return std::min(std::max(week - 1, 0), count - 1);
}

void TextureChangerOnWeeksCtrl::Start() {
  MissionContext* context = ContextOf(gameObject());
  int week = context ? context->weekIndex() : 0;
  int i = IndexForWeek(week, static_cast<int>(Sprites.size()));
  if (i >= 0 && Renderer) Renderer->sprite = Sprites[i];
}

}  // namespace Quorvel

#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/serial/Field.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteRenderer;
}

namespace Quorvel {

// A train that starts rolling as the airplane comes near and stops after a fixed run, or when its
// engine (an enemy on the same object) is destroyed while the airplane still flies.
class TrainItemCtrl : public engine::Component {
 public:
  static constexpr float kStartDistance = 80, kRunLength = 200, kSpeed = 6;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  bool moving() const { return _movingStarted; }

  template <class T>
  static void Fields(engine::FieldTable<T>&) {}

 private:
  engine::Routine _Repeat(float first, float every, bool activation);
  void _CheckActivation();
  void _CheckDeactivation();
  void _StartMoving();
  void _StopMoving();
  void _OnKilled();
  bool _movingStarted = false;
  float _startedPosition = 0;
  engine::RoutineHandle _checks = 0;
};

// Scenery that drifts sideways at a random speed and size.
class MovingItemCtrl : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> renderer;
  std::vector<std::shared_ptr<const engine::Sprite>> sprites;
  float velocityMin = 1, velocityMax = 2;
  float sizeMin = 1, sizeMax = 1;

  void Start() override;
  void Update() override;
  float velocity() const { return _velocity; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("renderer", &MovingItemCtrl::renderer)
        .Add("sprites", &MovingItemCtrl::sprites)
        .Add("velocityMin", &MovingItemCtrl::velocityMin)
        .Add("velocityMax", &MovingItemCtrl::velocityMax)
        .Add("sizeMin", &MovingItemCtrl::sizeMin)
        .Add("sizeMax", &MovingItemCtrl::sizeMax);
  }

 private:
  void _StartMove() { _movingStarted = true; }
  void _StopMove() { _movingStarted = false; }
  bool _movingStarted = false;
  float _velocity = 0;
};

// A searchlight that turns smoothly so that its left axis points at the airplane.
class LookingLightCtrl : public engine::Component {
 public:
  void Update() override;
  template <class T>
  static void Fields(engine::FieldTable<T>&) {}
};

// A sign or building that shows the picture of the mission's week.
class TextureChangerOnWeeksCtrl : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> Renderer;
  std::vector<std::shared_ptr<const engine::Sprite>> Sprites;

  void Start() override;
  // The picture index for a week (the tutorial's week 0 or less shows the first).
  static int IndexForWeek(int week, int count);

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("Renderer", &TextureChangerOnWeeksCtrl::Renderer).Add("Sprites", &TextureChangerOnWeeksCtrl::Sprites);
  }
};

}  // namespace Quorvel

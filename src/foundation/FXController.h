#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/serial/Field.h"
#include "foundation/ObjectPooler.h"

namespace engine {
class ParticleEmitter;
}

namespace Quorvel {

// On every pooled effect: goes back to its pool once its lifetime (game time) has passed.
class FXItemCtrl : public engine::Component, public IPooledObject {
 public:
  float time = 2;  // lifetime in seconds; replaced per request when one is given

  void Awake() override;
  void OnObjectSpawn() override;
  void Destroy() override;
  void Update() override;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("time", &FXItemCtrl::time);
  }

 private:
  float _spawnTime = 0;
  std::vector<engine::ParticleEmitter*> emitters_;  // found once: a request allocates nothing
};

// Named effects taken from the object pool.
class FXController : public engine::Component {
 public:
  static engine::Ref<FXController> instance;

  void Awake() override;
  void OnDestroy() override;
  // time -1 keeps the effect's own lifetime. None when the name is empty or has no pool.
  FXItemCtrl* Play(std::string_view name, engine::Vec3 pos, engine::Transform* parent = nullptr, float time = -1);

  template <class T>
  static void Fields(engine::FieldTable<T>&) {}
};

}  // namespace Quorvel

#pragma once
// One background or cloud layer that follows a share of the camera's movement and wraps so that
// its picture never runs out.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/serial/Field.h"

namespace Quorvel {

class ParallaxBackgroundCtrl : public engine::Component {
 public:
  engine::Vec2 parallaxEffectMultiplier{};
  bool infiniteHorizontal = true;
  bool infiniteVertical = false;
  engine::Ref<engine::Transform> cameraTransform;
  engine::Vec3 lastCameraPosition{};
  float textureUnitSizeX = 0;
  float textureUnitSizeY = 0;

  void Init();
  void LateUpdate() override;
  bool isInitialised() const { return _isInitialised; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("parallaxEffectMultiplier", &ParallaxBackgroundCtrl::parallaxEffectMultiplier)
        .Add("infiniteHorizontal", &ParallaxBackgroundCtrl::infiniteHorizontal)
        .Add("infiniteVertical", &ParallaxBackgroundCtrl::infiniteVertical);
  }

 private:
  bool _isInitialised = false;
};

}  // namespace Quorvel

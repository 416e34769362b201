#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"

namespace Quorvel {

// Shakes the follow camera on its object: a noise amplitude that fades linearly to 0.
class CameraController : public engine::Component {
 public:
  static engine::Ref<CameraController> instance;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void ShakeCamera(float intensity, float time);
  // The noise amplitude now given to the camera.
  float CurrentAmplitude() const;

  template <class T>
  static void Fields(engine::FieldTable<T>&) {}

 private:
  float _shakeTimer = 0;
  float _shakeTotalTime = 0;
  float _startingIntensity = 0;
  void SetAmplitude(float amplitude);
  float _amplitude = 0;
};

}  // namespace Quorvel

/*
 * Fades a shake's strength and passes it to the follow camera's noise. ShakeCamera sets the full
 * strength and the timers, then Update lowers it each frame until the time is up.
 */
#include "airplane/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/FollowCamera.h"
#include "engine/time/Time.h"
#include "foundation/Accessibility.h"

namespace Quorvel {

engine::Ref<CameraController> CameraController::instance;

void CameraController::Awake() { instance = this; }

void CameraController::OnDestroy() {
  // A later Awake may have put another camera here, so only the current holder clears it.
  if (instance.get() == this) instance.reset();
}

void CameraController::ShakeCamera(float intensity, float time) {
  if (Accessibility::ScreenShakeOff()) return;  // the accessibility page's choice
  // A new shake replaces a running one, weaker or not.
  SetAmplitude(intensity);
  _shakeTimer = time;
  _shakeTotalTime = time;
  _startingIntensity = intensity;
}

void CameraController::Update() {
  if (_shakeTimer <= 0) return;
  _shakeTimer -= engine::Time::deltaTime();
  // The clamp makes the amplitude end on exactly 0 when the timer overshoots. Intensity 2 over 0.5
  // s gives f = 0.25 and amplitude 1.5 after 0.125 s.
  float f = _shakeTotalTime > 0 ? engine::Mathf::Clamp01(1 - _shakeTimer / _shakeTotalTime) : 1.0f;
  SetAmplitude(_startingIntensity * (1 - f));
}

float CameraController::CurrentAmplitude() const { return _amplitude; }

void CameraController::SetAmplitude(float amplitude) {
  _amplitude = amplitude;
  if (auto* rig = GetComponent<engine::FollowCamera>()) rig->noiseAmplitude = amplitude;
}

}  // namespace Quorvel

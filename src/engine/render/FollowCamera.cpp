/*
 * Steers an orthographic camera so that a weighted group of targets stays in view. Each LateUpdate
 * runs Step, which asks Framing for the wanted centre and size, eases aim_ and size_ towards them,
 * and writes the result to the transform and camera. The shake is added only on writing and aim_
 * is never read back from the transform, so it can't build up in the follow motion.
 */
#include "engine/render/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

namespace engine {

void FollowCamera::Awake() {
  Random& r = Random::Presentation();  // the shake is a look; battles do not draw for it
  for (auto& axis : table_)
    for (float& v : axis) v = r.Range(-1.0f, 1.0f);
  noiseTime_ = 0;
  if (auto* cam = GetComponent<OrthographicCamera>()) size_ = cam->size;
  aim_ = transform()->position().xy();
}

// On false, centre and size are left unwritten.
bool FollowCamera::Framing(Vec2& centre, float& size) const {
  float total = 0;
  Vec2 sum;
  for (const FollowTarget& t : targets) {
    if (!t.target || t.weight <= 0) continue;
    sum += t.target->position().xy() * t.weight;
    total += t.weight;
  }
  if (total <= 0) return false;
  centre = sum / total + offset;
  // Half extents needed round the aim point.
  float hx = 0, hy = 0;
  for (const FollowTarget& t : targets) {
    if (!t.target || t.weight <= 0) continue;
    Vec2 d = t.target->position().xy() - centre;
    hx = std::max(hx, std::fabs(d.x) + t.radius);
    hy = std::max(hy, std::fabs(d.y) + t.radius);
  }
  float aspect = static_cast<float>(kReferenceWidth) / kReferenceHeight;
  // Size acts as half the picture height. With hx 16, hy 5 and framing 0.8, the width needs 16 /
  // (16/9) = 9, so the size is 9 / 0.8 = 11.25.
  float fit = std::max(hy, hx / aspect) / std::max(0.05f, framing);
  size = std::clamp(fit, std::min(minSize, maxSize), std::max(minSize, maxSize));
  return true;
}

void FollowCamera::Snap() {
  Vec2 c;
  float s;
  if (!Framing(c, s)) return;
  aim_ = c;
  size_ = s;
  placed_ = true;
  // A zero step writes the new pose without advancing the shake.
  Step(0);
}

float FollowCamera::Noise(int axis, float t) const {
  float f = std::floor(t);
  // The mask wraps the table, so key 63 blends into key 0. It needs kNoiseKeys to be a power of
  // two.
  int i = static_cast<int>(f) & (kNoiseKeys - 1);
  int j = (i + 1) & (kNoiseKeys - 1);
  float u = t - f;
  u = u * u * (3 - 2 * u);  // smooth between keys
  return table_[axis][i] + (table_[axis][j] - table_[axis][i]) * u;
}

void FollowCamera::Step(float dt) {
  Vec2 c;
  float s;
  if (Framing(c, s)) {
    if (!placed_ || damping <= 0) {
      aim_ = c;
      size_ = s;
      placed_ = true;
    } else if (dt > 0) {
      // The exponential makes the easing independent of frame rate: for a fixed goal, two half
      // steps land where one full step does.
      float k = 1.0f - std::exp(-dt / damping);
      aim_ = Vec2::Lerp(aim_, c, k);
      size_ += (s - size_) * k;
    }
  }
  if (dt > 0) noiseTime_ += dt * noiseFrequency;
  float amp = noiseAmplitude * noiseScale;
  shake_ = amp != 0 ? Vec2{Noise(0, noiseTime_), Noise(1, noiseTime_)} * amp : Vec2{};
  Transform* t = transform();
  Vec3 p = t->position();
  t->set_position({aim_.x + shake_.x, aim_.y + shake_.y, p.z});
  if (auto* cam = GetComponent<OrthographicCamera>()) cam->size = size_;
}

void FollowCamera::LateUpdate() { Step(Time::deltaTime()); }

}  // namespace engine

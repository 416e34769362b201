#pragma once
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

// A curve of key frames with Hermite tangents, clamped to its end values outside its range.
class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<Keyframe> keys);
  static Curve Linear(float t0, float v0, float t1, float v1);
  static Curve EaseInOut(float t0, float v0, float t1, float v1);
  static Curve Constant(float value);

  float Evaluate(float t) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  void AddKey(Keyframe k);
  bool empty() const { return keys_.empty(); }
  bool operator==(const Curve&) const = default;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine

/*
 * Simulates a pool of particles and draws them as one block of quads. The first count_ entries of
 * particles_ are the live ones: EmitOne adds at the end and Simulate fills a gap with the last
 * entry. Simulate first ages and moves what is alive, then emits what the bursts and the rate call
 * for, so a new particle first moves in the next step. Stopping ends only the emission, while
 * Simulate keeps running the remaining particles. Random values come from the presentation stream.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

namespace engine {

// Keys must be in ascending time; outside them the end colours hold. With keys at 0.2 and 0.6, t =
// 0.3 blends a quarter of the way. Two keys at the same time make a hard step.
Color EvaluateGradient(const std::vector<ColorKey>& keys, float t) {
  if (keys.empty()) return Color::White();
  if (t <= keys.front().time) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const ColorKey& a = keys[i - 1];
      const ColorKey& b = keys[i];
      float span = b.time - a.time;
      return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
    }
  }
  return keys.back().color;
}

namespace {
// Particles never touch the game: their scatter comes from the presentation stream.
float RangeOf(Vec2 r) {
  // Equal ends return the value without drawing a random number, and reversed ends are accepted.
  return r.x == r.y ? r.x : Random::Presentation().Range(std::min(r.x, r.y), std::max(r.x, r.y));
}
}  // namespace

// Called wherever maxParticles may have changed since the last use. Lowering it drops the live
// particles beyond the new size, and a negative value counts as 0.
void ParticleEmitter::Reserve() {
  size_t cap = static_cast<size_t>(std::max(0, maxParticles));
  if (particles_.size() != cap) {
    particles_.resize(cap);
    count_ = std::min(count_, cap);
  }
}

void ParticleEmitter::Awake() {
  Reserve();
  if (playOnAwake) Play();
}

// Restarts the schedule but leaves particles that are still alive.
void ParticleEmitter::Play() {
  Reserve();
  emitting_ = true;
  cycleTime_ = 0;
  rateDebt_ = 0;
  nextBurst_ = 0;
}

void ParticleEmitter::Stop(bool clear) {
  emitting_ = false;
  if (clear) Clear();
}

void ParticleEmitter::Clear() { count_ = 0; }

// Once the pool is full, the rest of the request is dropped, not postponed.
void ParticleEmitter::Emit(int count) {
  Reserve();
  for (int i = 0; i < count && count_ < particles_.size(); ++i) EmitOne();
}

void ParticleEmitter::EmitOne() {
  if (count_ >= particles_.size()) return;
  const Transform* t = transform();
  Particle& p = particles_[count_++];
  Random& rnd = Random::Presentation();
  Vec2 origin = t->position().xy();
  // The square root evens out the density, since area grows with the square of the radius: a
  // random value of 0.25 gives half the radius.
  if (radius > 0) {
    // Uniform over the disc.
    float a = rnd.Range(0.0f, 360.0f), r = radius * std::sqrt(rnd.Value());
    origin += Rotate({r, 0}, a);
  }
  // Spread is the full angle: direction 90 with spread 30 gives 75 to 105 before the object's
  // rotation is added.
  float angle = direction + t->rotation() + (spread != 0 ? rnd.Range(-spread * 0.5f, spread * 0.5f) : 0.0f);
  p.position = origin;
  p.velocity = Rotate({RangeOf(speed), 0}, angle);
  p.age = 0;
  // The lower limit keeps the division by lifetime in Draw finite.
  p.lifetime = std::max(1e-3f, RangeOf(lifetime));
  p.size = RangeOf(startSize);
  p.rotation = RangeOf(startRotation);
  p.spin = RangeOf(spin);
}

void ParticleEmitter::Update() { Simulate(Time::deltaTime()); }

void ParticleEmitter::Simulate(float dt) {
  if (dt <= 0) return;
  Reserve();
  // Clamped so that a long frame stops a particle instead of reversing it: drag 4 with dt 0.5
  // would give -1 and becomes 0.
  float keep = drag > 0 ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
  for (size_t i = 0; i < count_;) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_[--count_];  // order does not matter; no allocation either way
      // The index stays, because the particle just moved into this slot hasn't been stepped yet.
      continue;
    }
    p.velocity += gravity * dt;
    p.velocity *= keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    ++i;
  }
  if (!emitting_) return;

  float cycle = std::max(1e-3f, duration);
  // The half-open window fires a burst on a frame boundary only once. With a looping cycle of 1,
  // from 0.9 and dt 0.3, the passes cover [0.9, 1) and then [0, 0.2).
  float from = cycleTime_, to = cycleTime_ + dt;
  // Bursts due in [from, to), across cycle ends when looping.
  while (true) {
    float end = std::min(to, cycle);
    for (const ParticleBurst& b : bursts)
      if (b.time >= from && b.time < end) Emit(b.count);
    if (to < cycle) break;
    if (!looping) {
      // The rest of the rate up to the end of the cycle.
      rateDebt_ += rateOverTime * (cycle - cycleTime_);
      int n = static_cast<int>(rateDebt_);
      rateDebt_ -= static_cast<float>(n);
      Emit(n);
      emitting_ = false;
      cycleTime_ = cycle;
      return;
    }
    from = 0;
    to -= cycle;
    // A burst at the very end and one at 0 of the next cycle are both due; keep going.
  }
  cycleTime_ = to;
  // The fraction carries over between frames. At 10 per second and dt 0.016, each frame adds 0.16,
  // so the seventh reaches 1.12, emits one and keeps 0.12.
  rateDebt_ += rateOverTime * dt;
  int n = static_cast<int>(rateDebt_);
  rateDebt_ -= static_cast<float>(n);
  Emit(n);
}

void ParticleEmitter::Draw(DrawList& list, const View& view) {
  if (count_ == 0) return;
  const Texture* tex = sprite && sprite->texture ? sprite->texture.get() : nullptr;
  Vec2 uv0{0, 0}, uv1{1, 1};
  if (tex) {
    float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    // Texture pixels become 0..1 coordinates: x = 32 in a texture 128 wide gives 0.25.
    uv0 = {sprite->rect.x / tw, sprite->rect.y / th};
    uv1 = {(sprite->rect.x + sprite->rect.width) / tw, (sprite->rect.y + sprite->rect.height) / th};
  }
  // A sprite keeps its shape: the size is its height, the width follows its aspect.
  float aspect = sprite && sprite->rect.height > 0 ? sprite->rect.width / sprite->rect.height : 1.0f;
  // The slot is valid only until the next call on list, so the loop below must not record anything
  // else.
  auto slot = list.AddGeometry(tex, count_ * 4, count_ * 6, blend);
  float k = view.pixelsPerUnit();
  bool sizeCurve = !sizeOverLife.empty(), colorCurve = !colorOverLife.empty();
  for (size_t i = 0; i < count_; ++i) {
    const Particle& p = particles_[i];
    float life = p.age / p.lifetime;
    // Half the height in pixels: size 2 at 50 pixels per unit gives 50.
    float s = p.size * (sizeCurve ? sizeOverLife.Evaluate(life) : 1.0f) * k * 0.5f;
    Color c = colorCurve ? startColor * EvaluateGradient(colorOverLife, life) : startColor;
    Color32 c32 = ToColor32(c);
    Vec2 centre = view.WorldToPixel(p.position);
    // Half extents on screen, turned counter-clockwise (y down: negate the angle).
    Vec2 ax = Rotate({s * aspect, 0}, -p.rotation), ay = Rotate({0, s}, -p.rotation);
    Vertex* v = &slot.vertices[i * 4];
    v[0] = {centre - ax - ay, c32, {uv0.x, uv0.y}};
    v[1] = {centre + ax - ay, c32, {uv1.x, uv0.y}};
    v[2] = {centre + ax + ay, c32, {uv1.x, uv1.y}};
    v[3] = {centre - ax + ay, c32, {uv0.x, uv1.y}};
    // Indices count from this slot's first vertex. The corners run round the quad, and the
    // triangles 0-1-2 and 0-2-3 share its diagonal.
    int base = static_cast<int>(i * 4);
    int* idx = &slot.indices[i * 6];
    idx[0] = base;
    idx[1] = base + 1;
    idx[2] = base + 2;
    idx[3] = base;
    idx[4] = base + 2;
    idx[5] = base + 3;
  }
}

}  // namespace engine

#pragma once
// Particles for explosions, smoke, fire and rocket flames. An emitter emits at its object's world
// position into world space (particles stay behind when it moves), simulates on game time (they
// stand still while the game is paused), and never holds more than maxParticles: the storage is
// made once, so a frame allocates nothing.
//
// Emission: rateOverTime particles per second while playing, plus bursts at times since the start
// of each cycle (duration seconds; looping restarts the cycle). Each particle draws its lifetime,
// speed, size, rotation and spin from [min, max] ranges, leaves in `direction` (degrees, 90 = up,
// turned with the object) within +/- spread / 2, from a random point of a circle of `radius`.
// Over its life its size is multiplied by sizeOverLife and its colour follows colorOverLife (both
// against the life fraction 0..1; empty means constant), times startColor.
#include <memory>
#include <vector>

#include "engine/render/Renderer2D.h"
#include "engine/render/Texture.h"
#include "engine/time/Curve.h"

namespace engine {

struct ParticleBurst {
  float time = 0;     // seconds into the cycle
  int count = 10;
  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("time", &ParticleBurst::time).Add("count", &ParticleBurst::count);
  }
};

struct ColorKey {
  float time = 0;
  Color color = Color::White();
  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("time", &ColorKey::time).Add("color", &ColorKey::color);
  }
};
// Linear between keys sorted by time; clamped outside them.
Color EvaluateGradient(const std::vector<ColorKey>& keys, float t);

class ParticleEmitter : public Renderer2D {
 public:
  // What a particle is, for tests and effects that read them.
  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1;
    float size = 1, rotation = 0, spin = 0;
  };

  bool playOnAwake = true;
  bool looping = true;
  float duration = 1;
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  int maxParticles = 100;
  Vec2 lifetime{1, 1};       // seconds, [min, max]
  Vec2 speed{1, 1};          // units per second
  Vec2 startSize{0.25f, 0.25f};  // units
  Vec2 startRotation{0, 0};  // degrees
  Vec2 spin{0, 0};           // degrees per second
  float direction = 90;
  float spread = 30;
  float radius = 0;
  Vec2 gravity{0, 0};        // units per second squared
  float drag = 0;            // fraction of the speed lost per second
  Color startColor = Color::White();
  std::vector<ColorKey> colorOverLife;
  Curve sizeOverLife;
  std::shared_ptr<const Sprite> sprite;  // none: solid squares
  BlendMode blend = BlendMode::Alpha;

  void Awake() override;
  void Update() override;
  void Draw(DrawList& list, const View& view) override;

  void Play();
  // Stops emitting; living particles finish their lives unless clear is true.
  void Stop(bool clear = false);
  void Clear();
  // Emits count particles now (bounded by maxParticles).
  void Emit(int count);
  // Advances the simulation by dt seconds (Update does this with the game's frame time).
  void Simulate(float dt);

  bool isEmitting() const { return emitting_; }
  // Emitting or with particles alive.
  bool isPlaying() const { return emitting_ || count_ > 0; }
  int particleCount() const { return static_cast<int>(count_); }
  const Particle& particle(int i) const { return particles_[static_cast<size_t>(i)]; }

  template <class T>
  static void Fields(FieldTable<T>& f) {
    Renderer2D::Fields(f);
    f.Add("playOnAwake", &ParticleEmitter::playOnAwake)
        .Add("looping", &ParticleEmitter::looping)
        .Add("duration", &ParticleEmitter::duration)
        .Add("rateOverTime", &ParticleEmitter::rateOverTime)
        .Add("bursts", &ParticleEmitter::bursts)
        .Add("maxParticles", &ParticleEmitter::maxParticles)
        .Add("lifetime", &ParticleEmitter::lifetime)
        .Add("speed", &ParticleEmitter::speed)
        .Add("startSize", &ParticleEmitter::startSize)
        .Add("startRotation", &ParticleEmitter::startRotation)
        .Add("spin", &ParticleEmitter::spin)
        .Add("direction", &ParticleEmitter::direction)
        .Add("spread", &ParticleEmitter::spread)
        .Add("radius", &ParticleEmitter::radius)
        .Add("gravity", &ParticleEmitter::gravity)
        .Add("drag", &ParticleEmitter::drag)
        .Add("startColor", &ParticleEmitter::startColor)
        .Add("colorOverLife", &ParticleEmitter::colorOverLife)
        .Add("sizeOverLife", &ParticleEmitter::sizeOverLife)
        .Add("sprite", &ParticleEmitter::sprite)
        .Add("blend", &ParticleEmitter::blend);
  }

 private:
  void Reserve();
  void EmitOne();
  std::vector<Particle> particles_;
  size_t count_ = 0;
  bool emitting_ = false;
  float cycleTime_ = 0;
  float rateDebt_ = 0;
  size_t nextBurst_ = 0;
};

}  // namespace engine

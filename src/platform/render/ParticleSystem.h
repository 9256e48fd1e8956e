#pragma once
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/scene/Reflect.h"

namespace hr {

class Sprite;

// Emits and simulates small pictures (smoke, mud, dust). Particles live in world space: once
// emitted they no longer follow the emitter, so a moving emitter leaves a trail. Simulated in
// Update with the engine's random source; drawn as one batch of textured quads.
class ParticleSystem : public Renderer {
  HR_COMPONENT(ParticleSystem)

 public:
  struct Particle {
    Vector2 position, velocity;  // world units, units per second
    float age = 0, lifetime = 1;  // seconds
  };

  bool playOnAwake = true;  // starts playing when the component starts
  float emissionRate = 10;           // particles per second while playing
  float lifetimeMin = 1, lifetimeMax = 1;      // seconds
  float startSpeedMin = 1, startSpeedMax = 1;  // world units per second
  // Direction of emission in the emitter's local frame, degrees counter-clockwise from +x;
  // each particle deviates by up to half the spread either way.
  float direction = 90;
  float spread = 30;
  float emitRadius = 0;  // particles start within this distance of the emitter, world units
  Vector2 gravity{0, 0};  // world units per second squared
  float startSize = 0.2f, endSize = 0.2f;  // world units
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  int32_t maxParticles = 200;
  Sprite* sprite = nullptr;  // none: the "circle" picture

  void Play();
  // Stops emitting; live particles play out.
  void Stop();
  // Emits n particles at once (within maxParticles), playing or not.
  void Emit(int32_t n);
  void Clear() { particles_.clear(); }
  bool isPlaying() const { return playing_; }
  size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }

  void Start() override;
  void Update() override;
  void Draw(DrawBatcher& out) override;

 private:
  void Simulate(float dt);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool commanded_ = false;  // Play or Stop was called
  float emitDebt_ = 0;
  Sprite* defaultSprite_ = nullptr;  // "circle", looked up once  // fractional particles carried to the next frame
};

}  // namespace hr

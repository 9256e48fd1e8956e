/*
 * Spawns short-lived particles, moves them under gravity and draws each as a tinted square that
 * fades from start to end values over its life. Update ages and culls the live particles first,
 * then turns elapsed time into whole particles and hands them to Emit, so new ones are drawn at
 * age zero. Play and Stop only gate that timed emission; Simulate keeps running after Stop, and a
 * direct Emit works either way.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/DrawBatcher.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"

namespace hr {

HR_REGISTER_COMPONENT(ParticleSystem, Renderer) {
  t.Field("playOnAwake", &ParticleSystem::playOnAwake);
  t.Field("emissionRate", &ParticleSystem::emissionRate);
  t.Field("lifetimeMin", &ParticleSystem::lifetimeMin);
  t.Field("lifetimeMax", &ParticleSystem::lifetimeMax);
  t.Field("startSpeedMin", &ParticleSystem::startSpeedMin);
  t.Field("startSpeedMax", &ParticleSystem::startSpeedMax);
  t.Field("direction", &ParticleSystem::direction);
  t.Field("spread", &ParticleSystem::spread);
  t.Field("emitRadius", &ParticleSystem::emitRadius);
  t.Field("gravity", &ParticleSystem::gravity);
  t.Field("startSize", &ParticleSystem::startSize);
  t.Field("endSize", &ParticleSystem::endSize);
  t.Field("startColor", &ParticleSystem::startColor);
  t.Field("endColor", &ParticleSystem::endColor);
  t.Field("maxParticles", &ParticleSystem::maxParticles);
  t.Field("sprite", &ParticleSystem::sprite);
  t.Op("Play", &ParticleSystem::Play);
  t.Op("Stop", &ParticleSystem::Stop);
  t.Op("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::Start() {
  // Read at start rather than at creation, so code that adds the component can still turn it off;
  // an explicit Play or Stop before then wins.
  if (playOnAwake && !commanded_) playing_ = true;
}

void ParticleSystem::Play() {
  playing_ = true;
  commanded_ = true;
}

void ParticleSystem::Stop() {
  playing_ = false;
  commanded_ = true;
  // Drops the saved fraction, so a later Play starts counting from zero.
  emitDebt_ = 0;
}

void ParticleSystem::Emit(int32_t n) {
  const Transform& t = transform();
  const Vector2 origin = t.position().xy();
  const float baseAngle = direction + t.rotation();
  // A negative maxParticles counts as 0; cast directly to size_t it would become a huge cap.
  const size_t cap = static_cast<size_t>(std::max(0, maxParticles));
  for (int32_t i = 0; i < n && particles_.size() < cap; ++i) {
    Particle p;
    // With direction 90, rotation 0 and spread 30, angles fall between 75 and 105 degrees.
    float angle = baseAngle + Random::Range(-spread * 0.5f, spread * 0.5f);
    float speed = Random::Range(std::min(startSpeedMin, startSpeedMax), std::max(startSpeedMin, startSpeedMax));
    p.velocity = Vector2(speed, 0).Rotated(angle);
    p.position = origin;
    if (emitRadius > 0) {
      // Uniform over the disc.
      float r = emitRadius * std::sqrt(Random::value());
      p.position += Vector2(r, 0).Rotated(Random::Range(0.0f, 360.0f));
    }
    // The floor keeps the lifetime above zero, since Draw divides by it.
    p.lifetime = std::max(1e-3f, Random::Range(std::min(lifetimeMin, lifetimeMax), std::max(lifetimeMin, lifetimeMax)));
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so this step's gravity already affects the move.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Update() {
  const float dt = Engine::Get().deltaTime();
  Simulate(dt);
  if (!playing_ || emissionRate <= 0) return;
  // At 10 per second and a 0.25 s frame the debt is 2.5: two are emitted and 0.5 carries over.
  // Particles refused by the cap are still paid for, so no burst follows when room appears.
  emitDebt_ += emissionRate * dt;
  int n = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(n);
  Emit(n);
}

void ParticleSystem::Draw(DrawBatcher& out) {
  if (particles_.empty()) return;
  // Kept apart from sprite, so assigning or clearing sprite later takes effect on the next draw.
  if (!sprite && !defaultSprite_) defaultSprite_ = Sprite::Find("circle");
  Sprite* s = sprite ? sprite : defaultSprite_;
  const TextureId tex = s ? s->texture() : 0;
  // World-space quads of one texture: consecutive pieces merge into one draw call.
  out.SetModel(Affine2());
  for (const Particle& p : particles_) {
    float t = Clamp(p.age / p.lifetime, 0.0f, 1.0f);
    float h = Lerp(startSize, endSize, t) * 0.5f;
    Color c{Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t), Lerp(startColor.b, endColor.b, t),
            Lerp(startColor.a, endColor.a, t)};
    const Vector2 corners[4] = {p.position + Vector2(-h, -h), p.position + Vector2(h, -h), p.position + Vector2(h, h),
                                p.position + Vector2(-h, h)};
    // Corners start at (-h, -h); v is 1 at the low y, which puts the texture's first row at the
    // high y.
    static constexpr Vector2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    out.AddQuad(tex, corners, kUv, ToColor32(c));
  }
}

}  // namespace hr

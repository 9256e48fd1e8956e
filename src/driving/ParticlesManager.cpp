/*
 * Raises smoke or mud where a wheel touches the ground. Wheels call the static GroundEffect, which
 * passes through the current Instance and picks an emitter from the ground layer, slip and turning
 * speed. The chosen emitter is shared, so it is moved to the contact point for each emission.
 * Without a started manager the calls do nothing.
 */
#include "driving/ParticlesManager.h"

#include "platform/core/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneManager.h"

namespace hr {

HR_REGISTER_COMPONENT(ParticlesManager, Component) {
  t.Field("SmokeParticles", &ParticlesManager::SmokeParticles);
  t.Field("SmokeTransforms", &ParticlesManager::SmokeTransforms);
  t.Field("MudParticles", &ParticlesManager::MudParticles);
  t.Field("MudTransforms", &ParticlesManager::MudTransforms);
}

Ref<ParticlesManager> ParticlesManager::Instance;

namespace {

const StaticReset registerReset(&ParticlesManager::Reset);

constexpr int32_t kSmokeLayer = 20;
constexpr int32_t kFirstMudLayer = 21;
constexpr int32_t kSoftLayer = 23;  // rolling wheels raise mud here too
constexpr int32_t kSoftMud = kSoftLayer - kFirstMudLayer;

// Moves the emitter (its own object when none is named) to `p` and emits `n` particles.
void EmitAt(ParticleSystem* effect, GameObject* emitter, int32_t n, Vector3 p) {
  if (!effect) return;
  GameObject* at = emitter ? emitter : &effect->gameObject();
  // The move comes first, so that the new particles start at `p` and not at the last wheel's
  // contact point.
  at->transform().SetPosition(p);
  effect->Emit(n);
}

}  // namespace

void ParticlesManager::Reset() { Instance = nullptr; }

void ParticlesManager::Start() {
  Instance = this;
  SceneManager::DontDestroyOnLoad(&gameObject());
  Engine::Get().scenes().sceneLoaded.Subscribe(*this, [this](const std::string&) { ClearEffects(); });
}

void ParticlesManager::ClearEffects() {
  if (ParticleSystem* smoke = SmokeParticles.get()) smoke->Clear();
  for (const Ref<ParticleSystem>& mud : MudParticles)
    if (ParticleSystem* m = mud.get()) m->Clear();
}

void ParticlesManager::Smoke(Vector3 position) { EmitAt(SmokeParticles.get(), SmokeTransforms.get(), 1, position); }

void ParticlesManager::Mud(int32_t _index, int32_t emitCount, Vector3 position) {
  // The negative check must precede the cast, which would turn -1 into a huge index.
  if (_index < 0 || static_cast<size_t>(_index) >= MudParticles.size()) return;
  const auto i = static_cast<size_t>(_index);
  // The two lists may differ in length: an effect without a matching emitter entry is moved by its
  // own object.
  EmitAt(MudParticles[i].get(), i < MudTransforms.size() ? MudTransforms[i].get() : nullptr, emitCount, position);
}

void ParticlesManager::GroundEffect(int32_t layer, bool isSlip, float wheelVelocity, float velocityCount,
                                    Vector3 point) {
  ParticlesManager* m = Instance.get();
  // Turning exactly at the threshold raises nothing.
  if (!m || !(wheelVelocity > velocityCount)) return;
  // A slipping wheel on layer 22 emits two particles of mud 1; on layer 23 a rolling wheel emits
  // one of mud 2, a slipping one two. Layer 20 smokes only under slip.
  if (isSlip) {
    if (layer == kSmokeLayer) m->Smoke(point);
    else if (layer >= kFirstMudLayer && layer < kFirstMudLayer + kMudCount) m->Mud(layer - kFirstMudLayer, 2, point);
  } else if (layer == kSoftLayer) {
    m->Mud(kSoftMud, 1, point);
  }
}

}  // namespace hr

#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Reflect.h"

namespace hr {

class ParticleSystem;

// The shared ground effects: one tyre-smoke and four mud emitters that wheels move to their
// contact point and emit from. Lives in the start-up scene and survives scene loads (each load
// clears the particles in the air, which belong to the last scene's places); the last started
// manager is `Instance`.
class ParticlesManager : public Component {
  HR_COMPONENT(ParticlesManager)

 public:
  static constexpr int32_t kMudCount = 4;
  static Ref<ParticlesManager> Instance;

  Ref<ParticleSystem> SmokeParticles;
  Ref<GameObject> SmokeTransforms;  // the smoke emitter's object
  std::vector<Ref<ParticleSystem>> MudParticles;  // mud effects 0..3
  std::vector<Ref<GameObject>> MudTransforms;      // their emitters' objects

  void Start() override;

  // One smoke particle at `position` (z 0).
  void Smoke(Vector3 position);
  // `emitCount` particles of mud effect `_index` at `position`; an index without an effect emits
  // nothing.
  void Mud(int32_t _index, int32_t emitCount, Vector3 position);

  // The effect a wheel raises on ground `layer`: spinning or not, turning at `wheelVelocity`
  // degrees per second against the threshold `velocityCount`, at `point`.
  static void GroundEffect(int32_t layer, bool isSlip, float wheelVelocity, float velocityCount, Vector3 point);

  static void Reset();

 private:
  void ClearEffects();
};

}  // namespace hr

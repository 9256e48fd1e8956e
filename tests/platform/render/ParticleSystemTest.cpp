// Particles: emission counts, lifetime, world-space trails, the cap, one draw call.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// Each test starts from a fresh engine holding a camera and one emitter whose ParticleSystem does
// not start by itself, so particles appear only once a test calls Emit or Play. The tests then run
// the engine for a set time or number of frames and read back counts, positions, velocities or
// draw calls.
class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::FreshEngine(data.path());
    GameObject::Create("Camera")->AddComponent<Camera>();
    emitter = GameObject::Create("Emitter");
    ps = emitter->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->lifetimeMin = 0.5f;
    ps->lifetimeMax = 1.0f;
  }
  test::TempDir data;
  GameObject* emitter = nullptr;
  ParticleSystem* ps = nullptr;
};

TEST_F(ParticleSystemTest, EmitAddsNAndLifetimeEndsThem) {
  ps->Emit(25);
  EXPECT_EQ(ps->particleCount(), 25u);
  EXPECT_FALSE(ps->isPlaying());
  for (auto& p : ps->particles()) {
    EXPECT_GE(p.lifetime, 0.5f);
    EXPECT_LE(p.lifetime, 1.0f);
  }
  test::RunSeconds(0.45);
  EXPECT_EQ(ps->particleCount(), 25u);  // none is older than its shortest lifetime
  // 0.45 + 0.6 = 1.05 s in total, just past the longest lifetime of 1.0.
  test::RunSeconds(0.6);
  EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, PlayingEmitsAtItsRateAndStopLetsThemPlayOut) {
  ps->emissionRate = 30;
  // Ten seconds outlasts the two run here, so no expiry disturbs the counts.
  ps->lifetimeMin = ps->lifetimeMax = 10;
  ps->Play();
  test::RunSeconds(1.0);
  EXPECT_NEAR(static_cast<double>(ps->particleCount()), 30, 1);
  ps->Stop();
  test::RunSeconds(1.0);
  EXPECT_NEAR(static_cast<double>(ps->particleCount()), 30, 1);
  // About 30 are still alive, so the cap leaves room for some 10 of the 100 requested.
  ps->maxParticles = 40;
  ps->Emit(100);
  EXPECT_EQ(ps->particleCount(), 40u);
}

TEST_F(ParticleSystemTest, ParticlesStayBehindAMovingEmitterAndFallWithGravity) {
  ps->startSpeedMin = ps->startSpeedMax = 0;
  ps->gravity = {0, -10};
  ps->Emit(1);
  // Moved after emission: x staying near 0 shows positions are not relative to the emitter.
  emitter->transform().SetPosition({50, 0, 0});
  test::RunSeconds(0.2);
  ASSERT_EQ(ps->particleCount(), 1u);
  const auto& p = ps->particles()[0];
  EXPECT_NEAR(p.position.x, 0, 1e-4);
  // Free fall gives about 10 * 0.2² / 2 = 0.2 down; the looser bound tolerates the step size.
  EXPECT_LT(p.position.y, -0.1f);
  EXPECT_NEAR(p.velocity.y, -2, 0.05);
}

TEST_F(ParticleSystemTest, DirectionAndSpreadFollowTheEmitterRotation) {
  emitter->transform().SetRotation(90);
  ps->direction = 0;  // local +x, world +y after the turn
  // The full width of the cone: 10 degrees either side of 90 gives 80 to 100.
  ps->spread = 20;
  ps->Emit(50);
  for (auto& p : ps->particles()) {
    float angle = std::atan2(p.velocity.y, p.velocity.x) * kRadToDeg;
    EXPECT_GE(angle, 80 - 1e-3);
    EXPECT_LE(angle, 100 + 1e-3);
  }
}

TEST_F(ParticleSystemTest, AllParticlesDrawInOneCall) {
  ps->Emit(60);
  test::RunFrames(1);
  EXPECT_EQ(Graphics::Get()->drawCallCount(), 1);
}

}  // namespace
}  // namespace hr

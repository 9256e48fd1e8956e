/*
 * Checks how the shared ground effects register, emit and clear, on managers built by the
 * fixture's Particles(); a frame runs after each build so that the manager has started before
 * Instance or the counts are read.
 */
#include "driving/ParticlesManager.h"

#include "DrivingFixture.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

namespace hr::test {
namespace {

using ParticlesManagerTest = DrivingFixture;

TEST_F(ParticlesManagerTest, TheLastStartedIsTheInstanceItSurvivesSceneLoadsAndALaunchForgetsIt) {
  ParticlesManager* first = Particles();
  RunFrames(1);
  ParticlesManager* second = Particles();
  RunFrames(1);
  EXPECT_EQ(ParticlesManager::Instance.get(), second);
  EXPECT_TRUE(first->gameObject().IsPersistent());
  // Being persistent carries a manager over scene loads but not over a second engine setup.
  SetUp();  // a fresh launch
  EXPECT_EQ(ParticlesManager::Instance.get(), nullptr);
}

TEST_F(ParticlesManagerTest, EffectsEmitAtThePointFromTheNamedEmitterAndASceneLoadClearsThem) {
  ParticlesManager* m = Particles();
  RunFrames(1);
  m->Mud(3, 2, {4, -1, 0});
  EXPECT_EQ(m->MudParticles[3]->particleCount(), 2u);
  EXPECT_EQ(m->MudParticles[3]->transform().position().xy(), Vector2(4, -1));
  // Indexes 4 and -1 lie outside the four emitters and add nothing, so the 2 from mud 3 stands
  // alone, last in Counts behind smoke and mud 0 to 2.
  m->Mud(4, 2, {});
  m->Mud(-1, 2, {});
  EXPECT_EQ(Counts(*m), (std::vector<size_t>{0, 0, 0, 0, 2}));
  m->Smoke({1, 2, 0});
  EXPECT_EQ(m->SmokeParticles->particleCount(), 1u);

  // Only the event is raised, no scene is loaded; with lifetimes of 100 the particles cannot have
  // expired by themselves.
  Engine::Get().scenes().sceneLoaded.Raise("Route");  // particles of the last scene's places go
  EXPECT_EQ(Counts(*m), (std::vector<size_t>{0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace hr::test

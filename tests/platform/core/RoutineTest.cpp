// Routines: waits resume in later frames only, seconds follow the engine clock, and a routine
// lives and dies with its component's object.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// Adds nothing to Component; the tests only need an owner on which to start routines.
class Host : public Component {};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { test::FreshEngine(dir.path()); }
  test::TempDir dir;
};

// The routine keeps the reference while it is suspended, so the caller's log has to outlive it.
Routine Steps(std::vector<std::string>& log) {
  log.push_back("before " + std::to_string(Time::frameCount()));
  co_await NextFrame{};
  log.push_back("after " + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, FirstStepRunsInsideTheStartingCallAndNextFrameWaitsAFrame) {
  Host* h = GameObject::Create("h")->AddComponent<Host>();
  test::RunFrames(1);
  std::vector<std::string> log;
  // Runs up to the first wait before it returns. One frame has passed, hence "before 1" is in the
  // log already.
  h->StartRoutine(Steps(log));
  ASSERT_EQ(log, (std::vector<std::string>{"before 1"}));
  EXPECT_EQ(h->RunningRoutineCount(), 1u);
  test::RunFrames(1);
  EXPECT_EQ(log.back(), "after 2");
  EXPECT_EQ(h->RunningRoutineCount(), 0u);  // finished routines leave their owner
}

Routine WaitNextFrameInsideFrame(std::vector<uint64_t>& frames) {
  frames.push_back(Time::frameCount());
  co_await NextFrame{};
  frames.push_back(Time::frameCount());
}

// Started during the routine phase of a frame, a next-frame wait still ends in a later frame.
class StartsInUpdate : public Component {
 public:
  // Has no initial value and must be set before the first frame, since Update dereferences it.
  std::vector<uint64_t>* frames;
  bool done = false;
  void Update() override {
    // Without this guard each frame would start another routine and `frames` would hold more than
    // two entries.
    if (done) return;
    done = true;
    StartRoutine(WaitNextFrameInsideFrame(*frames));
  }
};

TEST_F(RoutineTest, NextFrameNeverResumesInTheFrameItStarted) {
  std::vector<uint64_t> frames;
  auto* c = GameObject::Create("h")->AddComponent<StartsInUpdate>();
  c->frames = &frames;
  test::RunFrames(3);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], frames[0] + 1);
}

Routine Sleeper(float s, double& wokeAt) {
  co_await WaitSeconds{s};
  wokeAt = Engine::Get().clock();
}

TEST_F(RoutineTest, SecondsFollowTheEngineClock) {
  Host* h = GameObject::Create("h")->AddComponent<Host>();
  double wokeAt = -1;
  h->StartRoutine(Sleeper(1.0f, wokeAt));
  test::RunFrames(30, 0.02f);  // 0.6 s
  EXPECT_LT(wokeAt, 0);
  test::RunFrames(30, 0.02f);  // 1.2 s
  // The wait ends in the first frame whose clock has reached the time, so it can be late by one
  // 0.02 s frame; the tolerance is just above that.
  EXPECT_NEAR(wokeAt, 1.0, 0.021);
}

// Has no end of its own, so if it stops counting, something outside has stopped it.
Routine Counter(int& n) {
  for (;;) {
    ++n;
    co_await NextFrame{};
  }
}

TEST_F(RoutineTest, DisablingTheComponentKeepsTheRoutine) {
  Host* h = GameObject::Create("h")->AddComponent<Host>();
  int n = 0;
  h->StartRoutine(Counter(n));
  h->SetEnabled(false);
  test::RunFrames(3);
  // One count comes from the starting call and three from the frames.
  EXPECT_EQ(n, 4);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsTheRoutineForGood) {
  GameObject* o = GameObject::Create("h");
  Host* h = o->AddComponent<Host>();
  int n = 0;
  h->StartRoutine(Counter(n));
  test::RunFrames(2);
  o->SetActive(false);
  o->SetActive(true);
  test::RunFrames(3);
  // One count from the starting call and two from the frames before deactivation. The three frames
  // after reactivation add none.
  EXPECT_EQ(n, 3);
  EXPECT_EQ(h->RunningRoutineCount(), 0u);
  // The scheduler must have let go of the wait too, not just the component.
  EXPECT_EQ(Engine::Get().routines().WaitingCount(), 0u);
}

TEST_F(RoutineTest, DestroyStopsTheRoutineAtOnce) {
  GameObject* o = GameObject::Create("h");
  int n = 0;
  o->AddComponent<Host>()->StartRoutine(Counter(n));
  GameObject::Destroy(o);
  test::RunFrames(3);
  // The single count is from the starting call; the destroy came before any frame could resume the
  // routine.
  EXPECT_EQ(n, 1);
  EXPECT_EQ(Engine::Get().routines().WaitingCount(), 0u);
}

Routine DeactivatesItself(GameObject* o, int& after) {
  co_await NextFrame{};
  o->SetActive(false);  // kills this very routine while it runs
  // A coroutine gives up control only where it waits, so this line still runs. The wait below is
  // not resumed, and `after` stays at 1.
  ++after;
  co_await NextFrame{};
  ++after;
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
  GameObject* o = GameObject::Create("h");
  int after = 0;
  o->AddComponent<Host>()->StartRoutine(DeactivatesItself(o, after));
  test::RunFrames(4);
  EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterRenderInTheSameFrame) {
  Host* h = GameObject::Create("h")->AddComponent<Host>();
  std::vector<uint64_t> frames;
  // The vector is a parameter and not a capture because captures live in the lambda object, a
  // temporary that is gone when this statement ends, while the routine is still suspended.
  h->StartRoutine([](std::vector<uint64_t>& f) -> Routine {
    co_await EndOfFrame{};
    f.push_back(Time::frameCount());
  }(frames));
  test::RunFrames(1);
  EXPECT_EQ(frames, (std::vector<uint64_t>{1}));
}

TEST_F(RoutineTest, RoutineOnAnInactiveObjectNeverRuns) {
  GameObject* o = GameObject::Create("h");
  Host* h = o->AddComponent<Host>();
  o->SetActive(false);
  int n = 0;
  h->StartRoutine(Counter(n));
  // Not even the first step ran, which on an active object happens inside StartRoutine and would
  // give 1.
  EXPECT_EQ(n, 0);
}

}  // namespace
}  // namespace hr

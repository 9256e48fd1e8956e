// The generated road profile, on a section built like the road-section templates.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/physics/SplineShape.h"
#include "scenery/TrackCreator.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// Generates road profiles from chosen settings and seeds, and checks the points that end up in the
// spline. The fixture builds a section with the four template points, generates the road between
// them and copies the new points into a Profile, which goes to the check function named in the
// case. The pointers in a Profile belong to the running engine's objects, so they are used within
// the same test. The last two tests take the height rule alone, and generation by a section's
// normal start.
struct Profile {
  std::vector<Vector2> road;  // generated points, left to right (spline indices 2 …)
  const Spline* spline = nullptr;
  const TrackCreator* creator = nullptr;
  // The last generated point at or left of x = 98: where the run-out starts.
  size_t LastHill() const {
    // Needs a road with points in rising x. The small tolerance keeps a point that rounding has
    // put just past the limit.
    size_t i = 0;
    while (i + 1 < road.size() && road[i + 1].x <= TrackCreator::kHillsEndX + 1e-4f) ++i;
    return i;
  }
};

// One row of the table: the generator's settings, the seed that fixes its random draws, and the
// check that knows what these settings must give.
struct GeneratorCase {
  const char* name;
  bool station;
  float lengthDelta, heightDelta, growthDelta;
  uint64_t seed;
  std::function<void(const Profile&)> check;
};

class TrackCreatorTest : public ::testing::TestWithParam<GeneratorCase> {
 protected:
  Profile Generate(const GeneratorCase& c) {
    test::FreshEngine(data.path(), assets.path(), c.seed);
    GameObject* section = GameObject::Create("Section");
    auto* shape = section->AddComponent<SplineShape>();
    // The outline runs bottom left, top left, top right, bottom right. Generated points go between
    // the two top ones, which pushes the last two towards the end.
    for (Vector3 p : {Vector3(0, -12), Vector3(0, 0), Vector3(120, 0), Vector3(120, -12)})
      shape->spline.InsertPointAt(shape->spline.GetPointCount(), p);
    auto* tc = section->AddComponent<TrackCreator>();
    tc->IsStation = c.station;
    tc->LengthDelta = c.lengthDelta;
    tc->HeightDelta = c.heightDelta;
    tc->GrowthDelta = c.growthDelta;
    tc->m_Controller = shape;
    // Called directly, with no frame run before it: generation happens once, so the settings above
    // must be in place by now.
    tc->Generate();
    Profile p;
    p.spline = &shape->spline;
    p.creator = tc;
    // Leaves out the two template points at each end.
    for (int i = 2; i < shape->spline.GetPointCount() - 2; ++i) p.road.push_back(shape->spline.GetPosition(i).xy());
    return p;
  }
  test::TempDir data, assets;
};

TEST_P(TrackCreatorTest, MatchesTheWorkedCase) {
  const GeneratorCase& c = GetParam();
  Profile p = Generate(c);
  // The checks read the first and last points without testing for an empty road.
  ASSERT_GT(p.road.size(), 10u);
  c.check(p);
}

// A LengthDelta of 0.9 equals the shortest step, so every step is 0.9 and the first point lies at
// 2 + 0.9 = 2.9. The hills and the run-out each end where one more step would pass 98 or 118.
void StepsAllShort(const Profile& p) {
  EXPECT_NEAR(p.road.front().x, 2.9f, 1e-5);
  for (size_t i = 1; i < p.road.size(); ++i) EXPECT_NEAR(p.road[i].x - p.road[i - 1].x, 0.9f, 1e-3) << i;
  const size_t h = p.LastHill();
  EXPECT_LE(p.road[h].x, 98.f);
  EXPECT_GT(p.road[h].x + 0.9f, 98.f - 1e-3f);
  EXPECT_LE(p.road.back().x, 118.f);
  EXPECT_GT(p.road.back().x + 0.9f, 118.f);
}

// Each drawn length, between 0.9 and the LengthDelta of 2, is used for two steps in a row. The
// loop goes pair by pair, so an unpaired last point is not looked at.
void StepsComeInPairs(const Profile& p) {
  float prevX = TrackCreator::kStartX;
  for (size_t i = 0; i + 1 < p.road.size(); i += 2) {
    const float s = p.road[i].x - prevX;
    EXPECT_GE(s, 0.9f - 1e-4f);
    EXPECT_LE(s, 2.f + 1e-4f);
    EXPECT_NEAR(p.road[i + 1].x - p.road[i].x, s, 1e-3) << i;
    prevX = p.road[i + 1].x;
  }
}

void FirstPointIsRippleThenRamp(const Profile& p) {
  // The band is never reached with this ramp, so the kept GrowthDelta is the one after the toss.
  const float g = p.creator->GrowthDelta;
  EXPECT_EQ(std::fabs(g), 0.01f);
  // The ripple flips before it is used, so 0.05 enters as −0.05; with the ramp the first height is
  // −0.04 or −0.06.
  EXPECT_NEAR(p.road.front().y, -0.05f + g, 1e-6);
  EXPECT_GE(p.road.front().x, 2.9f);
  EXPECT_LE(p.road.front().x, 3.5f);
}

// Up to x 28 the ramp plays no part: the flipped ripple alone takes the height from 0 to −0.1 and
// back, point after point.
void StationStretchIsFlatRipple(const Profile& p) {
  size_t i = 0;
  for (; i < p.road.size() && p.road[i].x <= 28; ++i)
    EXPECT_FLOAT_EQ(p.road[i].y, i % 2 == 0 ? -0.1f : 0.f) << p.road[i].x;
  EXPECT_GT(i, 10u);
  ASSERT_LT(i, p.road.size());
  EXPECT_GT(p.road[i].x, 28.f);  // the hills begin after the stretch
}

void HillsTurnAtTheBand(const Profile& p) {
  bool top = false, bottom = false;
  for (size_t i = 0; i <= p.LastHill(); ++i) {
    const float y = p.road[i].y;
    // The ramp is added after the band test, so a point can pass the band by one ramp step: 1.2 +
    // 0.05 = 1.25.
    EXPECT_LE(std::fabs(y), 1.25f + 1e-4f);
    // An exact comparison works because a clamped point is set to the limit itself.
    if (y == 1.2f) top = true;
    if (y == -1.2f) bottom = true;
  }
  EXPECT_TRUE(top);
  EXPECT_TRUE(bottom);
}

void RunOutFallsStraightToZero(const Profile& p) {
  const size_t h = p.LastHill();
  const Vector2 last = p.road[h];
  // The sign of HeightDelta flips from point to point, so only its size is of use here.
  const float ripple = std::fabs(p.creator->HeightDelta);
  ASSERT_LT(h + 3, p.road.size());
  for (size_t i = h + 1; i < p.road.size(); ++i) {
    const int index = static_cast<int>(i) + 2;  // spline index
    // A straight line from the last hill to 0 at x 118. From height 1 at x 98 it stands at 0.5 at
    // x 108, and an even spline index lowers that by the ripple.
    const float line = last.y * (118 - p.road[i].x) / (118 - last.x);
    EXPECT_NEAR(p.road[i].y, index % 2 == 0 ? line - ripple : line, 1e-4) << p.road[i].x;
  }
  // Without the ripple, at most a twentieth of the last hill's height is left at the final point;
  // the added slack covers a hill that ended near 0.
  EXPECT_LT(std::fabs(last.y * (118 - p.road.back().x) / (118 - last.x)), std::fabs(last.y) * 0.05f + 1e-3f);
}

void TangentsAreSet(const Profile& p) {
  const Spline& s = *p.spline;
  const int k = s.GetPointCount() - 2;  // the template's former point 2
  for (int i = 2; i < k; ++i) {
    EXPECT_EQ(s.GetTangentMode(i), TangentMode::Continuous);
    // Handles of 0.3 on both sides take 0.6 of a step that is at least 0.9 long, so neighbouring
    // handles do not cross.
    EXPECT_EQ(s.GetLeftTangent(i), Vector3(-0.3f, 0, 0));
    EXPECT_EQ(s.GetRightTangent(i), Vector3(0.3f, 0, 0));
  }
  // Broken lets the two sides differ: no handle towards the side wall, a level one towards the
  // road. The right end mirrors this.
  EXPECT_EQ(s.GetTangentMode(1), TangentMode::Broken);
  EXPECT_EQ(s.GetLeftTangent(1), Vector3(0, 0, 0));
  EXPECT_EQ(s.GetRightTangent(1), Vector3(1, 0, 0));
  EXPECT_EQ(s.GetPosition(k), Vector3(120, 0, 0));
  EXPECT_EQ(s.GetTangentMode(k), TangentMode::Broken);
  EXPECT_EQ(s.GetLeftTangent(k), Vector3(-1, 0, 0));
  EXPECT_EQ(s.GetRightTangent(k), Vector3(0, 0, 0));
  EXPECT_EQ(s.GetPosition(0), Vector3(0, -12, 0));
  EXPECT_EQ(s.GetPosition(k + 1), Vector3(120, -12, 0));
}

// The FirstPoint pair differs only in its seed, and its ramp of 0.01 is small enough to stay
// inside the band.
const GeneratorCase kCases[] = {
    {"AllStepsShort", false, 0.9f, 0.05f, 0.05f, 1, StepsAllShort},
    {"AllStepsShortStation", true, 0.9f, 0.05f, 0.05f, 2, StepsAllShort},
    {"StepsInPairs", false, 2.f, 0.05f, 0.05f, 3, StepsComeInPairs},
    {"StepsInPairsStation", true, 2.f, 0.05f, 0.05f, 4, StepsComeInPairs},
    {"FirstPointSeed5", false, 1.5f, 0.05f, 0.01f, 5, FirstPointIsRippleThenRamp},
    {"FirstPointSeed6", false, 1.5f, 0.05f, 0.01f, 6, FirstPointIsRippleThenRamp},
    {"StationHeights", true, 1.5f, 0.1f, 0.05f, 7, StationStretchIsFlatRipple},
    {"BandClamp", false, 0.9f, 0.05f, 0.05f, 8, HillsTurnAtTheBand},
    {"RunOutShortSteps", false, 0.9f, 0.05f, 0.05f, 9, RunOutFallsStraightToZero},
    {"RunOutLongSteps", false, 2.f, 0.08f, 0.07f, 10, RunOutFallsStraightToZero},
    {"Tangents", true, 1.7f, 0.05f, 0.05f, 11, TangentsAreSet},
};

// The case name becomes part of the test name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, TrackCreatorTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct HillCase {
  float y, heightDelta, growthDelta;  // before the point (the ripple flips first)
  float height, heightDeltaAfter, growthDeltaAfter;
};

// The ripple flips and is added first; if that passes the band while the ramp points outward, the
// height is held at the limit and the ramp turns. From 1.2 with ripple −0.05 and ramp 0.05 the
// candidate is 1.25, so 1.2 is kept; the next point is 1.2 − 0.05 − 0.05 = 1.1.
TEST(TrackCreatorHill, ClampsAtTheBandOnlyWhenTheRampPointsOutward) {
  const HillCase cases[] = {
      {1.2f, -0.05f, 0.05f, 1.2f, 0.05f, -0.05f},    // candidate 1.25 climbing: held at 1.2, turns
      {1.2f, 0.05f, -0.05f, 1.1f, -0.05f, -0.05f},   // the next point: ripple from 1.2, then −0.05
      {1.2f, -0.05f, -0.05f, 1.2f, 0.05f, -0.05f},   // candidate 1.25 already falling: not clamped
      {-1.2f, 0.05f, -0.05f, -1.2f, -0.05f, 0.05f},  // the same below the band
      {-1.2f, 0.05f, 0.05f, -1.2f, -0.05f, 0.05f},
      {0.3f, 0.05f, 0.05f, 0.3f, -0.05f, 0.05f},     // inside the band: ripple plus ramp
  };
  for (const HillCase& c : cases) {
    // Copies, because HillHeight changes both values and the row's originals are still needed for
    // the message.
    float h = c.heightDelta, g = c.growthDelta;
    EXPECT_FLOAT_EQ(TrackCreator::HillHeight(c.y, h, g), c.height) << c.y << " " << c.heightDelta << " " << c.growthDelta;
    EXPECT_EQ(h, c.heightDeltaAfter);
    EXPECT_EQ(g, c.growthDeltaAfter);
  }
}

TEST(TrackCreatorSection, GeneratesOnceWhenTheSectionStarts) {
  test::TempDir data;
  test::FreshEngine(data.path(), "", 3);
  GameObject* s = GameObject::Create("S");
  auto* shape = s->AddComponent<SplineShape>();
  for (Vector3 p : {Vector3(0, -12), Vector3(0, 0), Vector3(120, 0), Vector3(120, -12)})
    shape->spline.InsertPointAt(shape->spline.GetPointCount(), p);
  auto* tc = s->AddComponent<TrackCreator>();
  tc->m_Controller = shape;
  // The first frame starts the component, which generates by itself. The shape must be assigned
  // before that.
  test::RunFrames(1);
  const int n = shape->spline.GetPointCount();
  EXPECT_GT(n, 50);
  // A second call must add no points, or the road would be laid into the spline twice.
  tc->Generate();
  EXPECT_EQ(shape->spline.GetPointCount(), n);
}

}  // namespace
}  // namespace hr

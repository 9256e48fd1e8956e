/*
 * Generate walks x from left to right through up to three stretches, inserting spline points as it
 * goes, then sets all tangents in one pass. The index k, the step s and the last height carry over
 * between stretches, so each continues where the one before ended. HeightDelta and GrowthDelta are
 * working state, changed along the way.
 */
#include "scenery/TrackCreator.h"

#include <cmath>

#include "platform/core/Random.h"

namespace hr {

HR_REGISTER_COMPONENT(TrackCreator, Component) {
  t.Field("IsStation", &TrackCreator::IsStation);
  t.Field("LengthDelta", &TrackCreator::LengthDelta);
  t.Field("HeightDelta", &TrackCreator::HeightDelta);
  t.Field("GrowthDelta", &TrackCreator::GrowthDelta);
  t.Field("m_Controller", &TrackCreator::m_Controller);
}

namespace {
bool CoinHeads() { return Random::value() < 0.5f; }
}  // namespace

void TrackCreator::Start() { Generate(); }

// From y = 0.5 with h = -0.05 and g = 0.05 the result is 0.55 + 0.05 = 0.6. From y = 1.18 the
// candidate 1.23 is over the band, so g turns negative and 1.2 is returned. The test on g lets a
// point already heading back pass without turning again.
float TrackCreator::HillHeight(float y, float& h, float& g) {
  h = -h;
  const float candidate = y + h;
  if (candidate > kBand && g > 0) {
    g = -g;
    return kBand;
  }
  if (candidate < -kBand && g < 0) {
    g = -g;
    return -kBand;
  }
  return candidate + g;
}

void TrackCreator::Generate() {
  SplineShape* shape = m_Controller.get();
  // Without a shape the flag stays unset, so a later call can still generate.
  if (generated_ || !shape) return;
  generated_ = true;
  Spline& spline = shape->spline;
  float x = kStartX, y = 0, s = 0;
  // Each insertion at k pushes the template's right end one index up, so that end is always point
  // k.
  int k = 2;
  // Steps come in pairs: drawn at an even index, reused at the odd one after it.
  auto step = [&] {
    if (k % 2 == 0) s = CoinHeads() ? Random::Range(kShortStep, LengthDelta) : kShortStep;
  };
  auto insert = [&](float px, float py) { spline.InsertPointAt(k++, Vector3(px, py, 0)); };

  if (IsStation) {
    while (true) {
      step();
      x += s;
      if (x > kStationEndX) {
        // Takes back the step that was not placed, so the hills start from the last inserted
        // point.
        x -= s;
        break;
      }
      HeightDelta = -HeightDelta;
      y += HeightDelta;
      insert(x, y);
    }
  }
  if (CoinHeads()) GrowthDelta = -GrowthDelta;
  while (true) {
    step();
    x += s;
    if (x > kHillsEndX) break;
    y = HillHeight(y, HeightDelta, GrowthDelta);
    insert(x, y);
  }
  // Run-out: a straight line from the last hill point to 0 at x = 118, even points one ripple below.
  HeightDelta = std::fabs(HeightDelta);
  x -= s;
  const float x0 = x, y0 = y;
  float d = x0;
  while (true) {
    float height;
    if (k % 2 == 0) {
      step();
      d += s;
      // From x0 = 98 and y0 = 1, d = 108 lies halfway: 0.5 on the line, 0.45 at an even point with
      // a ripple of 0.05.
      height = y0 * (kRunOutEndX - d) / (kRunOutEndX - x0) - HeightDelta;
    } else {
      d += s;
      height = y0 * (kRunOutEndX - d) / (kRunOutEndX - x0);
    }
    if (d > kRunOutEndX) break;
    insert(d, height);
  }
  for (int i = 2; i < k; ++i) {
    spline.SetTangentMode(i, TangentMode::Continuous);
    spline.SetLeftTangent(i, {-0.3f, 0, 0});
    spline.SetRightTangent(i, {0.3f, 0, 0});
  }
  spline.SetTangentMode(1, TangentMode::Broken);
  spline.SetLeftTangent(1, {0, 0, 0});
  spline.SetRightTangent(1, {1, 0, 0});
  spline.SetTangentMode(k, TangentMode::Broken);
  spline.SetLeftTangent(k, {-1, 0, 0});
  spline.SetRightTangent(k, {0, 0, 0});
}

}  // namespace hr

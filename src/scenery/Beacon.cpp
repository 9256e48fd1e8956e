/*
 * Start records the pose and Update recomputes it from the phase each frame, so rounding errors do
 * not build up in scale or position.
 */
#include "scenery/Beacon.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace hr {

HR_REGISTER_COMPONENT(Beacon, Component) {
  t.Field("BeaconSize", &Beacon::BeaconSize);
  t.Field("BeaconPosition", &Beacon::BeaconPosition);
  t.Field("BeaconTransform", &Beacon::BeaconTransform);
  t.Field("TimeCount", &Beacon::TimeCount);
}

void Beacon::Start() {
  BeaconTransform = &gameObject();
  // Overrides any loaded phase, so the light starts at scale zero.
  TimeCount = -1;
  BeaconPosition = gameObject().transform().localPosition();
  BeaconSize = gameObject().transform().localScale();
}

void Beacon::Update() {
  TimeCount = Advance(TimeCount, Time::deltaTime());
  const float p = TimeCount;
  // Phase -0.5 gives scale 0.75 at x -0.02.
  const float s = 1 - p * p;
  Transform& t = gameObject().transform();
  t.SetLocalScale({s, s, BeaconSize.z});
  t.SetLocalPosition({kSlide * p, BeaconPosition.y, BeaconPosition.z});
}

}  // namespace hr

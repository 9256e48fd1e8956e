#include "scenery/Attention.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace hr {

HR_REGISTER_COMPONENT(Attention, Component) {
  t.Field("GoTransform", &Attention::GoTransform);
  t.Field("GoSize", &Attention::GoSize);
}

float Attention::ScaleAt(double t) {
  const double r = std::fmod(t * 0.8, 0.8);
  return static_cast<float>(0.8 + (0.4 - std::fabs(r - 0.4)));
}

void Attention::Start() { GoTransform = &gameObject(); }

void Attention::Update() {
  const float s = ScaleAt(Time::timeAsDouble());
  GoSize = {s, s};
  // z 1 rather than 0: a flat z would make the pose singular for anything mapping points back.
  gameObject().transform().SetLocalScale({s, s, 1});
}

}  // namespace hr

#include "platform/physics/FixedJoint2D.h"

#include "platform/physics/Box2DBridge.h"

namespace hr {

HR_REGISTER_COMPONENT(FixedJoint2D, Joint2D) {
  t.Field("Frequency", &FixedJoint2D::Frequency);
  t.Field("DampingRatio", &FixedJoint2D::DampingRatio);
}

b2Joint* FixedJoint2D::Create(b2World& world, const JointFrame& f) {
  b2WeldJointDef d;
  FillJointDef(d, f, EnableCollision);
  if (Frequency > 0) b2AngularStiffness(d.stiffness, d.damping, Frequency, DampingRatio, f.a, f.b);
  return world.CreateJoint(&d);
}

}  // namespace hr

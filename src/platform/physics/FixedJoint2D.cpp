/*
 * Creates a Box2D weld from the frame Joint2D prepares, and adjusts its spring in place once
 * Frequency or DampingRatio differs from the value last pushed.
 */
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
  // At 0 or below, the definition keeps its default zero stiffness and damping, which makes the
  // weld rigid.
  if (Frequency > 0) b2AngularStiffness(d.stiffness, d.damping, Frequency, DampingRatio, f.a, f.b);
  pushedFrequency_ = Frequency;
  pushedDampingRatio_ = DampingRatio;
  return world.CreateJoint(&d);
}

void FixedJoint2D::SyncOwnFields() {
  if (!joint_ || (Same(Frequency, pushedFrequency_) && Same(DampingRatio, pushedDampingRatio_))) return;
  float stiffness = 0, damping = 0;  // rigid
  if (Frequency > 0) b2AngularStiffness(stiffness, damping, Frequency, DampingRatio, joint_->GetBodyA(), joint_->GetBodyB());
  auto* weld = static_cast<b2WeldJoint*>(joint_);
  weld->SetStiffness(stiffness);
  weld->SetDamping(damping);
  // The weld's setters do not wake anything, so a sleeping pair would not react to the new spring.
  joint_->GetBodyA()->SetAwake(true);
  joint_->GetBodyB()->SetAwake(true);
  pushedFrequency_ = Frequency;
  pushedDampingRatio_ = DampingRatio;
}

}  // namespace hr

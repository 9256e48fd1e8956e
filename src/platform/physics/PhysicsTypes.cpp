/*
 * Registers the physics records' fields with the type registry, pairing each name with a member
 * pointer.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/scene/Reflect.h"

namespace hr {

HR_REGISTER_RECORD(ContactFilter2D) {
  // The string is separate from the member: renaming the member alone keeps the registered name,
  // while changing the string changes it for whatever looks the field up.
  t.Field("UseTriggers", &ContactFilter2D::UseTriggers);
  t.Field("UseLayerMask", &ContactFilter2D::UseLayerMask);
  t.Field("LayerMask", &ContactFilter2D::LayerMask);
}

HR_REGISTER_RECORD(JointMotor2D) {
  t.Field("MotorSpeed", &JointMotor2D::MotorSpeed);
  t.Field("MaxMotorTorque", &JointMotor2D::MaxMotorTorque);
}

HR_REGISTER_RECORD(JointAngleLimits2D) {
  t.Field("Min", &JointAngleLimits2D::Min);
  t.Field("Max", &JointAngleLimits2D::Max);
}

HR_REGISTER_RECORD(JointTranslationLimits2D) {
  t.Field("Min", &JointTranslationLimits2D::Min);
  t.Field("Max", &JointTranslationLimits2D::Max);
}

}  // namespace hr

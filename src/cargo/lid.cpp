/*
 * Picks a hinge motor speed by scene each time the object is enabled.
 */
#include "cargo/lid.h"

#include "platform/core/GameObject.h"
#include "platform/physics/HingeJoint2D.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(lid, Component) { t.Field("LidSpeed", &lid::LidSpeed); }

float lid::SpeedFor(float lidSpeed, int32_t sceneId) {
  constexpr int32_t kFirstYard = 3;
  // A LidSpeed of 30 gives 30 in scene 2 and -29 in scene 3.
  return sceneId < kFirstYard ? lidSpeed : 1 - lidSpeed;
}

void lid::OnEnable() {
  HingeJoint2D* hinge = gameObject().GetComponent<HingeJoint2D>();
  if (!hinge) return;
  // Edits a copy, so the other motor settings are kept.
  JointMotor2D motor = hinge->motor();
  motor.MotorSpeed = SpeedFor(LidSpeed, GamePlay::SceneID);
  hinge->SetMotor(motor);
}

}  // namespace hr

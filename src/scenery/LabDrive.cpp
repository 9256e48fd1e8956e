/*
 * Both operations gather the hinges afresh on each call, so a rebuilt rig needs no extra step;
 * Coast clears just the use flag and leaves the motor's speed and torque alone.
 */
#include "scenery/LabDrive.h"

#include "platform/physics/HingeJoint2D.h"

namespace hr {

HR_REGISTER_COMPONENT(LabDrive, Component) {
  t.Op("Drive", &LabDrive::Drive);
  t.Op("Coast", &LabDrive::Coast);
}

void LabDrive::Drive(float speed, float torque) {
  std::vector<HingeJoint2D*> hinges;
  gameObject().GetComponentsInChildren(hinges, true);
  for (HingeJoint2D* h : hinges) {
    h->SetMotor({speed, torque});
    h->SetUseMotor(true);
  }
}

void LabDrive::Coast() {
  std::vector<HingeJoint2D*> hinges;
  gameObject().GetComponentsInChildren(hinges, true);
  for (HingeJoint2D* h : hinges) h->SetUseMotor(false);
}

}  // namespace hr

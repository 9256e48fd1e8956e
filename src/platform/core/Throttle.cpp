/*
 * Re-arms from the current time rather than the old trigger time, so late calls cause no catch-up
 * burst.
 */
#include "platform/core/Throttle.h"

#include "platform/core/Time.h"

namespace hr {

bool TriggerDue(float& triggerTime, float spacing) {
  const float now = Time::time();
  if (now <= triggerTime) return false;
  triggerTime = now + spacing;
  return true;
}

}  // namespace hr

/*
 * Registers HookRecorder with the component system, as a Component with no further entries.
 */
#include "platform/physics/PhysicsFixture.h"

namespace hr::test {
HR_REGISTER_COMPONENT(HookRecorder, Component) {}
}  // namespace hr::test

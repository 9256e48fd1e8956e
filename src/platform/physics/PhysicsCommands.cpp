// Automation commands that move bodies: "teleport PATH X Y [ROT]".
#include <vector>

#include "platform/automation/ScriptLookup.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace hr {
namespace {

using C = ScriptRunner::Context;
using A = const ScriptArgs&;

// Puts the object at X Y (world), keeping z, and the bodies below it at rest there.
bool Teleport(C& c, A a) {
  float x, y, rot = 0;
  if (!a.Float(1, x) || !a.Float(2, y) || (a.size() > 3 && !a.Float(3, rot))) return c.Fail(a.error());
  GameObject* o = ScriptLookup::FindObject(a[0]);
  if (!o) return c.Fail("teleport " + a[0] + ": no object at that path");
  if (a.size() <= 3) rot = o->transform().rotation();
  o->transform().SetPositionAndRotation({x, y, o->transform().position().z}, rot);
  std::vector<Rigidbody2D*> bodies;
  o->GetComponentsInChildren(bodies, true);
  for (Rigidbody2D* b : bodies) {
    b->SetVelocity({0, 0});
    b->SetAngularVelocity(0);
  }
  return true;
}

struct PhysicsCommands {
  PhysicsCommands() { ScriptRunner::Register("teleport", {3, 4, "PATH X Y [ROTATION]"}, Teleport); }
} physicsCommands;

}  // namespace
}  // namespace hr

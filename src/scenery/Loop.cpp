/*
 * Start shifts both tiles once, then begins a routine that compares the camera's x with the tiles
 * and moves the one left behind. Check is the pure decision; CheckOnce feeds it live positions,
 * applies the jump and stores the flipped IsReverse, which tells the next check which tile is on
 * the left.
 */
#include "scenery/Loop.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "scenery/Parallax.h"

namespace hr {

HR_REGISTER_COMPONENT(Loop, Component) {
  t.Field("TransformA", &Loop::TransformA);
  t.Field("TransformB", &Loop::TransformB);
  t.Field("TargetTransform", &Loop::TargetTransform);
  t.Field("WaitTime", &Loop::WaitTime);
  t.Field("IsReverse", &Loop::IsReverse);
}

namespace {
void MoveX(GameObject* o, float dx) {
  Vector3 p = o->transform().position();
  p.x += dx;
  o->transform().SetPosition(p);
}
}  // namespace

// With A at 0, B at 20.47 and the camera at 21, the camera is past the right tile, so A jumps to
// 40.94 and the order flips: B is now the left one. Between the tiles nothing changes.
Loop::Jump Loop::Check(float cx, float ax, float bx, bool reverse) {
  Jump j{0, 0, reverse};
  const float left = reverse ? bx : ax;
  const float right = reverse ? ax : bx;
  float& leftJump = reverse ? j.b : j.a;
  float& rightJump = reverse ? j.a : j.b;
  if (cx > right) {
    leftJump = kJump;
  } else if (cx < left) {
    rightJump = -kJump;
  } else {
    return j;
  }
  j.reverse = !reverse;
  return j;
}

float Loop::ParallaxRateOf(const GameObject& o) {
  const Parallax* layer = o.GetComponent<Parallax>();
  return layer ? layer->ParallaxValue : 0;
}

void Loop::Start() {
  if (!TargetTransform)
    if (Camera* cam = Camera::Main()) TargetTransform = &cam->gameObject();
  GameObject* a = TransformA.get();
  GameObject* b = TransformB.get();
  GameObject* cam = TargetTransform.get();
  if (!a || !b || !cam) return;
  // At a rate of 0.25 and a camera x of 100 the tiles move by 75, the part of the way that the
  // layer's own 25 does not cover.
  const float shift = (1 - ParallaxRateOf(gameObject())) * cam->transform().position().x;
  MoveX(a, shift);
  MoveX(b, shift);
  StartRoutine(Watch());
}

Routine Loop::Watch() {
  for (;;) {
    CheckOnce();
    co_await WaitSeconds{WaitTime};
  }
}

void Loop::CheckOnce() {
  GameObject* a = TransformA.get();
  GameObject* b = TransformB.get();
  GameObject* cam = TargetTransform.get();
  if (!a || !b || !cam) return;
  const Jump j = Check(cam->transform().position().x, a->transform().position().x, b->transform().position().x, IsReverse);
  if (j.a != 0) MoveX(a, j.a);
  if (j.b != 0) MoveX(b, j.b);
  IsReverse = j.reverse;
}

}  // namespace hr

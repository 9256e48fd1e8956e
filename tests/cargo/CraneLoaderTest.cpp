// The yard crane stepped with real bodies: drives and their locks, the cable following the hoist,
// coupling what is in the catch area (each item once, cargo only) and letting it go.
#include "cargo/CraneLoader.h"

#include <gtest/gtest.h>

#include "cargo/CableSprite.h"
#include "cargo/Cargo.h"
#include "cargo/CargoFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/render/SpriteRenderer.h"

namespace hr::test {
namespace {

class CraneLoaderTest : public CargoFixture {
 protected:
  void SetUp() override {
    CargoFixture::SetUp();
    assets.Write("sprites/grip_on.json", R"({"size": [8, 8], "layers": [{"type": "rect", "rect": [0, 0, 8, 8], "fill": "#30a030"}]})");
    assets.Write("sprites/grip_off.json", R"({"size": [8, 8], "layers": [{"type": "rect", "rect": [0, 0, 8, 8], "fill": "#a03030"}]})");
    assets.Write("audio/hum.json", R"({"length": 2, "layers": [{"osc": [{"wave": "sine"}], "note": "A3"}]})");
    Floor();
    BuildCrane();
    Enter(3);
  }

  // A static beam at height 8; the trolley slides along it, the hoist hangs 4 below on a
  // vertical slider, the grab turns on a hinge under the hoist with a 3 x 0.6 catch area at
  // its foot (y about 3.4).
  void BuildCrane() {
    GameObject* beam = Body("Beam", {0, 8}, RigidbodyType2D::Static);
    trolley = Body("Trolley", {0, 8});
    Box(trolley, {1, 0.5f});
    auto* h = trolley->AddComponent<SliderJoint2D>();
    h->ConnectedBody = Ref<Rigidbody2D>(RB(beam));
    h->Angle = 180;  // positive speed moves the trolley toward +x
    h->UseMotor = true;
    hoist = Body("Hoist", {0, 4});
    Box(hoist, {0.8f, 0.4f});
    auto* v = hoist->AddComponent<SliderJoint2D>();
    v->ConnectedBody = Ref<Rigidbody2D>(RB(trolley));
    v->Angle = 270;  // positive speed raises the hoist
    v->UseMotor = true;
    grab = Body("Grab", {0, 3.5f});
    Box(grab, {3, 0.2f});
    auto* g = grab->AddComponent<HingeJoint2D>();
    g->ConnectedBody = Ref<Rigidbody2D>(RB(hoist));
    g->Anchor = {0, 0.5f};
    g->UseMotor = true;
    g->Motor = {0, 5000};
    GameObject* area = GameObject::Create("Catch", grab);
    area->transform().SetLocalPosition({0, -0.3f});
    auto* catchArea = Box(area, {3, 0.6f}, true);
    for (GameObject* o : {trolley, hoist, grab}) RB(o)->SetMass(100);

    crane = GameObject::Create("Crane")->AddComponent<CraneLoader>();
    crane->HorizontalSlider = Ref<SliderJoint2D>(h);
    crane->VerticalSlider = Ref<SliderJoint2D>(v);
    crane->GripJoint = Ref<HingeJoint2D>(g);
    crane->HorizontalRb = Ref<Rigidbody2D>(RB(trolley));
    crane->VerticalRb = Ref<Rigidbody2D>(RB(hoist));
    crane->GripRb = Ref<Rigidbody2D>(RB(grab));
    crane->HorizontalSound = Ref<AudioSource>(Sound(trolley));
    crane->CouledSound = Ref<AudioSource>(Sound(grab));
    crane->GripOn = Sprite::Find("grip_on");
    crane->GripOff = Sprite::Find("grip_off");
    crane->GripRenderer = Ref<SpriteRenderer>(grab->AddComponent<SpriteRenderer>());
    crane->CheckCollider = Ref<Collider2D>(catchArea);
    // The parts hold still until driven.
    crane->Horizontal(0);
    crane->Vertical(0);
    crane->Grip(0);
  }

  static AudioSource* Sound(GameObject* o) {
    auto* s = o->AddComponent<AudioSource>();
    s->clip = Engine::Get().resources().Load<AudioClip>("hum");
    return s;
  }
  // A dynamic item under the holder at (x, 3.1) whose boxes reach into the catch area; with
  // `cargo` false it is a plain body.
  GameObject* Item(float x, int boxes = 1, bool cargo = true) {
    GameObject* o = Body("Item", {x, 3.1f}, RigidbodyType2D::Dynamic, holder);
    Box(o, {0.4f, 0.2f});
    for (int i = 1; i < boxes; ++i) {
      GameObject* part = GameObject::Create("Part", o);
      part->transform().SetLocalPosition({0.3f * static_cast<float>(i), 0});
      Box(part, {0.2f, 0.2f});
    }
    if (cargo) o->AddComponent<Cargo>();
    RB(o)->SetGravityScale(0);  // waits in the catch area until coupled
    return o;
  }
  static int Welds(GameObject* o) {
    std::vector<FixedJoint2D*> welds;
    o->GetComponents(welds);
    return static_cast<int>(welds.size());
  }
  float Y(GameObject* o) const { return o->transform().position().y; }

  GameObject *trolley = nullptr, *hoist = nullptr, *grab = nullptr;
  CraneLoader* crane = nullptr;
};

// Each drive sets its motor and the moved body's locks; a let-go part stays where it is.
TEST_F(CraneLoaderTest, DrivesLockWhatIsLetGo) {
  struct Case {
    const char* name;
    void (CraneLoader::*drive)(float);
    GameObject* body;
    int32_t driven, released;
  };
  const Case cases[] = {
      {"trolley", &CraneLoader::Horizontal, trolley, kFreezeRotation, kFreezePositionX + kFreezeRotation},
      {"hoist", &CraneLoader::Vertical, hoist, kFreezeRotation, kFreezePositionY + kFreezeRotation},
      {"grab", &CraneLoader::Grip, grab, kConstraintsNone, kFreezeRotation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (crane->*c.drive)(1.5f);
    EXPECT_EQ(RB(c.body)->constraints(), c.driven);
    (crane->*c.drive)(0);
    EXPECT_EQ(RB(c.body)->constraints(), c.released);
  }
  crane->Horizontal(-2);
  crane->Vertical(0.5f);
  crane->Grip(3);
  EXPECT_FLOAT_EQ(crane->HorizontalSlider->motor().MotorSpeed, -2.0f);
  EXPECT_FLOAT_EQ(crane->VerticalSlider->motor().MotorSpeed, 0.4f);
  EXPECT_FLOAT_EQ(crane->GripJoint->motor().MotorSpeed, 48.0f);
  EXPECT_FLOAT_EQ(crane->GripJoint->motor().MaxMotorTorque, 5000.0f) << "the scene's torque is kept";
  EXPECT_TRUE(crane->HorizontalSound->isPlaying());
  crane->Horizontal(0);
  crane->Vertical(0);
  crane->Grip(0);
  EXPECT_FALSE(crane->HorizontalSound->isPlaying());

  // Driven for a second the parts move by the motor speeds; let go they hold. The cable from
  // the trolley follows the hoist.
  auto* cable = GameObject::Create("Cable", trolley)->AddComponent<CableSprite>();
  cable->Target = Ref<GameObject>(hoist);
  auto* drawn = cable->gameObject().AddComponent<SpriteRenderer>();
  drawn->drawMode = SpriteDrawMode::Tiled;
  crane->Horizontal(2);
  crane->Vertical(1);
  RunSeconds(1);
  crane->Horizontal(0);
  crane->Vertical(0);
  const Vector3 t = trolley->transform().position(), h = hoist->transform().position();
  EXPECT_NEAR(t.x, 2.0f, 0.15f);
  EXPECT_NEAR(h.y - 4.0f, 0.8f, 0.1f);
  RunSeconds(1);
  EXPECT_NEAR(drawn->size.y, 8.0f - h.y, 0.02f);
  EXPECT_NEAR(trolley->transform().position().x, t.x, 0.02f);
  EXPECT_NEAR(hoist->transform().position().y, h.y, 0.02f);
}

// One coupling catches a two-collider item once and a second item, leaves a plain body in the
// area alone, lifts both items with the grab and lets both go at the next press.
TEST_F(CraneLoaderTest, CouplesEachCaughtItemOnceAndReleasesAll) {
  GameObject* twin = Item(-0.8f, 2);
  GameObject* single = Item(0.9f);
  GameObject* plain = Item(0.2f, 1, false);
  GameObject* bed = GameObject::Create("Bed", holder);
  twin->SetParent(bed);  // as if resting on a bed
  RunFrames(2);

  crane->Coupler();
  EXPECT_TRUE(crane->IsCoupled);
  ASSERT_EQ(crane->heldCount(), 2);
  EXPECT_GE(crane->ColliderList.size(), 4u) << "the query saw every collider";
  EXPECT_EQ(Welds(twin), 1);
  EXPECT_EQ(Welds(single), 1);
  EXPECT_EQ(Welds(plain), 0);
  for (GameObject* o : {twin, single}) {
    EXPECT_EQ(o->GetComponent<Cargo>()->StatusID, Cargo::kYardHeld);
    EXPECT_EQ(o->parent(), holder);
  }
  EXPECT_EQ(crane->GripRenderer->sprite, crane->GripOn);
  EXPECT_TRUE(crane->CouledSound->isPlaying());

  crane->Vertical(1);
  RunSeconds(1);
  crane->Vertical(0);
  EXPECT_GT(Y(twin), 3.7f) << "lifted with the grab";
  EXPECT_GT(Y(single), 3.7f);
  EXPECT_NEAR(Y(plain), 3.1f, 0.05f);

  for (GameObject* o : {twin, single}) RB(o)->SetGravityScale(1);
  crane->Coupler();
  EXPECT_FALSE(crane->IsCoupled);
  EXPECT_EQ(crane->heldCount(), 0);
  EXPECT_EQ(crane->GripRenderer->sprite, crane->GripOff);
  RunSeconds(1.5);
  for (GameObject* o : {twin, single}) {
    EXPECT_EQ(Welds(o), 0);
    EXPECT_EQ(o->GetComponent<Cargo>()->StatusID, Cargo::kLoose);
    EXPECT_EQ(o->parent(), holder);
    EXPECT_LT(Y(o), 0.5f) << "dropped to the floor";
  }
}

// Only plain bodies in the catch area: nothing is held and the look stays.
TEST_F(CraneLoaderTest, NothingToCatchChangesNothing) {
  Item(0, 1, false);
  crane->GripRenderer->sprite = crane->GripOff;
  RunFrames(2);
  crane->Coupler();
  EXPECT_FALSE(crane->IsCoupled);
  EXPECT_EQ(crane->heldCount(), 0);
  EXPECT_EQ(crane->GripRenderer->sprite, crane->GripOff);
  EXPECT_FALSE(crane->CouledSound->isPlaying());
}

}  // namespace
}  // namespace hr::test

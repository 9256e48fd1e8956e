// The vehicle case of the yards and the road: a truck with cargo on its bed and a trailer on a
// hinge is hidden (the map), moved to its start position while hidden and shown again.
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsFixture.h"

namespace hr::test {
namespace {

class VehicleHideTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().SetPosition({0, -0.5f});
    Box(floor, {200, 1});

    holder = GameObject::Create("Holder");
    truck = Body("Truck", {20, 1.1f}, RigidbodyType2D::Dynamic, holder);
    RB(truck)->SetMass(400);
    Box(truck, {5, 0.4f});
    for (float x : {-1.8f, 1.8f}) Wheel(truck, {x, -0.5f});
    bed = GameObject::Create("Bed", truck);
    bed->transform().SetLocalPosition({-0.5f, 0.3f});
    Box(bed, {3.5f, 0.2f});
    GameObject* platform = GameObject::Create("Platform", bed);
    platform->transform().SetLocalPosition({0, 0.6f});
    Box(platform, {3.3f, 1}, true);
    platformLog = platform->AddComponent<HookRecorder>();
    coupler = GameObject::Create("Coupler", truck);
    coupler->transform().SetLocalPosition({-2.8f, -0.1f});

    trailer = Body("Trailer", coupler->transform().position().xy(), RigidbodyType2D::Dynamic, holder);
    RB(trailer)->SetMass(150);
    GameObject* deck = GameObject::Create("Deck", trailer);
    deck->transform().SetLocalPosition({-2, 0});
    Box(deck, {3, 0.3f});
    Wheel(trailer, {-2.5f, -0.6f});
    hitch = trailer->AddComponent<HingeJoint2D>();
    hitch->SetConnectedBody(RB(truck));

    for (int i = 0; i < 3; ++i) {
      GameObject* b = Body("Box" + std::to_string(i), {0, 0}, RigidbodyType2D::Dynamic, bed);
      b->transform().SetLocalPosition({-1.1f + 1.1f * i, 0.36f});
      RB(b)->SetMass(20);
      Box(b, {0.5f, 0.5f});
      boxes.push_back(b);
    }
  }

  void Wheel(GameObject* body, Vector2 local) {
    GameObject* w = Body("Wheel", {}, RigidbodyType2D::Dynamic, body);
    w->transform().SetLocalPosition(local);
    RB(w)->SetMass(30);
    Circle(w, 0.45f);
    auto* h = w->AddComponent<HingeJoint2D>();
    h->SetConnectedBody(RB(body));
    h->SetUseMotor(true);
    h->SetMotor({0, 2000});  // parked
  }

  Vector3 OnBed(GameObject* o) const { return bed->transform().InverseTransformPoint(o->transform().position()); }
  float HitchGap() const {
    // The trailer's hinge sits at its origin; the coupling point is on the truck.
    return Vector2::Distance(trailer->transform().position().xy(), coupler->transform().position().xy());
  }

  GameObject *holder, *truck, *bed, *coupler, *trailer;
  HingeJoint2D* hitch;
  HookRecorder* platformLog;
  std::vector<GameObject*> boxes;
};

TEST_F(VehicleHideTest, HiddenMovedAndShownAgainKeepsCargoOnTheBedAndTheTrailerCoupled) {
  RunSeconds(2);
  ASSERT_EQ(platformLog->Count("TriggerEnter:Box0") + platformLog->Count("TriggerEnter:Box1") +
                platformLog->Count("TriggerEnter:Box2"), 3);
  std::vector<Vector3> before;
  for (GameObject* b : boxes) before.push_back(OnBed(b));
  const float trailerAngle = trailer->transform().rotation() - truck->transform().rotation();
  ASSERT_LT(HitchGap(), 0.02f);

  holder->SetActive(false);
  RunFrames(5);
  // The start position of the next scene, 60 units back; the trailer goes to the coupling point.
  truck->transform().SetPositionAndRotation({-40, 1.1f}, 0);
  trailer->transform().SetPositionAndRotation(coupler->transform().position(), trailer->transform().rotation());
  RunFrames(5);
  holder->SetActive(true);
  RunSeconds(1.5);

  EXPECT_NEAR(truck->transform().position().x, -40, 0.1);
  for (size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(boxes[i]->name());
    EXPECT_EQ(boxes[i]->parent(), bed);
    const Vector3 now = OnBed(boxes[i]);
    EXPECT_NEAR(now.x, before[i].x, 0.05);
    EXPECT_NEAR(now.y, before[i].y, 0.05);
  }
  EXPECT_TRUE(hitch->isBuilt());
  EXPECT_LT(HitchGap(), 0.02f);
  EXPECT_NEAR(trailer->transform().rotation() - truck->transform().rotation(), trailerAngle, 1);
  EXPECT_LT(trailer->transform().position().x, truck->transform().position().x);
  for (const std::string& e : platformLog->log) EXPECT_EQ(e.rfind("TriggerExit", 0), std::string::npos) << e;

  // Still a working vehicle: towing the truck drags the trailer along behind it.
  for (GameObject* w : {truck->GetChild(0), truck->GetChild(1)})
    w->GetComponent<HingeJoint2D>()->SetMotor({300, 2000});
  RunSeconds(2);
  EXPECT_GT(truck->transform().position().x, -38);
  EXPECT_LT(HitchGap(), 0.05f);
}

}  // namespace
}  // namespace hr::test

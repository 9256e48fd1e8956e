/*
 * Gives each physics test a newly started engine and short calls that build bodies, colliders and
 * a floor in it. SetUp writes a settings file without scenes before it starts the engine; a test
 * that needs other physics values calls UseSettings, which writes the file again and starts over.
 * A HookRecorder added to an object gathers what the physics hooks report while frames run, for
 * the test to read afterwards.
 */
#pragma once
// Small worlds built in code for the physics tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestEngine.h"

namespace hr::test {

// Records every physics hook its object receives, as "Hook:other object".
class HookRecorder : public Component {
  HR_COMPONENT(HookRecorder)

 public:
  std::vector<std::string> log;
  std::vector<Collision2D> stays;
  void OnTriggerEnter2D(Collider2D& c) override { log.push_back("TriggerEnter:" + c.gameObject().name()); }
  void OnTriggerExit2D(Collider2D& c) override { log.push_back("TriggerExit:" + c.gameObject().name()); }
  void OnCollisionEnter2D(const Collision2D& c) override { log.push_back("CollisionEnter:" + c.gameObject->name()); }
  void OnCollisionStay2D(const Collision2D& c) override { stays.push_back(c); }
  void OnCollisionExit2D(const Collision2D& c) override { log.push_back("CollisionExit:" + c.gameObject->name()); }
  // Matches whole entries, so "TriggerEnter:Box1" does not count "TriggerEnter:Box10". Stays are
  // kept outside the log and are not counted here.
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write("settings.json", R"({"scenes": []})");
    FreshEngine(data.path(), assets.path());
  }

  // Writes a settings file with the given physics block and restarts the engine on it.
  void UseSettings(const std::string& physicsJson) {
    // The text is pasted in unquoted, so it must be a complete JSON value, braces included.
    assets.Write("settings.json", R"({"scenes": [], "physics": )" + physicsJson + "}");
    FreshEngine(data.path(), assets.path());
  }

  // `at` is set with SetPosition even under a parent; callers that want a place relative to the
  // parent call SetLocalPosition afterwards. The body has no collider until Box or Circle adds
  // one.
  static GameObject* Body(const std::string& name, Vector2 at, RigidbodyType2D type = RigidbodyType2D::Dynamic,
                          GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetPosition(at);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    return o;
  }
  static BoxCollider2D* Box(GameObject* o, Vector2 size, bool trigger = false) {
    auto* b = o->AddComponent<BoxCollider2D>();
    b->SetSize(size);
    b->SetTrigger(trigger);
    return b;
  }
  static CircleCollider2D* Circle(GameObject* o, float r) {
    auto* c = o->AddComponent<CircleCollider2D>();
    c->SetRadius(r);
    return c;
  }
  // A static floor 40 units wide whose top is at y = 0.
  static GameObject* Floor(int layer = 0) {
    GameObject* f = GameObject::Create("Floor");
    f->SetLayer(layer);
    f->transform().SetPosition({0, -0.5f});
    Box(f, {40, 1});
    return f;
  }
  static Rigidbody2D* RB(GameObject* o) { return o->GetComponent<Rigidbody2D>(); }

  TempDir assets, data;
};

}  // namespace hr::test

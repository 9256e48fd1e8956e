// Notification lists: changes during a raise, listeners owned by components (never called once
// the owner is destroyed, also when never removed), and tokens that remove their listener.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

TEST(EventTest, ListenersChangedDuringARaise) {
  test::TempDir dir;
  test::FreshEngine(dir.path());
  auto* owner = GameObject::Create("o")->AddComponent<Component>();
  Event<int> ev;
  std::vector<std::string> calls;
  Event<int>::Id second = 0;
  Subscription third;
  ev.Subscribe([&](int) {
    calls.push_back("first");
    ev.Unsubscribe(second);                                // removed during the raise: not called
    third.Reset();                                         // a token ended during it: the same
    ev.Subscribe([&](int) { calls.push_back("added"); });  // added during it: from the next raise
  });
  second = ev.Subscribe([&](int) { calls.push_back("second"); });
  third = ev.Listen(*owner, [&](int) { calls.push_back("third"); });
  ev.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  ev.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, SelfRemovalAndRemovalByOwner) {
  test::TempDir dir;
  test::FreshEngine(dir.path());
  auto* a = GameObject::Create("a")->AddComponent<Component>();
  auto* b = GameObject::Create("b")->AddComponent<Component>();
  Event<> ev;
  int fromA = 0, fromB = 0, self = 0;
  ev.Subscribe(*a, [&] { ++fromA; });
  ev.Subscribe(*a, [&] { ++fromA; });
  ev.Subscribe(*b, [&] { ++fromB; });
  Event<>::Id me = 0;
  me = ev.Subscribe([&] {
    ++self;
    ev.Unsubscribe(me);
  });
  ev.Raise();
  ev.UnsubscribeOwner(*a);
  ev.Raise();
  EXPECT_EQ(fromA, 2);
  EXPECT_EQ(fromB, 2);
  EXPECT_EQ(self, 1);
  EXPECT_EQ(ev.ListenerCount(), 1u);
}

class OwnedEventTest : public ::testing::Test {
 protected:
  void SetUp() override { test::FreshEngine(dir.path()); }
  test::TempDir dir;
};

// A component that keeps its subscription in a member token.
class Holder : public Component {
 public:
  Event<int>* source = nullptr;
  int* heard = nullptr;
  Subscription sub;
  void Start() override {
    sub = source->Listen(*this, [this](int v) { *heard += v; });
  }
};

TEST_F(OwnedEventTest, DestroyedOwnerIsNeverCalledWithOrWithoutToken) {
  struct Case {
    const char* name;
    bool token;         // Listen with a token kept alive here, else a never-removed Subscribe
    bool destroyRoot;   // destroy the owner's parent object instead of the component
  };
  for (const Case c : {Case{"never removed", false, false}, Case{"never removed, parent destroyed", false, true},
                       Case{"token held", true, false}, Case{"token held, parent destroyed", true, true}}) {
    Event<int> ev;
    GameObject* root = GameObject::Create("root");
    auto* owner = GameObject::Create("child", root)->AddComponent<Component>();
    int heard = 0;
    Subscription sub;
    if (c.token)
      sub = ev.Listen(*owner, [&](int v) { heard += v; });
    else
      ev.Subscribe(*owner, [&](int v) { heard += v; });
    ev.Raise(1);
    if (c.destroyRoot)
      GameObject::Destroy(root);
    else
      GameObject::Destroy(owner);
    ev.Raise(10);  // destruction requested, teardown still to come at the frame's end
    EXPECT_EQ(heard, 1) << c.name;
    EXPECT_EQ(ev.ListenerCount(), 0u) << c.name;
    test::RunFrames(1);
    ev.Raise(100);
    EXPECT_EQ(heard, 1) << c.name;
  }
}

TEST_F(OwnedEventTest, MemberTokenRemovesItsListenerWhenTheComponentGoes) {
  Event<int> ev;
  int heard = 0;
  auto* h = GameObject::Create("h")->AddComponent<Holder>();
  h->source = &ev;
  h->heard = &heard;
  test::RunFrames(1);  // Start subscribes
  ev.Raise(2);
  EXPECT_EQ(heard, 2);
  GameObject::Destroy(h);
  test::RunFrames(1);
  EXPECT_EQ(ev.ListenerCount(), 0u);
  ev.Raise(5);
  EXPECT_EQ(heard, 2);
}

TEST_F(OwnedEventTest, TokenEndsOnResetMoveAssignmentAndOutlivesItsEvent) {
  auto* owner = GameObject::Create("o")->AddComponent<Component>();
  Event<> ev;
  int first = 0, second = 0;
  Subscription a = ev.Listen(*owner, [&] { ++first; });
  Subscription moved = std::move(a);  // the listener goes with the token
  a.Reset();                          // the emptied token holds nothing
  ev.Raise();
  moved = ev.Listen(*owner, [&] { ++second; });  // assigned over: the first listener ends
  ev.Raise();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  { Subscription scoped = ev.Listen(*owner, [&] { ++first; }); }
  ev.Raise();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(ev.ListenerCount(), 1u);

  auto gone = std::make_unique<Event<>>();
  Subscription late = gone->Listen(*owner, [] {});
  gone.reset();
  late.Reset();  // nothing to remove from: no effect
}

}  // namespace
}  // namespace hr

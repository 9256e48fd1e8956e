// Vehicle and trailer looks: every template of the fleet loads with its pictures, has the wheels
// of its vehicle, and names itself in every language.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/Text.h"
#include "state/GamePlay.h"
#include "state/VehicleLook.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// Builds a table of fleet template names with their axle counts, then checks the templates in the
// real assets against it. One test loads each template and inspects its sprites and wheels,
// another looks up its name key in each language file, and a third switches two looks on in turn
// over one label. The fixture starts a new engine before each test, so the bodies can use
// Engine::Get() at once.
struct LookCase {
  std::string name;
  int axles;
};

// Vehicle entries are wheel counts and are halved, so vehicle 11 with 8 wheels gets 4 axles;
// trailer entries are axle counts already. Trailer numbers start at 1, and slot 0 only keeps the
// index equal to the number.
std::vector<LookCase> Fleet() {
  const int vehicleWheels[12] = {4, 4, 6, 6, 6, 4, 6, 6, 6, 6, 6, 8};
  const int trailerAxles[7] = {0, 1, 2, 2, 3, 3, 3};
  std::vector<LookCase> out;
  for (int v = 0; v < 12; ++v) out.push_back({"Look_Vehicle_" + std::to_string(v), vehicleWheels[v] / 2});
  for (int t = 1; t <= 6; ++t) out.push_back({"Look_Trailer_" + std::to_string(t), trailerAxles[t]});
  return out;
}

class VehicleLookTest : public ::testing::Test {
 protected:
  void SetUp() override { test::FreshEngine(data.path()); }
  test::TempDir data;
};

TEST_F(VehicleLookTest, EveryLookLoadsWithItsPicturesAndOneWheelPerAxle) {
  Resources& res = Engine::Get().resources();
  for (const LookCase& c : Fleet()) {
    SCOPED_TRACE(c.name);
    Asset* asset = nullptr;
    // The exception text is recorded first, because the assertion below ends the test and would
    // only report a null pointer.
    try {
      asset = res.LoadOrThrow(Template::kAssetKind, c.name);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    ASSERT_NE(asset, nullptr);
    const GameObject& root = static_cast<Template*>(asset)->root();
    ASSERT_NE(root.GetComponent<VehicleLook>(), nullptr);
    std::vector<SpriteRenderer*> drawn;
    root.GetComponentsInChildren(drawn, true);
    int wheels = 0;
    for (SpriteRenderer* r : drawn) {
      EXPECT_NE(r->sprite, nullptr) << r->gameObject().Path();
      // rfind at position 0 is a prefix test; its bool adds 1 for a name such as Wheel_0 and 0
      // otherwise.
      wheels += r->gameObject().name().rfind("Wheel_", 0) == 0;
    }
    // The side view shows one wheel of each axle.
    EXPECT_EQ(wheels, c.axles);
    ASSERT_NE(const_cast<GameObject&>(root).Find("Body"), nullptr);
  }
}

TEST_F(VehicleLookTest, EveryLookIsNamedInEveryLanguage) {
  Resources& res = Engine::Get().resources();
  for (int lang = 0; lang < 12; ++lang) {
    auto* text = res.Load<TextAsset>("Content_" + std::to_string(lang));
    ASSERT_NE(text, nullptr);
    auto items = nlohmann::json::parse(text->text)["Items"];
    std::map<std::string, std::string> byKey;
    for (auto& item : items) byKey[item["Key"]] = item["Content"];
    for (const LookCase& c : Fleet()) {
      const std::string& key = res.Load<Template>(c.name)->root().GetComponent<VehicleLook>()->NameKey;
      // operator[] yields an empty string for an absent key, so a missing entry fails just like a
      // blank one.
      EXPECT_FALSE(byKey[key].empty()) << c.name << " in language " << lang;
    }
  }
}

TEST_F(VehicleLookTest, AShownLookPutsItsNameIntoTheSharedLabel) {
  GamePlay::TextContent = {{"veh_3", "Timber Truck"}, {"trl_2", "Timber Trailer"}};
  auto* label = GameObject::Create("Label")->AddComponent<Text>();
  Resources& res = Engine::Get().resources();
  GameObject* truck = res.Load<Template>("Look_Vehicle_3")->Instantiate();
  GameObject* trailer = res.Load<Template>("Look_Trailer_2")->Instantiate();
  truck->GetComponent<VehicleLook>()->NameText = label;
  trailer->GetComponent<VehicleLook>()->NameText = label;
  // Both start off, so each later SetActive(true) is a real switch-on that must rewrite the label.
  truck->SetActive(false);
  trailer->SetActive(false);
  truck->SetActive(true);
  EXPECT_EQ(label->text, "Timber Truck");
  truck->SetActive(false);
  trailer->SetActive(true);
  EXPECT_EQ(label->text, "Timber Trailer");
}

}  // namespace
}  // namespace hr

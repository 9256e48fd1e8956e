// Scene switching by name and number, and the object registry.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// GamePlay keeps the scene numbers, a registry with one object per component type, and a text
// table, all in static members. The tests load empty scenes through GamePlay::LoadScene, which
// also updates the numbers, or straight through the scene manager, which leaves them alone.
// Comparing the two paths shows which effects belong to GamePlay. This empty component and the one
// after it serve only as two distinct types for the registry.
class Published : public Component {};
class Other : public Component {};

class GamePlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both loading paths need a file for each scene name they are given, so these are written
    // before the engine starts.
    for (const char* s : {"Garage", "Map", "Route", "Vehicle", "Export_3", "Import_3"}) assets.Write(std::string("scenes/") + s + ".json", R"({"objects": []})");
    assets.Write("settings.json", R"({"scenes": ["Garage"]})");
    test::FreshEngine(data.path(), assets.path());
  }
  test::TempDir assets, data;
};

// SceneID changes with each load, while LastSceneID follows only Route, Export and Import. After
// Route both are 2; Map and Garage then give 1 and 0 with the last number still 2. Export moves
// both to 3 and Import both to 4, and Vehicle ends with 1 and 4.
TEST_F(GamePlayTest, SceneNumbersFollowLoads) {
  struct Step {
    std::string scene;
    int32_t id;
    int32_t sceneID, lastSceneID;
  };
  using S = SceneList;
  const Step steps[] = {{S::kRoute, S::kRouteNumber, 2, 2},         {S::kMap, S::kMapNumber, 1, 2},
                        {S::kGarage, S::kGarageNumber, 0, 2},       {S::kMap, S::kMapNumber, 1, 2},
                        {S::Export(3), S::kExportNumber, 3, 3},     {S::Import(3), S::kImportNumber, 4, 4},
                        {S::kVehicle, S::kVehicleNumber, 1, 4}};
  EXPECT_EQ(SceneList::Startup(), "Garage");  // the first of this build list
  for (const Step& s : steps) {
    GamePlay::LoadScene(s.scene, s.id);
    // A load takes effect in the next frame, so the active scene can be checked only after it.
    test::RunFrames(1);
    EXPECT_EQ(Engine::Get().scenes().activeScene(), s.scene);
    EXPECT_EQ(GamePlay::SceneID, s.sceneID) << s.scene;
    EXPECT_EQ(GamePlay::LastSceneID, s.lastSceneID) << s.scene;
  }
}

TEST_F(GamePlayTest, EnteringTheGarageEmptiesTheRegistryButADirectLoadDoesNot) {
  GameObject* keeper = GameObject::Create("keeper");
  // The object has to live through the scene changes below, or the registry would be left with a
  // pointer to a destroyed component.
  SceneManager::DontDestroyOnLoad(keeper);
  auto* p = keeper->AddComponent<Published>();
  ASSERT_TRUE(GamePlay::SetObject(p));
  GamePlay::LoadScene("Vehicle", 1);
  test::RunFrames(1);
  Engine::Get().scenes().LoadScene("Map");  // the load that ends truck assembly
  test::RunFrames(1);
  // Still Vehicle's number: the direct load of Map changed neither the scene number nor the
  // registry.
  EXPECT_EQ(GamePlay::SceneID, 1);
  EXPECT_EQ(GamePlay::GetObject<Published>(), p);
  GamePlay::LoadScene("Garage", 0);
  // No frame has run since the call, so the registry is emptied by LoadScene itself and not when
  // the garage appears.
  EXPECT_EQ(GamePlay::GetObject<Published>(), nullptr);
}

TEST_F(GamePlayTest, ARegistryTypeHoldsOneObject) {
  auto* a = GameObject::Create("a")->AddComponent<Published>();
  auto* b = GameObject::Create("b")->AddComponent<Published>();
  auto* o = GameObject::Create("o")->AddComponent<Other>();
  EXPECT_EQ(GamePlay::GetObject<Published>(), nullptr);
  EXPECT_TRUE(GamePlay::SetObject(a));
  EXPECT_FALSE(GamePlay::SetObject(b));  // rejected; the first entry stays
  EXPECT_EQ(GamePlay::GetObject<Published>(), a);
  EXPECT_TRUE(GamePlay::SetObject(o));
  GamePlay::RemoveObject(b);  // not compared with the entry: withdraws a
  EXPECT_EQ(GamePlay::GetObject<Published>(), nullptr);
  EXPECT_EQ(GamePlay::GetObject<Other>(), o);
  // The type is spelled out because nullptr gives the template nothing to deduce it from.
  GamePlay::RemoveObject<Published>(nullptr);  // nothing published: nothing happens
}

TEST_F(GamePlayTest, TextLookupsYieldEmptyForAbsentKeys) {
  EXPECT_EQ(GamePlay::GetContent("wd_1"), "");
  GamePlay::TextContent["wd_1"] = "Backup";
  EXPECT_EQ(GamePlay::GetContent("wd_1"), "Backup");
  // "wd_1" is present at this point, so this shows that keys must match in full and not just by
  // their beginning.
  EXPECT_EQ(GamePlay::GetContent("wd_13"), "");
}

}  // namespace
}  // namespace hr

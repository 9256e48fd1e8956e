#pragma once
// The world the garage's upgrade and service panels need, built in code: a showroom (its
// GarageManager on an inactive object, so only its list and index matter) with one vehicle on
// show, the player's cash, and a panel object that starts inactive like the layout's.
#include <gtest/gtest.h>

#include "garage/GarageManager.h"
#include "garage/GarageVehicle.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "support/TestEngine.h"

namespace hr::test {

class PanelFixture : public ::testing::Test {
 protected:
  static constexpr int32_t kVehicleId = 3;

  void SetUp() override {
    assets.Write("settings.json", R"({"scenes": ["Garage"]})");
    assets.Write("templates/Notice.json", R"({"name": "Notice"})");
    FreshEngine(data.path(), assets.path());
    GameObject* showroom = GameObject::Create("Showroom");
    showroom->SetActive(false);
    garage = showroom->AddComponent<GarageManager>();
    vehicle = GameObject::Create("Vehicle_3", showroom)->AddComponent<GarageVehicle>();
    vehicle->VehicleID = kVehicleId;
    garage->VehicleList = {Ref<GarageVehicle>(vehicle)};
    garage->VehicleID = 0;
    GamePlay::VehicleID = kVehicleId;
    panel = GameObject::Create("Panel");
    panel->SetActive(false);
  }

  static void SetCash(int32_t cash) { GameData::SetCash(cash - GameData::GetCash()); }
  static int32_t Var(const char* suffix) { return GameData::GetValue(GameData::Key(kVehicleId, suffix)); }
  static void SetVar(const char* suffix, int32_t v) { GameData::SetValue(GameData::Key(kVehicleId, suffix), v); }
  Text* AddLabel(const std::string& name) { return GameObject::Create(name, panel)->AddComponent<Text>(); }
  // Shows the panel as the garage's tool button does, and lets a frame run.
  void Open() {
    panel->SetActive(true);
    RunFrames(1);
  }
  static bool NoticeShown() { return GameObject::FindPath("/Notice") != nullptr; }

  TempDir assets, data;
  GarageManager* garage = nullptr;
  GarageVehicle* vehicle = nullptr;
  GameObject* panel = nullptr;
};

}  // namespace hr::test

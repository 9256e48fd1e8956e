#pragma once
// A fresh engine over a small asset folder for truck assembly: the shipped "Vehicle" scene with
// the pictures, templates and material it and the fixture rigs use, the rigs of tests/fixtures/assembly
// (Vehicle_0 with a coupling point, Trailer_1), and empty scenes for the rest of the game flow.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "state/GamePlay.h"
#include "support/TestEngine.h"

namespace hr::test {

class Assembly {
 public:
  // A new engine on a new folder; the play state starts as after a garage visit with vehicle 0.
  void Fresh() {
    namespace fs = std::filesystem;
    assets = std::make_unique<TempDir>();
    data = std::make_unique<TempDir>();
    const fs::path source = fs::path(HR_TEST_DIR).parent_path() / "assets";
    const fs::path fixtures = fs::path(HR_TEST_DIR) / "fixtures" / "assembly";
    const fs::path to(assets->path());
    fs::create_directories(to / "sprites");
    fs::create_directories(to / "materials");
    fs::create_directories(to / "scenes");
    fs::copy(fixtures / "templates", to / "templates", fs::copy_options::recursive);
    fs::copy(source / "scenes" / "Vehicle.json", to / "scenes" / "Vehicle.json");
    for (const char* s : {"op_arrow_up", "op_arrow_down", "op_grip", "op_panel", "circle", "amb_night", "ui_button_dark",
                          "ui_button_green", "ui_button_blue", "ui_display", "ui_panel", "ui_shade", "cash_coin", "ui_price",
                          "tow_call", "tow_send", "tow_fee_bar", "stn_badge"})
      fs::copy(source / "sprites" / (std::string(s) + ".json"), to / "sprites" / (std::string(s) + ".json"));
    fs::copy(source / "materials" / "Tyre.json", to / "materials" / "Tyre.json");
    // The cab's dashboard, its pictures (cab_*, and stn_badge on its service button) and sounds.
    fs::copy(source / "templates" / "CabPanel.json", to / "templates" / "CabPanel.json");
    for (const auto& e : fs::directory_iterator(source / "sprites"))
      if (e.path().filename().string().rfind("cab_", 0) == 0) fs::copy(e.path(), to / "sprites" / e.path().filename());
    fs::create_directories(to / "audio");
    for (const char* s : {"AirBrake", "EngineStart", "EngineStop", "Click", "Switch", "Engage", "Beep", "Coin"})
      fs::copy(source / "audio" / (std::string(s) + ".json"), to / "audio" / (std::string(s) + ".json"));
    for (const char* t : {"CashDisplay", "Revoke"})  // the route panel's cash display and confirmation
      fs::copy(source / "templates" / (std::string(t) + ".json"), to / "templates" / (std::string(t) + ".json"));
    std::string list = "\"Garage\", \"Vehicle\"";
    for (const char* s : {"Garage", "Map", "Route", "Export_0", "Export_2", "Import_1", "Import_4"}) {
      if (!fs::exists(to / "scenes" / (std::string(s) + ".json"))) assets->Write(std::string("scenes/") + s + ".json", R"({"objects": []})");
      if (std::string(s) != "Garage") list += ", \"" + std::string(s) + "\"";
    }
    assets->Write("settings.json", "{\"scenes\": [" + list + "], \"physics\": {\"gravity\": [0, -9.81]}}");
    FreshEngine(data->path(), assets->path());
    GamePlay::VehicleID = 0;
  }

  // The garage's way out: "Vehicle" with number 1; true once assembly has opened the map.
  bool Assemble() {
    GamePlay::LoadScene("Vehicle", 1);
    for (int i = 0; i < 30 && Engine::Get().scenes().activeScene() != "Map"; ++i) RunFrames(1);
    return Engine::Get().scenes().activeScene() == "Map";
  }

  // Opens a scene as the game does, and lets it start.
  void Enter(const std::string& scene, int32_t number) {
    GamePlay::LoadScene(scene, number);
    RunFrames(2);
  }

  std::unique_ptr<TempDir> assets, data;
};

}  // namespace hr::test

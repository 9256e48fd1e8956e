#pragma once
#include <cstdint>
#include <string>

namespace hr {

// The game's scenes by name, with the scene numbers GamePlay::LoadScene records for them
// (GamePlay::SceneID). The start-up scene is the first of the build list and never loaded by
// name; "Recover" is only entered by a direct load, which leaves the number as it was.
class SceneList {
 public:
  static constexpr const char* kGarage = "Garage";
  static constexpr const char* kVehicle = "Vehicle";  // truck assembly, then a direct load of "Map"
  static constexpr const char* kMap = "Map";
  static constexpr const char* kRoute = "Route";
  static constexpr const char* kRecover = "Recover";
  static constexpr const char* kExportPrefix = "Export_";  // + category id: loading yard
  static constexpr const char* kImportPrefix = "Import_";  // + category id: unloading yard

  static constexpr int32_t kGarageNumber = 0;
  static constexpr int32_t kVehicleNumber = 1;
  static constexpr int32_t kMapNumber = 1;
  static constexpr int32_t kRouteNumber = 2;
  static constexpr int32_t kExportNumber = 3;
  static constexpr int32_t kImportNumber = 4;

  // "Export_3" for category 3.
  static std::string Export(int32_t categoryId) { return kExportPrefix + std::to_string(categoryId); }
  static std::string Import(int32_t categoryId) { return kImportPrefix + std::to_string(categoryId); }
  // The scene that ends start-up (a direct load): recovery when progress was lost, else the garage.
  static const char* AfterStartup(bool progressLost) { return progressLost ? kRecover : kGarage; }
  // The start-up scene: the first entry of the build list of the running engine ("" when empty).
  static std::string Startup();
};

}  // namespace hr

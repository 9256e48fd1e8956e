// The showroom catalogue of every scene is complete: each vehicle and trailer entry has its
// pictures, prices, three stage descriptions per upgrade and one wheel picture per drawer and
// stage; each list entry is set and ids are not repeated. A fault names the file, the object
// path and the field, so a broken catalogue fails here and never in play. The check runs on a
// small broken scene too, so a rule that stopped checking would fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "garage/GarageManager.h"
#include "garage/GarageTrailer.h"
#include "garage/GarageVehicle.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/LayoutLoader.h"
#include "platform/scene/Resources.h"
#include "support/Problems.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

namespace fs = std::filesystem;

// Walks the scenes of an asset folder and turns gaps in the showroom data into lines of text.
// CatalogueProblems builds each scene, gathers the vehicles, trailers and managers in it and hands
// them to the check functions, which write through a shared Problems object into one list. A check
// carries on after a fault, so a single run reports them together. The engine has to be set up
// first, as its configuration names the folder; one test expects an empty list from the default
// assets, the other an exact list from a faulty scene.
class Problems {
 public:
  explicit Problems(std::vector<std::string>& out) : out_(out) {}
  // A line reads "scenes/Shop.json: /Shop/B: GarageVehicle.VehicleName: empty". The last test
  // compares whole lines, so a change of wording or punctuation here or in a check has to be made
  // there too.
  void Add(const std::string& file, const Component& c, const std::string& field, const std::string& what) {
    out_.push_back(file + ": " + c.gameObject().Path() + ": " + c.GetTypeInfo()->name + "." + field + ": " + what);
  }

 private:
  std::vector<std::string>& out_;
};

void CheckVehicle(const std::string& file, const GarageVehicle& v, Problems& p) {
  if (!v.CategorySprite) p.Add(file, v, "CategorySprite", "missing picture");
  if (v.VehicleName.empty()) p.Add(file, v, "VehicleName", "empty");
  const std::pair<const char*, int32_t> amounts[] = {
      {"Fuelbox", v.Fuelbox},           {"VehiclePrice", v.VehiclePrice}, {"EnginePrice", v.EnginePrice},
      {"GearboxPrice", v.GearboxPrice}, {"ChassisPrice", v.ChassisPrice}, {"FuelboxPrice", v.FuelboxPrice},
      {"WheelsPrice", v.WheelsPrice}};
  // Zero is a fault as well as a negative amount: a field left out of the layout stays 0, as the
  // price of trailer T does in the broken scene.
  for (auto [field, value] : amounts)
    if (value <= 0) p.Add(file, v, field, "must be above 0, is " + std::to_string(value));
  const std::pair<const char*, const std::vector<std::string>*> stages[] = {
      {"EngineName", &v.EngineName},   {"GearboxName", &v.GearboxName}, {"ChassisName", &v.ChassisName},
      {"FuelboxName", &v.FuelboxName}, {"WheelsName", &v.WheelsName}};
  for (auto [field, names] : stages) {
    // The count and the contents are tested apart: two filled names give one line for the count,
    // while "a", "", "c" passes the count and gives one for stage 1.
    if (names->size() != 3) p.Add(file, v, field, std::to_string(names->size()) + " stage descriptions, expected 3");
    for (size_t i = 0; i < names->size(); ++i)
      if ((*names)[i].empty()) p.Add(file, v, field, "stage " + std::to_string(i) + " is empty");
  }
  if (v.WheelCollection.empty()) p.Add(file, v, "WheelCollection", "no wheel drawers");
  // An empty entry still counts as a drawer below: with one drawer and one empty entry, each
  // picture list must hold 2, so WheelB with 1 is reported and WheelA with 2 passes.
  for (size_t i = 0; i < v.WheelCollection.size(); ++i)
    if (!v.WheelCollection[i]) p.Add(file, v, "WheelCollection", "entry " + std::to_string(i) + " is none");
  const std::pair<const char*, const std::vector<Sprite*>*> wheels[] = {
      {"WheelA", &v.WheelA}, {"WheelB", &v.WheelB}, {"WheelC", &v.WheelC}};
  for (auto [field, pictures] : wheels) {
    if (pictures->size() != v.WheelCollection.size())
      p.Add(file, v, field,
            std::to_string(pictures->size()) + " pictures for " + std::to_string(v.WheelCollection.size()) + " wheel drawers");
    // Runs even when the sizes differ, and goes by the picture list's own length so that it stays
    // within bounds.
    for (size_t i = 0; i < pictures->size(); ++i)
      if (!(*pictures)[i]) p.Add(file, v, field, "entry " + std::to_string(i) + " has no picture");
  }
}

void CheckTrailer(const std::string& file, const GarageTrailer& t, Problems& p) {
  // Such an entry needs no picture or price, so the check ends inside this branch. Its id must be
  // 0, which is why the ids of real trailers start at 1.
  if (t.CouplerID == 0) {  // the entry without a trailer
    if (t.TrailerID != 0) p.Add(file, t, "TrailerID", "the entry without a trailer (CouplerID 0) must have id 0");
    return;
  }
  if (!t.CategorySprite) p.Add(file, t, "CategorySprite", "missing picture");
  if (t.TrailerPrice <= 0) p.Add(file, t, "TrailerPrice", "must be above 0, is " + std::to_string(t.TrailerPrice));
  if (t.TrailerID <= 0) p.Add(file, t, "TrailerID", "a trailer's id starts at 1, is " + std::to_string(t.TrailerID));
}

template <class T, class Id>
void CheckList(const std::string& file, const GarageManager& m, const char* field, const std::vector<Ref<T>>& list,
               Id id, Problems& p) {
  // Made anew for each list, so a vehicle and a trailer may share an id; within a list even the
  // same object listed twice is a repeat.
  std::set<int32_t> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    const T* entry = list[i].get();
    if (!entry) {
      p.Add(file, m, field, "entry " + std::to_string(i) + " is none");
      continue;
    }
    if (!seen.insert(id(*entry)).second) p.Add(file, m, field, "id " + std::to_string(id(*entry)) + " occurs twice");
  }
}

// Every catalogue problem of the scenes in the engine's asset folder.
std::vector<std::string> CatalogueProblems() {
  std::vector<std::string> out;
  Problems p(out);
  const fs::path scenes = fs::path(Engine::Get().config().assetDir) / "scenes";
  for (const auto& e : fs::directory_iterator(scenes)) {
    const std::string file = "scenes/" + e.path().filename().string();
    std::string text;
    ReadTextFile(e.path().string(), text);
    // Owns the scene's objects for one pass of the loop. The component pointers gathered below
    // must not outlive it, which is why problems are kept as text.
    std::vector<std::unique_ptr<GameObject>> roots;
    try {
      roots = LayoutLoader::LoadScene(file, text);
    } catch (const std::exception& ex) {
      // A scene that cannot be built becomes a problem line of its own, and the remaining scenes
      // are still checked.
      out.push_back(std::string("cannot build: ") + ex.what());
      continue;
    }
    for (const auto& root : roots) {
      std::vector<GarageVehicle*> vehicles;
      // Vehicles are found by their component and not through VehicleList, so one that no list
      // names is checked too.
      root->GetComponentsInChildren(vehicles, true);
      for (const GarageVehicle* v : vehicles) CheckVehicle(file, *v, p);
      std::vector<GarageTrailer*> trailers;
      root->GetComponentsInChildren(trailers, true);
      for (const GarageTrailer* t : trailers) CheckTrailer(file, *t, p);
      std::vector<GarageManager*> managers;
      root->GetComponentsInChildren(managers, true);
      for (const GarageManager* m : managers) {
        CheckList(file, *m, "VehicleList", m->VehicleList, [](const GarageVehicle& v) { return v.VehicleID; }, p);
        CheckList(file, *m, "TrailerList", m->TrailerList, [](const GarageTrailer& t) { return t.TrailerID; }, p);
      }
    }
  }
  // Directory order is unspecified, so the lines are sorted to make the result repeatable. By
  // character code '/' comes before ':', which puts the lines of "/Shop/T:" ahead of those of
  // "/Shop:".
  std::sort(out.begin(), out.end());
  return out;
}

TEST(CatalogueCheck, TheGarageCatalogueIsComplete) {
  test::TempDir data;
  test::FreshEngine(data.path());
  test::ExpectNone(CatalogueProblems(), "catalogue problems");
}

TEST(CatalogueCheck, NamesTheFileTheObjectAndTheFieldOfEachFault) {
  test::TempDir data, assets;
  assets.Write("settings.json", R"({"scenes": ["Shop"]})");
  // The pictures named "dot" in the scene have to resolve, otherwise vehicle A would not come out
  // without faults.
  assets.Write("sprites/dot.json", R"({"size": [4, 4], "layers": [{"type": "rect", "rect": [0, 0, 4, 4], "fill": "#ffffff"}]})");
  // One sound vehicle (A), one with every fault (B), a trailer without picture and price, a
  // repeated id and an empty list entry.
  assets.Write("scenes/Shop.json", R"({"objects": [
    {"name": "Shop", "components": [{"type": "GarageManager",
      "VehicleList": ["/Shop/A:GarageVehicle", "/Shop/B:GarageVehicle", null, "/Shop/A:GarageVehicle"],
      "TrailerList": ["/Shop/None:GarageTrailer", "/Shop/T:GarageTrailer"]}],
     "children": [
      {"name": "A", "components": [{"type": "GarageVehicle", "CategorySprite": "dot", "VehicleName": "A-1",
        "VehicleID": 0, "Fuelbox": 80, "VehiclePrice": 100, "EnginePrice": 1, "GearboxPrice": 1, "ChassisPrice": 1,
        "FuelboxPrice": 1, "WheelsPrice": 1, "EngineName": ["a", "b", "c"], "GearboxName": ["a", "b", "c"],
        "ChassisName": ["a", "b", "c"], "FuelboxName": ["a", "b", "c"], "WheelsName": ["a", "b", "c"],
        "WheelCollection": ["W:SpriteRenderer"], "WheelA": ["dot"], "WheelB": ["dot"], "WheelC": ["dot"]}],
       "children": [{"name": "W", "components": [{"type": "SpriteRenderer", "sprite": "dot"}]}]},
      {"name": "B", "components": [{"type": "GarageVehicle", "VehicleID": 1, "Fuelbox": 80, "VehiclePrice": 0,
        "EnginePrice": 1, "GearboxPrice": 1, "ChassisPrice": 1, "FuelboxPrice": 1, "WheelsPrice": -5,
        "EngineName": ["a", "b"], "GearboxName": ["a", "", "c"], "ChassisName": ["a", "b", "c"],
        "FuelboxName": ["a", "b", "c"], "WheelsName": ["a", "b", "c"],
        "WheelCollection": ["W:SpriteRenderer", null], "WheelA": ["dot", "dot"], "WheelB": ["dot"], "WheelC": ["dot", null]}],
       "children": [{"name": "W", "components": [{"type": "SpriteRenderer", "sprite": "dot"}]}]},
      {"name": "None", "components": [{"type": "GarageTrailer", "TrailerID": 0, "CouplerID": 0}]},
      {"name": "T", "components": [{"type": "GarageTrailer", "TrailerID": 2, "CouplerID": 1}]}]}]})");
  test::FreshEngine(data.path(), assets.path());
  const std::vector<std::string> got = CatalogueProblems();
  // Thirteen lines in sorted order. Vehicle A appears just through the list that names it twice,
  // and comparing the whole vector fails on an extra line as well as on a missing one.
  const std::vector<std::string> want = {
      "scenes/Shop.json: /Shop/B: GarageVehicle.CategorySprite: missing picture",
      "scenes/Shop.json: /Shop/B: GarageVehicle.EngineName: 2 stage descriptions, expected 3",
      "scenes/Shop.json: /Shop/B: GarageVehicle.GearboxName: stage 1 is empty",
      "scenes/Shop.json: /Shop/B: GarageVehicle.VehicleName: empty",
      "scenes/Shop.json: /Shop/B: GarageVehicle.VehiclePrice: must be above 0, is 0",
      "scenes/Shop.json: /Shop/B: GarageVehicle.WheelB: 1 pictures for 2 wheel drawers",
      "scenes/Shop.json: /Shop/B: GarageVehicle.WheelC: entry 1 has no picture",
      "scenes/Shop.json: /Shop/B: GarageVehicle.WheelCollection: entry 1 is none",
      "scenes/Shop.json: /Shop/B: GarageVehicle.WheelsPrice: must be above 0, is -5",
      "scenes/Shop.json: /Shop/T: GarageTrailer.CategorySprite: missing picture",
      "scenes/Shop.json: /Shop/T: GarageTrailer.TrailerPrice: must be above 0, is 0",
      "scenes/Shop.json: /Shop: GarageManager.VehicleList: entry 2 is none",
      "scenes/Shop.json: /Shop: GarageManager.VehicleList: id 0 occurs twice",
  };
  EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace hr

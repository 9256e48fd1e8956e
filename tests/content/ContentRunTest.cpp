// Runs every scene the way the game reaches it and every template in a host that gives it what it
// needs, 60 headless frames each, and fails on any error logged; and checks that the run names a
// broken scene and a broken template in a copy of the assets.
//
// A new scene or template needs a row below. When a scene needs more than a new game (an
// assembled rig, a committed route), write a preparation for it and name it in its row.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <stdexcept>

#include "driving/Vehicle.h"
#include "driving/VehicleManager.h"
#include "platform/core/GameObject.h"
#include "platform/device/Prefs.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"
#include "state/GameData.h"
#include "state/GameDataManager.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"
#include "support/Problems.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 60;

// What the start-up scene leaves behind on a first launch: the save manager has started a new
// game, the music player runs and the ground effects wait; all stay across scene loads.
void NewGame() {
  GameObject::Create("GameDataManager")->AddComponent<GameDataManager>();
  for (const char* persistent : {"SoundManager", "ParticlesManager"})
    if (auto* t = Engine::Get().resources().Load<Template>(persistent)) t->Instantiate();
  test::RunFrames(1);
}

// The store holds keys of the earlier save layout, so the start-up decides progress was lost and
// the game opens the recovery screen.
void LostProgress() {
  Engine::Get().prefs().SetString("GameData", "{}");
  NewGame();
}

void FirstLaunch() {}

// The garage's way out: a new game's vehicle 0 taken out without a trailer, so the scene number
// is 1 as GamePlay::LoadScene("Vehicle", 1) leaves it; the assembly then opens the map itself.
void TakenOut() {
  NewGame();
  GamePlay::SceneID = SceneList::kVehicleNumber;
}

// A new game with the truck at the garage stored in "nid", as the assembly leaves it for the map.
void NewGameAtGarage() {
  NewGame();
  GamePlay::NodeID = GameData::GetValue("nid");
}

// On the road as a trip starts: a new game's vehicle 0 assembled by the "Vehicle" scene (which
// opens the map itself), then a committed route of three links from garage 39 to town 13, as the
// map writes it (destination first), and the scene number of the road.
void AssembledOnARoute() {
  TakenOut();
  if (!Engine::Get().scenes().LoadNow(SceneList::kVehicle)) throw std::runtime_error("the Vehicle scene does not load");
  test::RunFrames(5);
  GamePlay::NodeID = GameData::GetValue("nid");
  GamePlay::TargetID = 13;
  GamePlay::TrackList = {2, 0, 0};
  GamePlay::SceneryList = {1, 0, 0};
  GamePlay::SceneID = SceneList::kRouteNumber;
}

// A yard as the map's order panel opens it: a new game with a rig that carries the yard's cargo
// category assembled by the "Vehicle" scene (which opens the map), the vehicle holder published,
// the category chosen and the yard's scene number (3 loading, 4 unloading) set, so what the
// yard's spawners and machines create goes under the holder with the rig.
struct YardRig {
  int32_t vehicle;
  int32_t trailer;  // 0: none
};
constexpr YardRig kYardRigs[] = {{0, 0}, {3, 2}, {4, 0}, {6, 3}, {9, 4}, {7, 0}, {8, 0}};  // by category

void AtTheYard(const std::string& scene) {
  const int32_t category = scene.back() - '0';
  const YardRig& rig = kYardRigs[category];
  TakenOut();
  GamePlay::VehicleID = rig.vehicle;
  GamePlay::TrailerID = rig.trailer;
  GamePlay::CategoryID = category;
  if (!Engine::Get().scenes().LoadNow(SceneList::kVehicle)) throw std::runtime_error("the Vehicle scene does not load");
  test::RunFrames(5);
  if (!VehicleManager::Holder() || !GamePlay::GetObject<Vehicle>())
    throw std::runtime_error("the assembly left no vehicle holder or no truck");
  const bool loading = scene.rfind(SceneList::kExportPrefix, 0) == 0;
  GamePlay::SceneID = GamePlay::LastSceneID = loading ? SceneList::kExportNumber : SceneList::kImportNumber;
}

// Most scenes are prepared alike whatever their name.
template <void (*Prepare)()>
void Plain(const std::string& /*scene*/) {
  Prepare();
}

// A row of a table: the names it covers (a pattern matching the whole name), how the game
// prepares for them, said and done.
template <class Prepare>
struct Row {
  const char* pattern;
  const char* preparation;
  Prepare prepare;
};

// A scene's preparation gets the scene's name (the yards read their category from it).
using SceneRow = Row<void (*)(const std::string& scene)>;
const SceneRow kScenes[] = {
    {"Startup", "first launch", Plain<FirstLaunch>},
    {"Recover", "lost progress", Plain<LostProgress>},
    {"Garage", "new game", Plain<NewGame>},
    {"Route", "new game, vehicle 0 assembled, a route of three links committed", Plain<AssembledOnARoute>},
    {"Vehicle", "new game, vehicle 0 taken out of the garage", Plain<TakenOut>},
    {"Map", "new game, the truck at its garage", Plain<NewGameAtGarage>},
    {"(Export|Import)_[0-6]", "new game, a rig of the yard's category assembled, scene number 3 or 4", AtTheYard},
    {"Showcase|PhysicsLab|FleetGallery", "developer scene, loaded by name", Plain<FirstLaunch>},
    {"DriveLab", "developer scene, loaded by name (without an assembled rig it shows the road)", Plain<FirstLaunch>},
};

// A template's host prepares the game and answers the object the instance goes under (none: a
// root of the current scene).
GameObject* StartUp() { return nullptr; }
GameObject* AfterStartUp() {
  NewGame();
  return nullptr;
}
// Screen pieces placed on a scene's canvas (the cash display), after a new game.
GameObject* OnCanvas() {
  NewGame();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  return canvas;
}

// A truck in a driving scene (scene number 2): its drivetrain sets itself up there.
GameObject* OnTheRoad() {
  NewGame();
  GamePlay::SceneID = SceneList::kRouteNumber;
  return nullptr;
}
// Trailers find the registered truck when they start (its brake notification).
GameObject* BehindATruck() {
  OnTheRoad();
  GameObject* truck = Engine::Get().resources().Load<Template>("Vehicle_0")->Instantiate();
  GamePlay::SetObject(truck->GetComponent<Vehicle>());
  return nullptr;
}

// The dashboard starts with the registered truck in a driving scene, on a canvas.
GameObject* CabOverATruck() {
  BehindATruck();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  return canvas;
}

// Cargo lives under the published vehicle holder, here in an export yard (scene number 3).
GameObject* InTheHolder() {
  NewGame();
  GamePlay::SceneID = GamePlay::LastSceneID = 3;
  GameObject* holder = GameObject::Create("Holder");
  GamePlay::SetObject(holder);
  return holder;
}

// The roadside service panel reads the registered cab: a dashboard over a truck, started first.
GameObject* OverACab() {
  GameObject* canvas = CabOverATruck();
  Engine::Get().resources().Load<Template>("CabPanel")->Instantiate(canvas);
  return nullptr;
}

using TemplateRow = Row<GameObject* (*)()>;
const TemplateRow kTemplates[] = {
    {"SoundManager|ParticlesManager", "start-up (its scene makes it)", StartUp},
    {"ReserveDataManager", "after start-up (made once the save manager decided)", AfterStartUp},
    {"Look_(Vehicle|Trailer)_[0-9]+", "new game", AfterStartUp},
    {"Section_[A-Za-z]+", "new game", AfterStartUp},
    {"Workshop|Showcase_World|Lab(Rig|Trailer)|Backdrop_[0-9]+|Event_[A-Za-z]+", "new game", AfterStartUp},
    {"CashDisplay", "new game, on a canvas", OnCanvas},
    {"Vehicle_[0-9]+|Rig_Truck_[0-9]+Axle", "new game, in a driving scene", OnTheRoad},
    {"Trailer_[0-9]+|Rig_Trailer_[0-9]+Axle", "new game, behind a registered truck in a driving scene", BehindATruck},
    {"CabPanel", "new game, on a canvas over a registered truck in a driving scene", CabOverATruck},
    {"Hepler", "new game, ahead of a registered truck in a driving scene", BehindATruck},
    {"Event_[A-Za-z]+|Beacon|Lamp", "new game, in a driving scene (the road's ambient life)", OnTheRoad},
    {"Notice|Gift|Revoke|Tip_[0-9]+|Ticket", "new game (messages over a scene)", AfterStartUp},
    {"ServiceStation", "new game, over the cab of a registered truck in a driving scene", OverACab},
    {"[0-6]_cargo_([0-5]|base)", "new game, under the vehicle holder in an export yard", InTheHolder},
};

template <class R, size_t N>
const R* RowFor(const std::string& name, const R (&rows)[N]) {
  for (const R& r : rows)
    if (std::regex_match(name, std::regex(r.pattern))) return &r;
  return nullptr;
}

// The build list first, then the other scene files (developer scenes) by name.
std::vector<std::string> ScenesToRun() {
  std::vector<std::string> names = Engine::Get().scenes().buildList();
  std::vector<std::string> others;
  const fs::path dir = fs::path(Engine::Get().resources().assetDir()) / "scenes";
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".json") others.push_back(e.path().stem().string());
  std::sort(others.begin(), others.end());
  for (const std::string& n : others)
    if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  return names;
}

class ContentRunTest : public ::testing::Test {
 protected:
  // A fresh engine on the asset folder with a fresh data folder for each case.
  void Fresh() {
    data = std::make_unique<test::TempDir>();
    test::FreshEngine(data->path(), assets);
  }

  // The errors logged while the case ran, each prefixed with the case.
  static void Collect(const std::string& what, std::vector<std::string>& problems) {
    for (const std::string& e : Log::Errors()) problems.push_back(what + ": " + e);
  }

  // Runs each named case in a fresh engine: `start` (its row's preparation, then the load), the
  // frames, and the errors logged meanwhile. A throw, from the load or a frame, ends the case.
  template <class R, size_t N, class Start>
  std::vector<std::string> RunEach(const std::string& kind, const std::vector<std::string>& names, const R (&rows)[N],
                                   const char* table, Start start) {
    std::vector<std::string> problems;
    for (const std::string& name : names) {
      Fresh();
      const R* row = RowFor(name, rows);
      if (!row) {
        problems.push_back(kind + " " + name + ": no row in " + table);
        continue;
      }
      const std::string what = kind + " " + name + " (" + row->preparation + ")";
      try {
        start(name, *row);
        test::RunFrames(kFrames);
      } catch (const std::exception& e) {
        problems.push_back(what + ": " + e.what());
      }
      Collect(what, problems);
    }
    return problems;
  }

  std::vector<std::string> SceneProblems() {
    Fresh();
    return RunEach("scene", ScenesToRun(), kScenes, "kScenes", [](const std::string& name, const SceneRow& row) {
      row.prepare(name);
      if (!Engine::Get().scenes().LoadNow(name)) throw std::runtime_error("does not load");
    });
  }

  std::vector<std::string> TemplateProblems() {
    Fresh();
    return RunEach("template", Engine::Get().resources().List(Template::kAssetKind), kTemplates, "kTemplates",
                   [](const std::string& name, const TemplateRow& row) {
                     GameObject* parent = row.prepare();
                     static_cast<Template*>(Engine::Get().resources().LoadOrThrow(Template::kAssetKind, name))
                         ->Instantiate(parent);
                   });
  }

  std::string assets;  // empty: the game's own
  std::unique_ptr<test::TempDir> data;
};

TEST_F(ContentRunTest, EverySceneRunsWithoutErrors) { test::ExpectNone(SceneProblems(), "scene problems"); }

TEST_F(ContentRunTest, EveryTemplateRunsWithoutErrors) { test::ExpectNone(TemplateProblems(), "template problems"); }

// The run itself, on a copy of the assets with a scene that breaks while it runs and a template
// that does not load, and a scene without a row: it must name each and nothing else.
class ContentRunFaultsTest : public ContentRunTest {
 protected:
  void SetUp() override {
    fs::copy(fs::path(HR_TEST_DIR).parent_path() / "assets", copy.path(), fs::copy_options::recursive);
    assets = copy.path();
    // Only the scenes and templates the faults need, to keep the run short.
    Edit("settings.json", [](nlohmann::ordered_json& j) { j["scenes"] = {"Recover"}; });
    for (const auto& e : fs::directory_iterator(copy / "scenes"))
      if (e.path().stem() != "Recover") fs::remove(e.path());
    const std::set<std::string> templates = {"Section_Mud", "Section_Plain", "Workshop", "SoundManager"};
    for (const auto& e : fs::directory_iterator(copy / "templates"))
      if (!templates.count(e.path().stem().string()) && e.path().stem().string().rfind("Look_", 0) != 0)
        fs::remove(e.path());
    // A label whose caption has nowhere to go: it loads, and logs when it starts.
    Edit("scenes/Recover.json", [](nlohmann::ordered_json& j) {
      j["objects"].push_back({{"name", "Stray"}, {"components", {{{"type", "GetContent"}, {"ContentKey", "wd_1"}}}}});
    });
    // A scene file nobody said how to reach.
    std::ofstream(copy / "scenes/Unlisted.json") << R"({"objects": []})";
    // A picture that does not exist: a load error.
    Edit("templates/Section_Mud.json", [](nlohmann::ordered_json& j) {
      for (auto& c : j["components"])
        if (c.contains("texture")) c["texture"] = "no_such_picture";
    });
  }
  template <class F>
  void Edit(const std::string& rel, F change) {
    std::ifstream in(copy / rel);
    auto j = nlohmann::ordered_json::parse(in);
    change(j);
    std::ofstream(copy / rel) << j.dump(1);
  }
  test::TempDir copy;
};

TEST_F(ContentRunFaultsTest, NamesTheBrokenSceneTheBrokenTemplateAndTheSceneWithoutARow) {
  std::vector<std::string> scenes = SceneProblems();
  EXPECT_EQ(scenes, (std::vector<std::string>{
                        "scene Recover (lost progress): /Stray: GetContent needs a Text on the same object",
                        "scene Unlisted: no row in kScenes"}));

  std::vector<std::string> templates = TemplateProblems();
  ASSERT_EQ(templates.size(), 1u) << ::testing::PrintToString(templates);
  EXPECT_EQ(templates[0].find("template Section_Mud (new game): "), 0u) << templates[0];
  EXPECT_NE(templates[0].find("/Section_Mud: MeshRenderer.texture: missing Sprite \"no_such_picture\""), std::string::npos)
      << templates[0];
}

}  // namespace
}  // namespace hr

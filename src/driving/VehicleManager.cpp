/*
 * Carries one truck and its panels through the scenes. Awake() publishes the manager and the
 * holder, and Start() loads saved values and begins the wait for the truck's template. The
 * routine's callback publishes the Vehicle before it asks for the map, so cabs started in later
 * scenes can look it up. From then on each scene unload leads to OnSceneUnloaded(), which applies
 * the flags that VisibilityFor() works out from the scene and category numbers.
 */
#include "driving/VehicleManager.h"

#include <string>

#include "driving/Vehicle.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/LoadWhenPresent.h"
#include "platform/scene/SceneManager.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"

namespace hr {

HR_REGISTER_COMPONENT(VehicleManager, Component) {
  t.Field("ControlA", &VehicleManager::ControlA);
  t.Field("ControlB", &VehicleManager::ControlB);
  t.Field("ControlC", &VehicleManager::ControlC);
  t.Field("VehicleGO", &VehicleManager::VehicleGO);
  t.Field("ControlGO", &VehicleManager::ControlGO);
  t.Field("PanelGO", &VehicleManager::PanelGO);
  t.Op("OperateA", &VehicleManager::OperateA);
  t.Op("OperateB", &VehicleManager::OperateB);
  t.Op("OperateC", &VehicleManager::OperateC);
}

namespace {
constexpr uint8_t kFullNight = 200;

// Receives the result of a registration that has already been tried. A refusal is only logged, and
// the caller carries on.
void Publish(bool published, const char* what) {
  if (!published) Log::Error(std::string("VehicleManager: ") + what + " is already published; the first entry stays");
}
}  // namespace

void VehicleManager::Awake() {
  Publish(GamePlay::SetObject<VehicleManager>(this), "a vehicle manager");
  if (GameObject* holder = VehicleGO.get())
    Publish(GamePlay::SetObject<GameObject>(holder), "a vehicle holder");
  else
    Log::Error("VehicleManager: " + gameObject().Path() + " has no vehicle holder (VehicleGO); the truck would not outlive its scene");
  if (gameObject().parent()) Log::Error("VehicleManager: " + gameObject().Path() + " is not a root and cannot outlive its scene");
  SceneManager::DontDestroyOnLoad(&gameObject());
}

void VehicleManager::Start() {
  GamePlay::BlackoutColor = {255, 255, 255, NightAlpha(GameData::GetValue("dtm"))};
  GamePlay::NodeID = GameData::GetValue("nid");
  // A negative category means none is chosen, and CargoAmount keeps its value.
  if (GamePlay::CategoryID >= 0) GamePlay::CargoAmount = GameData::GetValue(GameData::Key(GamePlay::CategoryID, "_exn"));
  // A missing template leaves this waiting for good: the game stays in the assembly scene.
  StartRoutine(InstantiateWhenPresent("Vehicle_" + std::to_string(GamePlay::VehicleID), VehicleGO.get(),
                                      [](GameObject& truck) {
                                        if (Vehicle* v = truck.GetComponent<Vehicle>())
                                          Publish(GamePlay::SetObject<Vehicle>(v), "a truck");
                                        else
                                          Log::Error("VehicleManager: " + truck.name() + " has no Vehicle on its root");
                                        // Runs even if the template had no Vehicle; VehicleControl
                                        // copes with a missing truck.
                                        Engine::Get().scenes().LoadScene(SceneList::kMap);
                                      }));
  Engine::Get().scenes().sceneUnloaded.Subscribe(*this, [this](const std::string&) { OnSceneUnloaded(); });
}

GameObject* VehicleManager::Holder() { return GamePlay::GetObject<GameObject>(); }

uint8_t VehicleManager::NightAlpha(int32_t dtm) {
  if (dtm < 1200 || dtm > 2000) return 0;
  // Both ramps stay within 0 to 200, so the casts to uint8_t lose nothing: 1350 gives 150 and 1900
  // gives 100.
  if (dtm < 1400) return static_cast<uint8_t>(dtm - 1200);
  if (dtm < 1800) return kFullNight;
  return static_cast<uint8_t>(2000 - dtm);
}

VehicleManager::Visibility VehicleManager::VisibilityFor(int32_t sceneId, int32_t categoryId) {
  if (sceneId <= SceneList::kMapNumber) return {false, false, false, false};
  if (sceneId == SceneList::kRouteNumber) return {true, true, true, true};
  const bool cab = categoryId >= 1 && categoryId <= 3;  // the categories worked from the cab
  // Stop signals go with the cab. In a yard, category 2 gives holder, cab and signals, while
  // category 5 gives the holder alone.
  return {true, cab, false, cab};
}

void VehicleManager::OnSceneUnloaded() {
  // GamePlay::SceneID already names the scene being opened.
  if (GamePlay::SceneID == SceneList::kGarageNumber) {
    GameObject::Destroy(&gameObject());  // the owned subscription goes with it
    return;
  }
  const Visibility v = VisibilityFor(GamePlay::SceneID, GamePlay::CategoryID);
  Show(VehicleGO, v.holder);
  Show(ControlGO, v.cab);
  Show(PanelGO, v.route);
  // A yard worked without the cab shows the truck alone: it stands on its parking brake, whatever
  // it was last told on the road, and a machine that shoves it does not roll it away.
  if (v.holder && !v.cab)
    if (Vehicle* truck = GamePlay::GetObject<Vehicle>()) truck->Brake(Vehicle::kParkingBrake);
  if (!v.stopSignals) return;
  // 0 is the stop value, so equipment left running in the previous scene does not carry on into
  // this one.
  EventA.Call(0);
  EventB.Call(0);
}

void VehicleManager::Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}

}  // namespace hr

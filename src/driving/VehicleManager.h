#pragma once
#include <cstdint>

#include "driving/HandlerSlot.h"
#include "platform/core/Routine.h"
#include "platform/scene/Reflect.h"

namespace hr {

// Assembles the chosen truck and keeps it, its cab and everything it carries from scene to scene
// until the garage is entered again. Sits on a root object (made persistent when it wakes) that
// holds the vehicle holder, the cab panel and the route panel; the operator panels A, B and C
// live in the cab panel, so they are on screen exactly when the cab is.
//
// When it wakes it publishes itself and the holder (the registry's GameObject entry, see
// Holder()). At its start it sets the night level from "dtm", GamePlay::NodeID from "nid" and,
// for a chosen category, GamePlay::CargoAmount from "<category>_exn"; then it waits for the
// template "Vehicle_<GamePlay::VehicleID>", creates the truck under the holder, publishes its
// Vehicle and loads "Map" straight through the scene loader (the scene number stays 1).
// At every scene unload after that it shows and hides by the new scene's number: 0 destroys the
// whole root; 1 hides the holder, the cab and the route panel; 2 shows all three; a yard shows
// the holder, hides the route panel and shows the cab only for categories 1 to 3 (without the cab
// the truck is put on its parking brake, since no cab parks it there). Each time a
// scene opens with the cab shown, 0 goes through EventA and then EventB, stopping equipment.
class VehicleManager : public Component {
  HR_COMPONENT(VehicleManager)

 public:
  Ref<GameObject> ControlA;  // operator panel A: hidden until equipment shows it
  Ref<GameObject> ControlB;
  Ref<GameObject> ControlC;
  // Operation slots that equipment fills (the one that started last owns a slot); 0 = stop.
  HandlerSlot<float> EventA;
  HandlerSlot<float> EventB;
  HandlerSlot<> EventC;
  Ref<GameObject> VehicleGO;  // the vehicle holder: parent of the truck, trailer and cargo
  Ref<GameObject> ControlGO;  // the cab panel
  Ref<GameObject> PanelGO;    // the route panel, shown on the road only

  void Awake() override;
  void Start() override;

  // Bound to the operator controls: the arrows of A and B send +1 or -1 while held and 0 on
  // release, C's button one press per action. Each calls its slot when it is filled.
  void OperateA(float _value) { EventA.Call(_value); }
  void OperateB(float _value) { EventB.Call(_value); }
  void OperateC() { EventC.Call(); }

  // The published vehicle holder, or null when no manager is alive.
  static GameObject* Holder();
  // The night level (alpha, 0–200) for day clock `dtm`: 0 until 1199, rising by 1 per tick to
  // 199 at 1399, 200 through 1799, falling to 0 at 2000. A clock past the end of the day (never
  // stored by the day clock) counts as a new day: 0.
  static uint8_t NightAlpha(int32_t dtm);
  // What a scene with number `sceneId` shows, for cargo category `categoryId`.
  struct Visibility {
    bool holder;
    bool cab;
    bool route;
    bool stopSignals;  // 0 through EventA and EventB
  };
  static Visibility VisibilityFor(int32_t sceneId, int32_t categoryId);

 private:
  void OnSceneUnloaded();
  static void Show(const Ref<GameObject>& o, bool on);
};

}  // namespace hr

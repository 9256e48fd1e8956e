/*
 * Turns an item's status, export flag and the last scene into one booking, then applies it to
 * GamePlay::CargoAmount and the category's "_exn" and "_imn" variables. OnDisable hands its fields
 * by reference to Settle, which asks BookingFor and writes the new state back, so a counted item
 * is not booked twice.
 */
#include "cargo/Cargo.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "state/GameData.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(Cargo, Component) {
  t.Field("StatusID", &Cargo::StatusID);
  t.Field("IsLoss", &Cargo::IsLoss);
  t.Field("IsExport", &Cargo::IsExport);
  t.Op("Loss", &Cargo::Loss);
}

namespace {
constexpr int32_t kRoad = 2;
constexpr int32_t kExportYard = 3;
constexpr int32_t kImportYard = 4;

// The item's colliders may sit on child objects (a crate's pallet): all go with it.
void SetLayerOfTree(GameObject& o, int layer) {
  o.SetLayer(layer);
  for (size_t i = 0; i < o.childCount(); ++i) SetLayerOfTree(*o.GetChild(i), layer);
}

void AddToVariable(const char* suffix, int32_t delta) {
  const std::string key = GameData::Key(GamePlay::CategoryID, suffix);
  GameData::SetValue(key, GameData::GetValue(key) + delta);
}
}  // namespace

void Cargo::Loss() {
  if (!IsLoss) return;
  SetLayerOfTree(gameObject(), kLostLayer);
  if (auto* r = gameObject().GetComponentInChildren<Renderer>(true)) r->sortingOrder -= 1;
}

// The tests run from the highest status down, so only statuses below kTruckHeld reach the scene
// tests.
Cargo::Booking Cargo::BookingFor(int32_t statusId, bool isExport, int32_t lastSceneId) {
  if (statusId >= kCounted) return Booking::None;
  if (statusId >= kTruckHeld) return isExport ? Booking::None : Booking::CountedOut;
  if (lastSceneId == kRoad) return Booking::Lost;
  if (lastSceneId == kImportYard) return Booking::Delivered;
  if (lastSceneId == kExportYard && isExport) return Booking::Returned;
  return Booking::Discarded;
}

bool Cargo::Settle(int32_t& statusId, bool& isExport) {
  switch (BookingFor(statusId, isExport, GamePlay::LastSceneID)) {
    case Booking::None:
      return false;
    case Booking::CountedOut:
      // Happens once per item, since the flag set next makes BookingFor answer None while it stays
      // held. With CargoAmount 5, this leaves 4, and Returned later restores 5.
      GamePlay::CargoAmount -= 1;
      isExport = true;
      return false;
    case Booking::Lost:
      AddToVariable("_exn", -1);
      break;
    case Booking::Delivered:
      // One unit moves between the variables: 6 and 2 become 5 and 3.
      AddToVariable("_exn", -1);
      AddToVariable("_imn", 1);
      break;
    case Booking::Returned:
      GamePlay::CargoAmount += 1;
      break;
    case Booking::Discarded:
      break;
  }
  statusId = kCounted;
  return true;
}

void Cargo::OnDisable() {
  if (Settle(StatusID, IsExport)) GameObject::Destroy(&gameObject());
}

}  // namespace hr

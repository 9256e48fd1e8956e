/*
 * Steps through two lists with one set of controls, IsSelected deciding which list Next, Select,
 * Buy and Approve act on. Stepping hides the old entry, moves the index, publishes the new entry's
 * ids to GamePlay and redraws the name, picture and offer. Next(0) is the redraw used after
 * starting, changing mode or buying. Ownership and cash live in GameData and are read afresh at
 * each decision, so the panels hold no copy that could go stale. VehicleID and TrailerID here are
 * list indexes, while the fields of the same name in GamePlay hold the entries' own ids.
 */
#include "garage/GarageManager.h"

#include <string>

#include "garage/GarageTrailer.h"
#include "garage/GarageVehicle.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/scene/LoadWhenPresent.h"
#include "platform/scene/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"

namespace hr {

HR_REGISTER_COMPONENT(GarageManager, Component) {
  t.Field("VehicleID", &GarageManager::VehicleID);
  t.Field("VehicleList", &GarageManager::VehicleList);
  t.Field("TrailerList", &GarageManager::TrailerList);
  t.Field("VehiclePanel", &GarageManager::VehiclePanel);
  t.Field("RevokePanel", &GarageManager::RevokePanel);
  t.Field("SelectPanel", &GarageManager::SelectPanel);
  t.Field("PricePanel", &GarageManager::PricePanel);
  t.Field("BuyButton", &GarageManager::BuyButton);
  t.Field("ApprovePanel", &GarageManager::ApprovePanel);
  t.Field("NameText", &GarageManager::NameText);
  t.Field("PriceText", &GarageManager::PriceText);
  t.Field("ApproveText", &GarageManager::ApproveText);
  t.Field("PriceImage", &GarageManager::PriceImage);
  t.Field("CategoryImage", &GarageManager::CategoryImage);
  t.Field("PriceSprite", &GarageManager::PriceSprite);
  t.Field("NoticeTransform", &GarageManager::NoticeTransform);
  t.Field("IsSelected", &GarageManager::IsSelected);
  t.Field("TrailerID", &GarageManager::TrailerID);
  t.Op("Next", &GarageManager::Next);
  t.Op("Select", &GarageManager::Select);
  t.Op("Back", &GarageManager::Back);
  t.Op("Buy", &GarageManager::Buy);
  t.Op("Approve", &GarageManager::Approve);
}

namespace {

void Show(const Ref<GameObject>& object, bool visible) {
  if (GameObject* o = object.get()) o->SetActive(visible);
}

void Show(Component* entry, bool visible) {
  if (entry) entry->gameObject().SetActive(visible);
}

void SetLabel(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.get()) t->text = text;
}

// Gives null both for an index outside the list and for an entry that refers to nothing, so
// callers need one test for both.
template <class T>
T* At(const std::vector<Ref<T>>& list, int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(list.size()) ? list[index].get() : nullptr;
}

// Ownership is a stored number under the item's own id and suffix, not its list index; 1 or more
// means owned.
bool OwnedVehicle(const GarageVehicle& v) { return GameData::GetValue(GameData::Key(v.VehicleID, "_bvh")) >= 1; }
bool OwnedTrailer(const GarageTrailer& t) { return GameData::GetValue(GameData::Key(t.TrailerID, "_btr")) >= 1; }

}  // namespace

// A step past an end lands on the opposite end, whatever its size: in a list of 5, index 4 with
// step 1 gives 0, and index 1 with step -3 gives 4, not 3. The sum is made in 64 bits so that it
// cannot overflow.
int32_t GarageManager::Wrap(int32_t index, int32_t step, int32_t count) {
  if (count <= 0) return 0;
  const int64_t next = static_cast<int64_t>(index) + step;
  if (next < 0) return count - 1;
  if (next >= count) return 0;
  return static_cast<int32_t>(next);
}

int32_t GarageManager::StoredIndex(int32_t stored, size_t count) {
  return stored >= 0 && static_cast<size_t>(stored) < count ? stored : 0;
}

void GarageManager::Start() {
  // The stored indexes are checked against the present lists, as a save may point past the end of
  // a list; such an index falls back to the first entry.
  VehicleID = StoredIndex(GameData::GetValue("vhl"), VehicleList.size());
  TrailerID = StoredIndex(GameData::GetValue("tlr"), TrailerList.size());
  Next(0);
}

GarageVehicle* GarageManager::ShownVehicle() const { return At(VehicleList, VehicleID); }

GarageTrailer* GarageManager::ShownTrailer() const { return At(TrailerList, TrailerID); }

void GarageManager::Next(int32_t _value) {
  if (IsSelected)
    NextTrailer(_value);
  else
    NextVehicle(_value);
}

void GarageManager::NextVehicle(int32_t step) {
  if (VehicleList.empty()) return;
  // Hidden before the index moves, because afterwards ShownVehicle no longer finds the old entry.
  // With step 0 the same entry is hidden and shown again.
  Show(ShownVehicle(), false);
  VehicleID = Wrap(VehicleID, step, static_cast<int32_t>(VehicleList.size()));
  GarageVehicle* v = ShownVehicle();
  if (!v) return;  // an entry the layout left empty
  // Must come before the entry is activated, as GarageVehicle::Start reads it to choose the
  // wheels.
  GamePlay::VehicleID = v->VehicleID;
  Show(v, true);
  SetLabel(NameText, v->VehicleName);
  if (CategoryImage) CategoryImage->sprite = v->CategorySprite;
  const bool owned = OwnedVehicle(*v);
  ShowOffer(!owned, owned);
  if (!owned) {
    if (PriceImage) PriceImage->sprite = PriceSprite;
    SetLabel(PriceText, std::to_string(v->VehiclePrice));
  }
  GamePlay::CategoryID = v->CategoryID;
}

// Leaves one of three offers: select for the entry without a trailer or an owned one that fits,
// price for one not owned, and nothing for an owned one that does not fit. A trailer not owned is
// for sale even when it does not fit the vehicle.
void GarageManager::NextTrailer(int32_t step) {
  if (TrailerList.empty()) return;
  Show(ShownTrailer(), false);
  TrailerID = Wrap(TrailerID, step, static_cast<int32_t>(TrailerList.size()));
  GarageTrailer* t = ShownTrailer();
  if (!t) return;
  GamePlay::TrailerID = t->TrailerID;
  Show(t, true);
  const GarageVehicle* v = ShownVehicle();
  // An entry without a picture of its own (driving without a trailer) shows the vehicle's.
  if (CategoryImage) CategoryImage->sprite = t->CategorySprite ? t->CategorySprite : v ? v->CategorySprite : nullptr;
  if (t->CouplerID == 0) {  // driving without a trailer
    ShowOffer(false, true);
    // Restores the vehicle's own category, which a fitting trailer viewed earlier may have
    // replaced.
    if (v) GamePlay::CategoryID = v->CategoryID;
    SetLabel(NameText, GamePlay::GetContent("wd_26"));
    return;
  }
  const bool fits = v && Fits(v->CouplerID, t->CouplerID);
  SetLabel(NameText, GamePlay::GetContent(fits ? "wd_28" : "wd_25"));
  if (!OwnedTrailer(*t)) {
    ShowOffer(true, false);
    SetLabel(PriceText, std::to_string(t->TrailerPrice));
    return;  // the category stays what it was
  }
  ShowOffer(false, fits);
  if (fits) GamePlay::CategoryID = t->CategoryID;
}

void GarageManager::ShowOffer(bool price, bool select) {
  Show(SelectPanel, select);
  Show(PricePanel, price);
  Show(BuyButton, price);
}

// Works in two stages: the first call moves to trailer mode, the second saves the choice and loads
// the scene.
void GarageManager::Select() {
  if (!CanTake()) return;
  if (!IsSelected) {
    IsSelected = true;
    Show(VehiclePanel, false);
    // Only the object is hidden; VehicleID stays, so trailer mode can still compare couplers and
    // the later save has its index.
    Show(ShownVehicle(), false);
    Show(RevokePanel, true);
    Next(0);
    return;
  }
  // These are list indexes, the form Start reads back through StoredIndex, so reordering a list
  // changes what a save points to.
  GameData::SetValue("vhl", VehicleID);
  GameData::SetValue("tlr", TrailerID);
  GamePlay::LoadScene(SceneList::kVehicle, SceneList::kVehicleNumber);
}

void GarageManager::Back() {
  if (!IsSelected) return;
  IsSelected = false;
  Show(ShownTrailer(), false);
  Show(RevokePanel, false);
  Show(VehiclePanel, true);
  // VehicleID has not changed, so the vehicle selected before comes back, and its category
  // replaces the trailer's.
  Next(0);
}

bool GarageManager::CanTake() const {
  const GarageVehicle* v = ShownVehicle();
  if (!v || !OwnedVehicle(*v)) return false;
  if (!IsSelected) return true;
  const GarageTrailer* t = ShownTrailer();
  if (!t) return false;
  return t->CouplerID == 0 || (OwnedTrailer(*t) && Fits(v->CouplerID, t->CouplerID));
}

// Uses -1 for "not for sale" because 0 is a valid price: a free item still passes the tests in Buy
// and Approve.
int32_t GarageManager::OfferPrice() const {
  if (IsSelected) {
    const GarageTrailer* t = ShownTrailer();
    return t && t->CouplerID != 0 && !OwnedTrailer(*t) ? t->TrailerPrice : -1;
  }
  const GarageVehicle* v = ShownVehicle();
  return v && !OwnedVehicle(*v) ? v->VehiclePrice : -1;
}

// Only checks the cash and opens the confirmation; nothing is charged or stored until Approve.
void GarageManager::Buy() {
  const int32_t price = OfferPrice();
  if (price < 0) return;  // nothing on show is for sale
  if (GameData::GetCash() < price) {
    ShowNotice();
    return;
  }
  SetLabel(ApproveText, std::to_string(price));
  Show(ApprovePanel, true);
}

void GarageManager::Approve() {
  Show(ApprovePanel, false);
  const int32_t price = OfferPrice();
  if (price < 0) return;
  // The confirmation covers the showroom, so the item is the one Buy tested; a call that skips
  // Buy is still tested here, and never takes the cash below the price.
  if (GameData::GetCash() < price) {
    ShowNotice();
    return;
  }
  // SetCash takes a change, not a new balance: a price of 500 is passed as -500.
  GameData::SetCash(-price);
  if (IsSelected) {
    // ShownTrailer cannot be null here, since OfferPrice returned a price for it.
    GameData::SetValue(GameData::Key(ShownTrailer()->TrailerID, "_btr"), 1);
  } else {
    const GarageVehicle* v = ShownVehicle();
    // A bought vehicle starts with a full base tank, before any tank upgrade.
    GameData::SetValue(GameData::Key(v->VehicleID, "_flc"), v->Fuelbox);
    GameData::SetValue(GameData::Key(v->VehicleID, "_bvh"), 1);
  }
  // Redraws the same item, now owned, so the price panel gives way to the select panel where the
  // item can be used.
  Next(0);
}

void GarageManager::ShowNotice() { StartRoutine(InstantiateWhenPresent(NoticeTransform, "Notice")); }

}  // namespace hr

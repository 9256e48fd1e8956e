#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/Reflect.h"

namespace hr {

class GarageTrailer;
class GarageVehicle;
class Image;
class Sprite;
class Template;
class Text;

// The showroom. Vehicle mode steps through the vehicles, buys one or selects an owned one;
// trailer mode then steps through the trailer entries (entry 0: no trailer), buys one or takes
// the vehicle out with a fitting one into the "Vehicle" scene.
class GarageManager : public Component {
  HR_COMPONENT(GarageManager)

 public:
  int32_t VehicleID = 0;  // index of the vehicle on show in VehicleList (not its id)
  std::vector<Ref<GarageVehicle>> VehicleList;
  std::vector<Ref<GarageTrailer>> TrailerList;
  Ref<GameObject> VehiclePanel;
  Ref<GameObject> RevokePanel;
  Ref<GameObject> SelectPanel;
  Ref<GameObject> PricePanel;
  Ref<GameObject> BuyButton;
  Ref<GameObject> ApprovePanel;
  Ref<Text> NameText;
  Ref<Text> PriceText;
  Ref<Text> ApproveText;
  Ref<Image> PriceImage;
  Ref<Image> CategoryImage;
  Sprite* PriceSprite = nullptr;
  Template* NoticeTransform = nullptr;  // the "Notice" template once loaded
  bool IsSelected = false;              // false: vehicle mode, true: trailer mode
  int32_t TrailerID = 0;                // index of the trailer entry on show in TrailerList

  void Start() override;

  void Next(int32_t _value);
  void Select();
  void Back();
  void Buy();
  void Approve();

  // The vehicle on show (in trailer mode the selected one), or null for an empty list.
  GarageVehicle* ShownVehicle() const;
  // The trailer entry at TrailerID, or null.
  GarageTrailer* ShownTrailer() const;

  // `index` moved by `step` in a list of `count`: below 0 the last index, at or past the end 0.
  static int32_t Wrap(int32_t index, int32_t step, int32_t count);
  // A stored list index ("vhl", "tlr"), or 0 when it is outside a list of `count`.
  static int32_t StoredIndex(int32_t stored, size_t count);
  // A trailer fits a vehicle when their coupler kinds are equal.
  static bool Fits(int32_t vehicleCoupler, int32_t trailerCoupler) { return vehicleCoupler == trailerCoupler; }

 private:
  void NextVehicle(int32_t step);
  void NextTrailer(int32_t step);
  // Shows the price panel and buy control, or the select panel (or neither).
  void ShowOffer(bool price, bool select);
  // Whether Select may act on what is on show: an owned vehicle; in trailer mode also the entry
  // without a trailer or an owned trailer that fits.
  bool CanTake() const;
  // The price of the item on show when it can be bought, else -1.
  int32_t OfferPrice() const;
  // The insufficient-cash notice: one instance of the "Notice" template (cached once found).
  void ShowNotice();
};

}  // namespace hr

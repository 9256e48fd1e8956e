#pragma once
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
};

}  // namespace hr

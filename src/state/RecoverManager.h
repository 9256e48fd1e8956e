#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Reflect.h"

namespace hr {

class Text;
class Image;
class Sprite;

// The lost-progress screen: the player types the cash on a digit pad, then steps through every
// vehicle and trailer and marks the ones owned; the earlier layout's keys are then removed and
// the garage entered.
class RecoverManager : public Component {
  HR_COMPONENT(RecoverManager)

 public:
  // Entries 0..11 are the vehicles with those ids; entry 12 and above the trailers, id = entry - 11.
  static constexpr int32_t kVehicleCount = 12;

  Ref<Text> TitleText;
  Ref<Text> CashText;
  Ref<GameObject> CashPanel;
  Ref<GameObject> VehiclePanel;
  Ref<Image> MarkButton;
  Sprite* MarkSprite = nullptr;
  Sprite* UnmarkSprite = nullptr;
  std::vector<Ref<GameObject>> VehicleList;
  bool IsVehicle = false;  // false: cash step, true: vehicle step
  int32_t ListIndex = 0;   // entry on show

  void Start() override;

  void Enter(const std::string& _number);
  void Delete();
  void Proceed();
  void Next(int32_t _value);
  void Mark();

  // The game variable that says whether an entry is owned ("3_bvh", "1_btr").
  static std::string OwnershipKey(int32_t index);

 private:
  void ShowEntry(bool visible);
  void ShowMark(bool owned);
};

}  // namespace hr

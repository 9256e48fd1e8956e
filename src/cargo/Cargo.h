#pragma once
#include <cstdint>

#include "platform/scene/Reflect.h"

namespace hr {

// One physical cargo item. Its StatusID says where it is; when the item is switched off (the
// vehicle holder is hidden as the map opens) it books what happened to it into the order
// counters of GamePlay::CategoryID.
class Cargo : public Component {
  HR_COMPONENT(Cargo)

 public:
  static constexpr int32_t kLoose = 0;
  static constexpr int32_t kYardHeld = 1;
  static constexpr int32_t kTruckHeld = 2;
  static constexpr int32_t kOnPlatform = 3;
  static constexpr int32_t kCounted = 5;
  static constexpr int kLostLayer = 7;  // physics layer of cargo lost on the road

  int32_t StatusID = kLoose;
  bool IsLoss = false;    // template data: a fall on the road moves it to the lost layer
  bool IsExport = false;  // counted as taken away from the export yard

  // A platform let it go on the road.
  void Loss();

  // What switching off does, given the scene the item last took part in (GamePlay::LastSceneID).
  enum class Booking { None, Lost, Delivered, Returned, Discarded, CountedOut };
  static Booking BookingFor(int32_t statusId, bool isExport, int32_t lastSceneId);
  // Books an item being switched off (by GamePlay::LastSceneID) into the counters, updating its
  // status and export flag; true when the item is now counted (status 5) and is to be destroyed.
  // Self-propelled units book through the same rule.
  static bool Settle(int32_t& statusId, bool& isExport);

 protected:
  void OnDisable() override;
};

}  // namespace hr

#pragma once
#include <cstdint>

#include "platform/scene/Reflect.h"

namespace hr {

// One link of the road map: its cost in the route search and what the road scene lays for it.
// Its picture (the `Image` on the same object) is the highlight, shown only while the link
// belongs to the committed route.
class Track : public Component {
  HR_COMPONENT(Track)

 public:
  int32_t TrackWeight = 1;  // search cost, at least 1
  int32_t TrackID = 0;      // road-section id the road scene lays for this link
  int32_t SceneryID = 0;    // backdrop id shown along this link

  // Shows or hides the highlight picture.
  void Show(bool visible);
};

}  // namespace hr

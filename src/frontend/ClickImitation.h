#pragma once
#include "platform/scene/Reflect.h"

namespace hr {

class Image;

// Press feedback only: the image on its own object dims while a touch is over it.
class ClickImitation : public Component {
  HR_COMPONENT(ClickImitation)

 public:
  Ref<Image> ButtonImage;  // fetched when it first starts

  void Start() override;
  void OnPointerEnter(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override;
};

}  // namespace hr

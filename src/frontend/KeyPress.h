#pragma once
#include <string>

#include "platform/scene/Reflect.h"

namespace hr {

// Desktop shortcut for an on-screen control: a key or controller button held is a finger held on
// the control. Going down sends the control's pointer-down, letting go its pointer-up and click,
// so the control's own rules decide (a hidden control takes no key; an ignored button ignores
// it too). Key and button names are ButtonInput's.
class KeyPress : public Component {
  HR_COMPONENT(KeyPress)

 public:
  std::string Key;     // keyboard key, empty for none
  std::string Button;  // controller button, empty for none

  void Update() override;
  void OnDisable() override;

 private:
  void Send(bool down);
  bool held_ = false;
};

}  // namespace hr

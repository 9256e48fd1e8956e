#pragma once
#include "platform/scene/Reflect.h"

namespace hr {

// Opens a panel from a control's bound call: `Show` activates `Panel` (its components then get
// OnEnable, which is where panels refresh themselves). Closing is ShutPanel's job.
class ShowPanel : public Component {
  HR_COMPONENT(ShowPanel)

 public:
  Ref<GameObject> Panel;

  void Show();
};

}  // namespace hr

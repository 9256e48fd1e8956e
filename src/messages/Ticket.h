#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Reflect.h"

namespace hr {

class Routine;
class Text;

// The speeding ticket a toll gate shows (on the root of the "Ticket" instance): it prints the
// fine into AmountText as a charge ("-600") and destroys its object CloseSeconds of engine clock
// after it starts; a tap on the slip (a ShutPanel) closes it sooner. It takes no touch outside
// the slip, so the cab stays usable while it shows.
class Ticket : public Component {
  HR_COMPONENT(Ticket)

 public:
  int32_t Amount = 0;        // the fine, as the gate charges it
  float CloseSeconds = 5;    // engine clock until it closes itself
  Ref<Text> AmountText;

  void Start() override;

  static std::string AmountLabel(int32_t amount) { return "-" + std::to_string(amount); }

 private:
  Routine CloseLater();
};

}  // namespace hr

#pragma once
#include <string>
#include <vector>

#include "platform/scene/Reflect.h"

namespace hr {

class ActionButton;
class Image;
class Text;
class TouchButton;

// Drives the toolkit's developer screen: loads a language for its captions, puts the buttons
// that show the locked look into their ignoring state, writes each language's own sample line
// into its label, and reports presses.
class ShowcaseScreen : public Component {
  HR_COMPONENT(ShowcaseScreen)

 public:
  int32_t ContentID = 0;                    // language of the GetContent captions
  std::vector<Ref<TouchButton>> IgnoredButtons;
  Ref<ActionButton> CodeButton;             // gets its action from code
  Ref<Text> PressText;                      // "Pressed: ..." line
  std::vector<Ref<Text>> LanguageNames;     // entry i shows language i's own name
  std::vector<Ref<Text>> LanguageSamples;   // entry i shows language i's sample line
  std::vector<Ref<Image>> LiveFills;        // fill amounts that follow the slider

  void Start() override;
  // Bound to the buttons: names the control that was pressed.
  void Pressed(const std::string& control);
  // Bound to the slider: 0..1.
  void SetFill(float amount);

 private:
  int32_t presses_ = 0;
};

}  // namespace hr

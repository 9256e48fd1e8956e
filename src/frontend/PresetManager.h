#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Reflect.h"

namespace hr {

class GroupButton;
class Image;
class Sprite;
class Template;
class Text;

// Runs the start-up scene: frame rate from the display, language of the texts, settings panel,
// the one-time age question, the privacy page, and the way out to "Garage" or "Recover" (or the
// hand-over to the backup manager when the backup option is on).
class PresetManager : public Component {
  HR_COMPONENT(PresetManager)

 public:
  Template* ReserveDataManager = nullptr;  // backup manager, created only when "Reserve" is 1
  Ref<GameObject> MenuPanel;               // settings: language and backup option
  Ref<GameObject> WelcomePanel;            // the age question
  Ref<GameObject> WatchImage;              // busy indicator while the scene is left
  Ref<GroupButton> ContinueButton;         // confirms the age; usable once a digit is typed
  Ref<Text> AgeText;
  Ref<Text> ContentText;                   // name of the chosen language
  Ref<Text> ReserveText;                   // caption of the backup option ("wd_1")
  Sprite* ButtonOn = nullptr;
  Sprite* ButtonOff = nullptr;
  Ref<Image> ReserveButton;                // the backup toggle
  std::vector<std::string> ContentList;    // language names by content id, each in itself
  int32_t ContentID = 0;

  void Start() override;

  // Button bindings.
  void Menu();
  void Backup();
  void Content(int32_t _index);
  void Next();
  void Privacy();
  void Enter(const std::string& numberString);
  void Delete();
  void Agree();

  // Frames per second to request for a display refresh rate of numerator / denominator hertz:
  // the rate rounded half to even, halved (remainder dropped) above 100. 0 when the fraction is
  // unusable (nothing to request).
  static int32_t FrameRateFor(int64_t numerator, int64_t denominator);
  // Content id of a device language given by its English name; 0 for any other language.
  static int32_t ContentIdFor(const std::string& language);
  // The age text after typing `digit` into `ageText`: a lone "0" is replaced, otherwise at most
  // two characters are kept.
  static std::string TypeDigit(const std::string& ageText, const std::string& digit);
  // The "COPPA" answer for an age text: 0 for a whole number of 14 or more, 1 otherwise.
  static int32_t CoppaFor(const std::string& ageText);
  // `id` moved by `step` over `count` entries, wrapping past either end.
  static int32_t StepContent(int32_t id, int32_t step, int32_t count);

  static constexpr int32_t kLanguageCount = 12;

 private:
  void Proceed();
  void ChooseLanguage();
  void Download();
  void ShowContentName();
  void ShowReserveCaption();
};

}  // namespace hr

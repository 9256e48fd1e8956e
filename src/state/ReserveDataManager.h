#pragma once
#include <string>

#include "platform/scene/Reflect.h"

namespace hr {

// The optional backup file: at the end of start-up it takes the file's progress when that holds
// more play time and enters the first scene; for the rest of the run it writes the game
// variables to the file at scene loads, at most every 300 s. Created only when the backup
// option is on.
class ReserveDataManager : public Component {
  HR_COMPONENT(ReserveDataManager)

 public:
  std::string DataName = "/GD2024";  // appended to the data folder
  float TriggerTime = 300;           // engine clock, s: earliest next file write

  static constexpr float kWriteSpacing = 300;  // s between file writes, at the least

  void Start() override;

  void LoadData();
  void Proceed();
  std::string FilePath() const;

 private:
  void OnSceneLoaded();
};

}  // namespace hr

#pragma once
#include <string>

#include "platform/scene/Reflect.h"

namespace hr {

// Keeps the game variables in two save slots of the preferences store: the main slot (written on
// pause, resume and quit, at most every 10 s) and the reserve slot (written at scene loads, at most
// every 300 s). Decides at start-up between loading a slot and a new game.
class GameDataManager : public Component {
  HR_COMPONENT(GameDataManager)

 public:
  std::string DataName = "GD2024";
  std::string ReserveDataName = "RGD2024";
  float TriggerTime = 300;  // engine clock, s: earliest next reserve save
  float PauseTime = 20;     // engine clock, s: earliest next main save

  static constexpr float kReserveSpacing = 300;  // s between reserve-slot saves, at the least
  static constexpr float kMainSpacing = 10;       // s between main-slot saves, at the least

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void LoadData();
  void ReserveData();
  static void Recount();
  // False when the store could not be written (the store logs why).
  bool SaveData(const std::string& key);

 private:
  void OnSceneLoaded();
  void MainSave(const char* logLine);
  // A slot's record when it is present, non-empty and usable.
  bool ReadSlot(const std::string& key, struct SaveData& out) const;
};

}  // namespace hr

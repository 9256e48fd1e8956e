#include "state/ReserveDataManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Throttle.h"
#include "platform/device/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "state/GameData.h"
#include "state/ReserveData.h"
#include "state/SceneList.h"

namespace hr {

HR_REGISTER_COMPONENT(ReserveDataManager, Component) {
  t.Field("DataName", &ReserveDataManager::DataName);
  t.Field("TriggerTime", &ReserveDataManager::TriggerTime);
}

void ReserveDataManager::Start() {
  SceneManager::DontDestroyOnLoad(&gameObject());
  Engine::Get().scenes().sceneLoaded.Subscribe(*this, [this](const std::string&) { OnSceneLoaded(); });
  LoadData();
}

std::string ReserveDataManager::FilePath() const { return Engine::Get().prefs().dataDir() + DataName; }

void ReserveDataManager::LoadData() {
  // A missing, unreadable or damaged file leaves the save slots' decision in force.
  std::string error;
  auto record = ReserveData::ReadFile(FilePath(), &error);
  if (!record) {
    if (!error.empty()) Log::Error("ReserveDataManager - backup file " + FilePath() + " ignored: " + error);
    return Proceed();
  }
  if (record->DataKey.empty() && GameData::PlayTime == 0) {
    GameData::IsCrash = true;
    return Proceed();
  }
  // A record that would load no variable at all never replaces progress with an empty table.
  bool holdsVariables = std::min(record->DataKey.size(), record->DataValue.size()) > 0;
  if (holdsVariables && GameData::PlayTime < record->PlayTime) {
    record->ApplyToGame();
    GameData::IsCrash = false;
  }
  Proceed();
}

void ReserveDataManager::Proceed() {
  Engine::Get().scenes().LoadScene(SceneList::AfterStartup(GameData::IsCrash));
}

void ReserveDataManager::OnSceneLoaded() {
  if (!TriggerDue(TriggerTime, kWriteSpacing)) return;  // a failed write waits for the next due one
  std::string error;
  if (ReserveData::FromGame().WriteFile(FilePath(), &error))
    Log::Info("ReserveDataManager - SavedReserveData");
  else
    Log::Error("ReserveDataManager - backup file could not be written: " + error);
}

}  // namespace hr

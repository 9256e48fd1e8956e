#include "state/ReserveDataManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "state/GameData.h"
#include "state/ReserveData.h"

namespace hr {

HR_REGISTER_COMPONENT(ReserveDataManager, Component) {
  t.Field("DataName", &ReserveDataManager::DataName);
  t.Field("TriggerTime", &ReserveDataManager::TriggerTime);
}

void ReserveDataManager::Start() {
  SceneManager::DontDestroyOnLoad(&gameObject());
  sceneLoadedId_ = Engine::Get().scenes().sceneLoaded.Subscribe([this](const std::string&) { OnSceneLoaded(); }, this);
  LoadData();
}

void ReserveDataManager::OnDestroy() {
  if (sceneLoadedId_) Engine::Get().scenes().sceneLoaded.Unsubscribe(sceneLoadedId_);
  sceneLoadedId_ = 0;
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
  Engine::Get().scenes().LoadScene(GameData::IsCrash ? "Recover" : "Garage");
}

void ReserveDataManager::OnSceneLoaded() {
  if (Time::time() <= TriggerTime) return;
  TriggerTime = Time::time() + 300;  // a failed write waits for the next due one
  std::string error;
  if (ReserveData::FromGame().WriteFile(FilePath(), &error))
    Log::Info("ReserveDataManager - SavedReserveData");
  else
    Log::Error("ReserveDataManager - backup file could not be written: " + error);
}

}  // namespace hr

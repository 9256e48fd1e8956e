/*
 * Chooses at start-up between the main slot, the reserve slot and starting values, then writes
 * both slots as the game runs. Start leads to LoadData, which falls back to ReserveData and that
 * to Recount; the first usable record is copied into GameData and ends the search. Saving goes the
 * other way, from GameData through a SaveData record to JSON text in the store, with a separate
 * clock for each slot.
 */
#include "state/GameDataManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Throttle.h"
#include "platform/device/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "state/GameData.h"
#include "state/SaveData.h"

namespace hr {

HR_REGISTER_COMPONENT(GameDataManager, Component) {
  t.Field("DataName", &GameDataManager::DataName);
  t.Field("ReserveDataName", &GameDataManager::ReserveDataName);
  t.Field("TriggerTime", &GameDataManager::TriggerTime);
  t.Field("PauseTime", &GameDataManager::PauseTime);
}

void GameDataManager::Start() {
  SceneManager::DontDestroyOnLoad(&gameObject());
  Engine::Get().scenes().sceneLoaded.Subscribe(*this, [this](const std::string&) { OnSceneLoaded(); });
  Prefs& prefs = Engine::Get().prefs();
  // Keys of the earlier layout, or a store that could not be read at all: the slots are lost.
  if (prefs.HasKey("GameData") || prefs.HasKey("ReserveData") || prefs.LostOnOpen()) {
    Recount();
    GameData::IsCrash = true;
    return;
  }
  LoadData();
}

bool GameDataManager::ReadSlot(const std::string& key, hr::SaveData& out) const {
  Prefs& prefs = Engine::Get().prefs();
  std::string text = prefs.GetString(key);
  return !text.empty() && hr::SaveData::FromJson(text, out) && out.IsValid();
}

void GameDataManager::LoadData() {
  hr::SaveData record;
  if (ReadSlot(DataName, record)) {
    record.ApplyToGame();
    return;
  }
  ReserveData();
}

void GameDataManager::ReserveData() {
  Prefs& prefs = Engine::Get().prefs();
  // A missing reserve key marks a first launch; a reserve slot that is there but unusable ends in
  // the crash flag below.
  if (!prefs.HasKey(ReserveDataName)) {
    Recount();  // a first launch
    return;
  }
  hr::SaveData record;
  if (ReadSlot(ReserveDataName, record)) {
    record.ApplyToGame();
    return;
  }
  Recount();
  GameData::IsCrash = true;
}

void GameDataManager::Recount() {
  GameData::SetValue("nid", 39);
  GameData::SetValue("cdt", 20000);
  // SetCash adds instead of assigning, so this gives 20000 when the cash was 0 before.
  GameData::SetCash(20000);
}

bool GameDataManager::SaveData(const std::string& key) {
  Prefs& prefs = Engine::Get().prefs();
  prefs.SetString(key, hr::SaveData::FromGame().ToJson());
  return prefs.Save();
}

void GameDataManager::OnSceneLoaded() {
  // The due time moves on before the write is tried, so a failed save waits for the next due one.
  if (TriggerDue(TriggerTime, kReserveSpacing)) {
    if (SaveData(ReserveDataName)) Log::Info("GameDataManager - SavedReserveData");
    else Log::Error("GameDataManager - reserve slot could not be written");
  }
}

void GameDataManager::MainSave(const char* logLine) {
  // Pause, resume and quit share this clock: a quit 4 s after a pause save writes nothing.
  if (TriggerDue(PauseTime, kMainSpacing)) {
    if (SaveData(DataName)) Log::Info(logLine);
    else Log::Error("GameDataManager - main slot could not be written");
  }
}

// Both directions count: the flag is not consulted.
void GameDataManager::OnApplicationPause(bool) { MainSave("OnApplicationPause - SavedData"); }
void GameDataManager::OnApplicationQuit() { MainSave("OnApplicationQuit - SavedData"); }

}  // namespace hr

/*
 * Moves the game variables, cash text and play time between GameData and a record that is stored
 * as JSON.
 */
#include "state/SaveData.h"

#include "platform/scene/JsonRecord.h"
#include "state/GameData.h"

namespace hr {

HR_REGISTER_RECORD(SaveData) {
  t.Field("DataKey", &SaveData::DataKey);
  t.Field("DataValue", &SaveData::DataValue);
  t.Field("Cypher", &SaveData::Cypher);
  t.Field("PlayTime", &SaveData::PlayTime);
}

std::string SaveData::ToJson() const { return JsonRecord::ToJson(*this); }

bool SaveData::FromJson(std::string_view text, SaveData& out) {
  // Parsed into a local record, so a failure leaves `out` as it was.
  SaveData r;
  if (!JsonRecord::FromJson(text, r)) return false;
  out = std::move(r);
  return true;
}

SaveData SaveData::FromGame() {
  SaveData r;
  r.Cypher = GameData::Cypher;
  r.PlayTime = GameData::PlayTime;
  r.DataKey.reserve(GameData::GameVariables.size());
  r.DataValue.reserve(GameData::GameVariables.size());
  for (auto& [k, v] : GameData::GameVariables) {
    // Key and value are pushed together, which keeps index i of both lists on the same variable.
    r.DataKey.push_back(k);
    r.DataValue.push_back(v);
  }
  return r;
}

void SaveData::ApplyToGame() const {
  std::map<std::string, int32_t> table;
  GameData::Cypher = Cypher;
  GameData::PlayTime = PlayTime;
  // A key listed twice keeps its last value, and variables absent from the record are gone after
  // the swap below.
  for (size_t i = 0; i < DataKey.size() && i < DataValue.size(); ++i) table[DataKey[i]] = DataValue[i];
  GameData::GameVariables = std::move(table);
}

}  // namespace hr

#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Reflect.h"

namespace hr {

// A save record: the game variables as two parallel lists, the scrambled cash and the play time.
struct SaveData {
  HR_RECORD(SaveData)
  std::vector<std::string> DataKey;
  std::vector<int32_t> DataValue;
  std::string Cypher;
  float PlayTime = 0;

  // Usable when it holds at least one key and some play time.
  bool IsValid() const { return !DataKey.empty() && PlayTime != 0; }
  std::string ToJson() const;
  // False when the text is not a save record.
  static bool FromJson(std::string_view text, SaveData& out);
  // The record of the current game state / loading one into it.
  static SaveData FromGame();
  void ApplyToGame() const;
};

}  // namespace hr

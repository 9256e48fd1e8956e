#pragma once
// JSON form of plain field values. Include only from .cpp files: it pulls in nlohmann/json.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/TypeInfo.h"

namespace hr {

// Reads a plain value (numbers, texts, vectors, colours, lists and records of them) into `addr`.
// On a mismatch returns false and describes it in `error`.
bool ReadPlainValue(const ValueType& vt, void* addr, const nlohmann::ordered_json& j, std::string& error);
// Fields of a record, in declaration order; members absent from `j` keep their values.
bool ReadRecordFields(const TypeInfo& t, void* record, const nlohmann::ordered_json& j, std::string& error);
nlohmann::ordered_json WritePlainValue(const ValueType& vt, const void* addr);
nlohmann::ordered_json WriteRecordFields(const TypeInfo& t, const void* record);
// The float's shortest decimal form, so 0.1f is written as 0.1.
double ShortestDouble(float f);

}  // namespace hr

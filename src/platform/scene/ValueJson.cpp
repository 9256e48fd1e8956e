/*
 * Converts field values between memory and JSON, guided by their ValueType. ReadPlainValue and
 * ReadRecordFields call each other to descend through lists and records, as do WritePlainValue and
 * WriteRecordFields. Readers return false and leave a message in error; values read before the
 * failure stay written, so a caller that needs all or nothing must read into a temporary.
 */
#include "platform/scene/ValueJson.h"

#include <charconv>
#include <cstdlib>
#include <limits>

#include "platform/core/Math.h"
#include "platform/scene/JsonReader.h"

namespace hr {
using json = nlohmann::ordered_json;

namespace {
// The buffer must hold max floats. Only j.size() entries are written, so the caller's initial
// values stand for the rest: a Vec3 given as [1, 2] becomes 1, 2, 0.
bool ReadFloats(const json& j, float* out, size_t min, size_t max, std::string& error) {
  if (!j.is_array() || j.size() < min || j.size() > max) {
    error = "expected an array of " + std::to_string(min) + (min == max ? "" : " to " + std::to_string(max)) + " numbers";
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) {
      error = "expected numbers in the array";
      return false;
    }
    out[i] = j[i].get<float>();
  }
  return true;
}

bool ReadColor(const json& j, Color& c, std::string& error) {
  if (OrderedJsonReader::ReadColour(j, c)) return true;
  error = std::string("expected ") + OrderedJsonReader::kColourForms;
  return false;
}
}  // namespace

// Widening 0.1f directly gives 0.10000000149011612 in the JSON. Going through the shortest text
// that identifies the float, "0.1", gives the double that prints as 0.1.
double ShortestDouble(float f) {
  char buf[32];
  // to_chars writes no terminating zero, which strtod needs, so it is added at r.ptr; the shortest
  // form of a float fits well inside the buffer.
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  *r.ptr = 0;
  return std::strtod(buf, nullptr);
}

bool ReadPlainValue(const ValueType& vt, void* addr, const json& j, std::string& error) {
  switch (vt.kind) {
    case ValueKind::Bool:
      if (!j.is_boolean()) { error = "expected true or false"; return false; }
      *static_cast<bool*>(addr) = j.get<bool>();
      return true;
    case ValueKind::Int: {
      // A number written as 3.0 is a float to the parser and is refused.
      if (!j.is_number_integer()) { error = "expected an integer"; return false; }
      // Unsigned values are compared as uint64_t, because 18446744073709551615 read as int64_t
      // would become -1 and pass the range check.
      if (j.is_number_unsigned() ? j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                 : (j.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                    j.get<int64_t>() > std::numeric_limits<int32_t>::max())) {
        error = "integer out of the 32-bit range";
        return false;
      }
      *static_cast<int32_t*>(addr) = static_cast<int32_t>(j.get<int64_t>());
      return true;
    }
    case ValueKind::Float:
      if (!j.is_number()) { error = "expected a number"; return false; }
      *static_cast<float*>(addr) = j.get<float>();
      return true;
    case ValueKind::String:
      if (!j.is_string()) { error = "expected a text"; return false; }
      *static_cast<std::string*>(addr) = j.get<std::string>();
      return true;
    case ValueKind::Vec2: {
      float v[2] = {0, 0};
      if (!ReadFloats(j, v, 2, 2, error)) return false;
      *static_cast<Vector2*>(addr) = {v[0], v[1]};
      return true;
    }
    case ValueKind::Vec3: {
      float v[3] = {0, 0, 0};
      if (!ReadFloats(j, v, 2, 3, error)) return false;
      *static_cast<Vector3*>(addr) = {v[0], v[1], v[2]};
      return true;
    }
    case ValueKind::Color:
      return ReadColor(j, *static_cast<Color*>(addr), error);
    case ValueKind::List: {
      if (!j.is_array()) { error = "expected an array"; return false; }
      // Elements that already existed are kept and read over, so a record in the list retains the
      // fields its JSON leaves out.
      vt.listResize(addr, j.size());
      for (size_t i = 0; i < j.size(); ++i) {
        if (!ReadPlainValue(*vt.elem, vt.listAt(addr, i), j[i], error)) {
          // The position is put in front as the recursion returns: a bad Speed in the third record
          // of a list gives "[2]: Speed: expected a number".
          error = "[" + std::to_string(i) + "]: " + error;
          return false;
        }
      }
      return true;
    }
    case ValueKind::Record:
      return ReadRecordFields(*vt.refType(), addr, j, error);
    // Object and component references, assets and bound calls end up here.
    default:
      error = "this kind of value is not plain data";
      return false;
  }
}

bool ReadRecordFields(const TypeInfo& t, void* record, const json& j, std::string& error) {
  if (!j.is_object()) { error = "expected an object"; return false; }
  for (const FieldInfo* f : t.AllFields()) {
    auto it = j.find(f->name);
    // A field absent from the JSON keeps its present value; JSON keys that match no field are
    // ignored.
    if (it == j.end()) continue;
    if (!ReadPlainValue(*f->type, f->addr(record), *it, error)) {
      error = f->name + ": " + error;
      return false;
    }
  }
  return true;
}

json WritePlainValue(const ValueType& vt, const void* caddr) {
  void* addr = const_cast<void*>(caddr);  // the list accessors are not const; nothing is written
  switch (vt.kind) {
    case ValueKind::Bool: return *static_cast<const bool*>(addr);
    case ValueKind::Int: return *static_cast<const int32_t*>(addr);
    case ValueKind::Float: return ShortestDouble(*static_cast<const float*>(addr));
    case ValueKind::String: return *static_cast<const std::string*>(addr);
    case ValueKind::Vec2: {
      auto v = *static_cast<const Vector2*>(addr);
      return json::array({ShortestDouble(v.x), ShortestDouble(v.y)});
    }
    case ValueKind::Vec3: {
      auto v = *static_cast<const Vector3*>(addr);
      return json::array({ShortestDouble(v.x), ShortestDouble(v.y), ShortestDouble(v.z)});
    }
    case ValueKind::Color: {
      auto c = *static_cast<const Color*>(addr);
      return json::array({ShortestDouble(c.r), ShortestDouble(c.g), ShortestDouble(c.b), ShortestDouble(c.a)});
    }
    case ValueKind::List: {
      // Starts as an array, so an empty list is written as [] and not as null.
      json a = json::array();
      size_t n = vt.listSize(addr);
      for (size_t i = 0; i < n; ++i) a.push_back(WritePlainValue(*vt.elem, vt.listAt(addr, i)));
      return a;
    }
    case ValueKind::Record:
      return WriteRecordFields(*vt.refType(), addr);
    default:
      // Kinds that are not plain data are written as null, without an error.
      return nullptr;
  }
}

json WriteRecordFields(const TypeInfo& t, const void* record) {
  json o = json::object();
  // The ordered JSON type keeps the keys in the order AllFields gives them.
  for (const FieldInfo* f : t.AllFields()) o[f->name] = WritePlainValue(*f->type, f->addr(const_cast<void*>(record)));
  return o;
}

}  // namespace hr

#pragma once
#include <string>

#include "platform/core/Object.h"

namespace hr {

// A named resource owned by the resource store for the whole run. Fields hold assets as plain
// pointers (T*), since assets are never destroyed while the engine lives.
class Asset : public Object {
 public:
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

 private:
  std::string name_;
};

// A text resource (for example a language table), loaded from assets/text/NAME.json.
class TextAsset : public Asset {
 public:
  static constexpr const char* kAssetKind = "TextAsset";
  std::string text;
};

}  // namespace hr

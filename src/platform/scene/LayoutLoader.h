#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace hr {

// Builds object trees from layout documents (JSON). Trees come back detached and inactive, with
// every reference resolved; attaching them activates them. Mistakes throw LayoutError.
class LayoutLoader {
 public:
  // A scene document: {"objects": [ ... ]}.
  static std::vector<std::unique_ptr<GameObject>> LoadScene(const std::string& file, const std::string& text);
  // A template document: one object.
  static std::unique_ptr<GameObject> LoadObject(const std::string& file, const std::string& text);
  // Sets fields of a live component from a JSON object text (tests and tools).
  static void ApplyFields(Component& c, const std::string& jsonObject);
};

}  // namespace hr

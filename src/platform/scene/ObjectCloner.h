#pragma once
#include <memory>

#include "platform/core/GameObject.h"

namespace hr {

// Deep copy of an object tree through the registry: registered fields are copied, and references
// that point into the original tree are remapped to the copy.
class ObjectCloner {
 public:
  // The copy is detached and inactive.
  static std::unique_ptr<GameObject> Clone(const GameObject& original);
  // Copies and attaches (under `parent`, or as a root of the current scene), which activates it.
  static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
};

}  // namespace hr

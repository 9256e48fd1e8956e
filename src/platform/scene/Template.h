#pragma once
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/scene/Asset.h"

namespace hr {

// An object template from assets/templates/NAME.json. Its tree is built once (never active) and
// copied on each instantiate; it can be read without instantiating it.
class Template : public Asset {
 public:
  static constexpr const char* kAssetKind = "Template";
  explicit Template(std::unique_ptr<GameObject> prototype);
  ~Template() override;

  const GameObject& root() const { return *prototype_; }
  std::unique_ptr<GameObject> Clone() const;
  // Creates an instance under `parent` (or as a root of the current scene) and activates it.
  GameObject* Instantiate(GameObject* parent = nullptr) const;

 private:
  std::unique_ptr<GameObject> prototype_;
};

}  // namespace hr

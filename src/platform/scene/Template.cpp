/*
 * Registers the loader that builds a template's prototype tree from JSON, and copies that tree
 * through ObjectCloner on request.
 */
#include "platform/scene/Template.h"

#include <set>
#include <stdexcept>

#include "platform/scene/LayoutLoader.h"
#include "platform/scene/ObjectCloner.h"
#include "platform/scene/Resources.h"

namespace hr {
namespace {
struct RegisterTemplates {
  RegisterTemplates() {
    Resources::RegisterKind(Template::kAssetKind, {"templates", ".json", [](const std::string& name, const std::string& text, const std::string& file) {
      // A template that contains itself, directly or through others, would never finish.
      static std::set<std::string> loading;
      // Stands outside the try, so a refused name is not erased while its outer load still runs.
      // If loading A leads to B and B back to A, the set holds both and the third insert fails.
      if (!loading.insert(name).second) throw std::runtime_error(file + ": template includes itself");
      try {
        auto proto = LayoutLoader::LoadObject(file, text);
        loading.erase(name);
        return std::unique_ptr<Asset>(new Template(std::move(proto)));
      } catch (...) {
        // Without this, a failed template would be reported as including itself on its next load.
        loading.erase(name);
        throw;
      }
    }});
  }
} registerTemplates;
}  // namespace

Template::Template(std::unique_ptr<GameObject> prototype) : prototype_(std::move(prototype)) {}
Template::~Template() = default;

std::unique_ptr<GameObject> Template::Clone() const { return ObjectCloner::Clone(*prototype_); }

GameObject* Template::Instantiate(GameObject* parent) const { return ObjectCloner::Instantiate(*prototype_, parent); }

}  // namespace hr

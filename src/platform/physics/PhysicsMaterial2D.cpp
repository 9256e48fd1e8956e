#include "platform/physics/PhysicsMaterial2D.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/scene/Resources.h"

namespace hr {
namespace {

float ReadNonNegative(const nlohmann::json& j, const char* key, float fallback, const std::string& file) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_number() || it->get<float>() < 0)
    throw std::runtime_error(file + ": " + key + ": expected a number of 0 or more");
  return it->get<float>();
}

struct RegisterMaterial {
  RegisterMaterial() {
    Resources::RegisterKind(PhysicsMaterial2D::kAssetKind,
                            {"materials", ".json", [](const std::string&, const std::string& text, const std::string& file) {
                               auto j = nlohmann::json::parse(text, nullptr, false);
                               if (j.is_discarded() || !j.is_object()) throw std::runtime_error(file + ": not a JSON object");
                               for (auto& [k, v] : j.items())
                                 if (k != "friction" && k != "bounciness")
                                   throw std::runtime_error(file + ": unknown key \"" + k + "\"");
                               auto m = std::make_unique<PhysicsMaterial2D>();
                               m->friction = ReadNonNegative(j, "friction", PhysicsMaterial2D::kDefaultFriction, file);
                               m->bounciness = ReadNonNegative(j, "bounciness", 0, file);
                               return std::unique_ptr<Asset>(std::move(m));
                             }});
  }
} registerMaterial;

}  // namespace
}  // namespace hr

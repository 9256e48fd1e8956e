/*
 * Registers the loader that turns a material's JSON text into a PhysicsMaterial2D, through a
 * static object whose constructor runs at program start, so no other code has to call it.
 */
#include "platform/physics/PhysicsMaterial2D.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/scene/JsonReader.h"
#include "platform/scene/Resources.h"

namespace hr {
namespace {

// Infinity as upper bound leaves zero as the only real limit, so a friction of 1.5 is within
// range.
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

struct RegisterMaterial {
  RegisterMaterial() {
    Resources::RegisterKind(PhysicsMaterial2D::kAssetKind,
                            {"materials", ".json", [](const std::string&, const std::string& text, const std::string& file) {
                               JsonReader r(file);
                               const nlohmann::json j = r.Parse(text);
                               r.CheckObject(j, "", {"friction", "bounciness"});
                               auto m = std::make_unique<PhysicsMaterial2D>();
                               m->friction = r.Num(j, "", "friction", PhysicsMaterial2D::kDefaultFriction, 0, kUnbounded);
                               m->bounciness = r.Num(j, "", "bounciness", 0, 0, kUnbounded);
                               // The loader hands back the base type, so ownership moves out of
                               // the derived pointer.
                               return std::unique_ptr<Asset>(std::move(m));
                             }});
  }
} registerMaterial;

}  // namespace
}  // namespace hr

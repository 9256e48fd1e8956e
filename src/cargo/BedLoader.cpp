#include "cargo/BedLoader.h"

#include <algorithm>
#include <cmath>

#include "driving/LoadBed.h"
#include "driving/VehicleManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Template.h"

namespace hr {
namespace {

// The bed's area: its box (size, and the local point of its bottom-rear corner).
struct Area {
  Vector2 size;
  Vector2 rearBottom;
};

bool AreaOf(const LoadBed& bed, Area& out) {
  const auto* box = bed.gameObject().GetComponent<BoxCollider2D>();
  if (!box) return false;
  out.size = box->Size;
  out.rearBottom = box->Offset - box->Size * 0.5f;
  return true;
}

// Units per layer and layers that fit in the area.
struct Grid {
  int columns = 0;
  int layers = 0;
};

Grid GridFor(const Area& area, BedLoader::Size unit) {
  Grid g;
  if (unit.length <= 0 || unit.height <= 0) return g;
  g.columns = static_cast<int>(std::floor((area.size.x + BedLoader::kGap) / (unit.length + BedLoader::kGap)));
  g.layers = 1;  // a tall unit still stands on the deck; more layers while their middle is inside
  while (g.layers * (unit.height + BedLoader::kGap) + BedLoader::kGap + unit.height / 2 < area.size.y) ++g.layers;
  return g;
}

}  // namespace

BedLoader::Size BedLoader::UnitSize(const Template& unit) {
  const GameObject& root = unit.root();
  const Vector3 scale = root.transform().localScale();
  if (const auto* box = root.GetComponent<BoxCollider2D>()) return {box->Size.x * std::fabs(scale.x), box->Size.y * std::fabs(scale.y)};
  if (const auto* circle = root.GetComponent<CircleCollider2D>()) return {2 * circle->Radius, 2 * circle->Radius};
  return {};
}

int BedLoader::Capacity(const LoadBed& bed, const Template& unit) {
  Area area;
  if (!AreaOf(bed, area)) return 0;
  const Grid g = GridFor(area, UnitSize(unit));
  int n = g.columns * g.layers;
  const auto* body = unit.root().GetComponent<Rigidbody2D>();
  if (body && body->Mass > 0) n = std::min(n, static_cast<int>(std::floor(bed.PlannedLoad / body->Mass)));
  return std::max(0, n);
}

std::vector<GameObject*> BedLoader::Drop(const LoadBed& bed, const Template& unit, int count) {
  std::vector<GameObject*> out;
  Area area;
  GameObject* holder = VehicleManager::Holder();
  if (!holder || !AreaOf(bed, area)) return out;
  const Size size = UnitSize(unit);
  const Grid g = GridFor(area, size);
  const int n = std::min(count, Capacity(bed, unit));
  // The row is centred along the area; each layer lands on the one below.
  const float row = static_cast<float>(g.columns) * (size.length + kGap) - kGap;
  const float rear = area.rearBottom.x + (area.size.x - row) / 2 + size.length / 2;
  const Transform& at = bed.gameObject().transform();
  for (int i = 0; i < n; ++i) {
    const int column = i % g.columns, layer = i / g.columns;
    const Vector3 local{rear + static_cast<float>(column) * (size.length + kGap),
                        area.rearBottom.y + static_cast<float>(layer) * (size.height + kGap) + kGap + size.height / 2, 0};
    GameObject* o = unit.Instantiate(holder);
    o->transform().SetPositionAndRotation(at.TransformPoint(local), at.rotation());
    out.push_back(o);
  }
  return out;
}

}  // namespace hr

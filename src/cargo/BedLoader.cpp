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

// Grows lo/hi by the solid colliders of `o` and its children, `at` being o's place in the
// root's space (children's rotations and scales are not met in cargo templates).
void AddBounds(const GameObject& o, Vector2 at, Vector2& lo, Vector2& hi) {
  auto grow = [&](Vector2 middle, Vector2 half) {
    lo = {std::min(lo.x, middle.x - half.x), std::min(lo.y, middle.y - half.y)};
    hi = {std::max(hi.x, middle.x + half.x), std::max(hi.y, middle.y + half.y)};
  };
  if (const auto* box = o.GetComponent<BoxCollider2D>(); box && !box->IsTrigger) grow(at + box->Offset, box->Size * 0.5f);
  if (const auto* c = o.GetComponent<CircleCollider2D>(); c && !c->IsTrigger) grow(at + c->Offset, {c->Radius, c->Radius});
  for (size_t i = 0; i < o.childCount(); ++i) {
    const GameObject& child = *o.GetChild(i);
    AddBounds(child, at + child.transform().localPosition().xy(), lo, hi);
  }
}

}  // namespace

BedLoader::Size BedLoader::UnitSize(const Template& unit) {
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  AddBounds(unit.root(), {0, 0}, lo, hi);
  if (lo.x > hi.x) return {};
  const Vector3 scale = unit.root().transform().localScale();
  const Vector2 s{std::fabs(scale.x), std::fabs(scale.y)};
  return {(hi.x - lo.x) * s.x, (hi.y - lo.y) * s.y, {(lo.x + hi.x) / 2 * s.x, (lo.y + hi.y) / 2 * s.y}};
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
    const Vector3 local{rear + static_cast<float>(column) * (size.length + kGap) - size.middle.x,
                        area.rearBottom.y + static_cast<float>(layer) * (size.height + kGap) + kGap + size.height / 2 - size.middle.y,
                        0};
    GameObject* o = unit.Instantiate(holder);
    o->transform().SetPositionAndRotation(at.TransformPoint(local), at.rotation());
    out.push_back(o);
  }
  return out;
}

}  // namespace hr

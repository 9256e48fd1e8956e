// The field reference written from the registry: one section per type with its base, every value
// kind named the way a layout writes it, operations with their argument, pointer hooks.
#include <gtest/gtest.h>

#include "platform/render/Sprite.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/TypeListing.h"

namespace hr {

// Registers a record, a component and a derived component, then compares their sections in the
// generated Markdown with exact text. The listing is built from the registry, so what the
// registration blocks below declare is what the expected tables contain. Changing a field, its
// type or its position means changing the expected strings too.
struct ListingPoint {
  HR_RECORD(ListingPoint)
  Vector2 Position;
};
HR_REGISTER_RECORD(ListingPoint) { t.Field("Position", &ListingPoint::Position); }

class ListingProbe : public Component {
  HR_COMPONENT(ListingProbe)

 public:
  bool on = false;
  int32_t Count = 0;
  float speed = 0;
  std::string Label;
  Vector3 Offset;
  Color tint;
  Ref<GameObject> Target;
  Ref<ListingProbe> Peer;
  Sprite* sprite = nullptr;
  CallList OnPress;
  // Nested on purpose: the listing must unwrap both levels and give "list of list of
  // `ListingPoint` record".
  std::vector<std::vector<ListingPoint>> Paths;
  void Go() {}
  void SetSpeed(float) {}
  // The empty override is enough to bring "Handles pointer click." into the section.
  void OnPointerClick(const PointerEvent&) override {}
};
// The expected table has its rows in this order, and the operations follow in theirs.
HR_REGISTER_COMPONENT(ListingProbe, Component) {
  t.Field("on", &ListingProbe::on);
  t.Field("Count", &ListingProbe::Count);
  t.Field("speed", &ListingProbe::speed);
  t.Field("Label", &ListingProbe::Label);
  t.Field("Offset", &ListingProbe::Offset);
  t.Field("tint", &ListingProbe::tint);
  t.Field("Target", &ListingProbe::Target);
  t.Field("Peer", &ListingProbe::Peer);
  t.Field("sprite", &ListingProbe::sprite);
  t.Field("OnPress", &ListingProbe::OnPress);
  t.Field("Paths", &ListingProbe::Paths);
  t.Op("Go", &ListingProbe::Go);
  t.Op("SetSpeed", &ListingProbe::SetSpeed);
}

class ListingProbeChild : public ListingProbe {
  HR_COMPONENT(ListingProbeChild)
};
// Registers nothing of its own, so its section has no table or operations and names ListingProbe
// as the base; the inherited pointer hook is still listed.
HR_REGISTER_COMPONENT(ListingProbeChild, ListingProbe) {}

namespace {

std::string SectionOf(const std::string& listing, const std::string& type) {
  // The line break after the name keeps "ListingProbe" from matching the heading of
  // "ListingProbeChild".
  size_t at = listing.find("## " + type + "\n");
  if (at == std::string::npos) return "";
  // Searching from at + 3 skips this section's own "## ". For the last section find gives npos,
  // and substr then simply runs to the end of the listing.
  return listing.substr(at, listing.find("## ", at + 3) - at);
}

TEST(TypeListingTest, EachTypeHasItsBaseFieldsOperationsAndHooks) {
  const std::string listing = TypeListing::Markdown();
  EXPECT_EQ(SectionOf(listing, "ListingProbe"),
            "## ListingProbe\n\n"
            "Component, base `Component`. Handles pointer click.\n\n"
            "| Field | Value |\n|---|---|\n"
            "| `on` | bool |\n| `Count` | int |\n| `speed` | number |\n| `Label` | text |\n"
            "| `Offset` | [x, y, z] |\n| `tint` | colour |\n| `Target` | object path |\n"
            "| `Peer` | `path:ListingProbe` |\n| `sprite` | `Sprite` name |\n| `OnPress` | bound calls |\n"
            "| `Paths` | list of list of `ListingPoint` record |\n\n"
            "Operations: `Go()`, `SetSpeed(number)`.\n\n");
  EXPECT_EQ(SectionOf(listing, "ListingProbeChild"),
            "## ListingProbeChild\n\nComponent, base `ListingProbe`. Handles pointer click.\n\n");
  EXPECT_EQ(SectionOf(listing, "ListingPoint"), "## ListingPoint\n\nRecord.\n\n| Field | Value |\n|---|---|\n| `Position` | [x, y] |\n\n");
  // Sorted by name, so the reference stays stable between builds.
  EXPECT_LT(listing.find("## ListingPoint\n"), listing.find("## ListingProbe\n"));
}

}  // namespace
}  // namespace hr

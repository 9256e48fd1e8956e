// The road stations as authored (tools/station_layout.py, rig_layout.py, message_layout.py,
// cab_layout.py): the gate across the toll section's road, the tagged service area, a station
// detector on every truck, the ticket's fine as the gate charges it, the cab's service button.
#include <gtest/gtest.h>

#include <string>

#include "driving/StationDetect.h"
#include "driving/TerminalStation.h"
#include "driving/Vehicle.h"
#include "driving/VehicleControl.h"
#include "messages/ResourcesButton.h"
#include "messages/Ticket.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// Both the engine and its data folder are new for each test, so instances made in one test never
// reach the next.
class StationContent : public ::testing::Test {
 protected:
  void SetUp() override { test::FreshEngine(data.path()); }
  // Answers null when the template does not load, so callers assert on the result before they use
  // it.
  static GameObject* Make(const std::string& name) {
    Template* t = Engine::Get().resources().Load<Template>(name);
    return t ? t->Instantiate() : nullptr;
  }
  test::TempDir data;
};

TEST_F(StationContent, TheTollSectionHasOneGateAcrossTheRoadAndTheStationSectionATaggedArea) {
  GameObject* toll = Make("Section_Toll");
  ASSERT_NE(toll, nullptr);
  std::vector<TerminalStation*> gates;
  toll->GetComponentsInChildren(gates, true);
  // Exactly one, and fatal otherwise, because the lines below index the first gate.
  ASSERT_EQ(gates.size(), 1u);
  const auto* trigger = gates[0]->gameObject().GetComponent<BoxCollider2D>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->IsTrigger);
  // The position is taken as the box's middle, so half the height below it is the lower edge: a
  // gate at y 3 with height 6 spans 0 to 6 and just meets both limits below.
  const float bottom = gates[0]->gameObject().transform().localPosition().y - trigger->Size.y / 2;
  EXPECT_LE(bottom, 0.0f);                       // from the road up
  EXPECT_GE(bottom + trigger->Size.y, 6.0f);     // over the tallest rig and load
  // The gate's x within its parent must stay under 18.
  EXPECT_LT(gates[0]->gameObject().transform().localPosition().x, 26.0f - 8);  // behind a first section's start
  GameObject* station = Make("Section_Station");
  ASSERT_NE(station, nullptr);
  GameObject* area = station->Find("ServiceArea");
  ASSERT_NE(area, nullptr);
  // Compared with the detector's own constant, so changing the tag on one side only fails here.
  EXPECT_EQ(area->tag(), StationDetect::kAreaTag);
  EXPECT_TRUE(area->GetComponent<BoxCollider2D>()->IsTrigger);
}

TEST_F(StationContent, EveryTruckCarriesATriggerDetectorAndTheTicketShowsTheGatesFine) {
  // Covers Vehicle_0 to Vehicle_11; a truck with a higher number is not checked until this bound
  // is raised.
  for (int id = 0; id <= 11; ++id) {
    SCOPED_TRACE(id);
    GameObject* truck = Make("Vehicle_" + std::to_string(id));
    ASSERT_NE(truck, nullptr);
    std::vector<StationDetect*> detectors;
    // The search starts at this truck, so the trucks left over from earlier rounds do not add to
    // the count.
    truck->GetComponentsInChildren(detectors, true);
    ASSERT_EQ(detectors.size(), 1u);
    EXPECT_NE(&detectors[0]->gameObject(), truck);  // on a child: only its own contacts
    const auto* box = detectors[0]->gameObject().GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger);
  }
  GameObject* ticket = Make("Ticket");
  ASSERT_NE(ticket, nullptr);
  ASSERT_NE(ticket->GetComponent<Ticket>(), nullptr);
  // The template holds its own copy of the amount, so a new fine has to be changed in both places.
  EXPECT_EQ(ticket->GetComponent<Ticket>()->Amount, TerminalStation::kFine);
  EXPECT_NE(ticket->GetComponent<Ticket>()->AmountText.get(), nullptr);
}

TEST_F(StationContent, TheCabsServiceButtonOpensTheRoadsidePanel) {
  GameObject* cab = Make("CabPanel");
  ASSERT_NE(cab, nullptr);
  GameObject* button = cab->GetComponent<VehicleControl>()->ServiceButton.get();
  ASSERT_NE(button, nullptr);
  // No frame has run since the cab was made, so this is the state right after instantiation.
  EXPECT_FALSE(button->activeSelf());
  ASSERT_NE(button->GetComponent<ResourcesButton>(), nullptr);
  EXPECT_EQ(button->GetComponent<ResourcesButton>()->ResourceName, "ServiceStation");
  // The button holds only a name, so a renamed panel template would still pass the line above;
  // loading it proves the name leads somewhere.
  EXPECT_NE(Engine::Get().resources().Load<Template>("ServiceStation"), nullptr);
}

}  // namespace
}  // namespace hr

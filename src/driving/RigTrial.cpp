#include "driving/RigTrial.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "driving/LoadBed.h"
#include "driving/TrailerManager.h"
#include "driving/VehicleWheel.h"
#include "driving/Vehicle.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/ChainCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"

namespace hr {
namespace {

constexpr float kStep = 0.02f;           // one physics step per frame
constexpr float kSectionLength = 120;
constexpr float kStationX = 5;           // flat start
constexpr float kSteepX = 125;           // the section under trial
constexpr float kSteepEnd = kSteepX + kSectionLength;
constexpr float kSlopeWindow = 4;        // units: about a wheelbase, over which a slope counts
constexpr int32_t kTopStage = 2;
constexpr float kStandstill = 0.05f;     // units per second
constexpr float kLevelBrakeX = 80;       // on the flat start, 50 units of run-up from the start

// Catalogue coupler kinds (content plan): 0 none, 1 ball hitch, 2 drawbar, 3 fifth wheel.
constexpr int32_t kVehicleCoupler[12] = {1, 1, 2, 2, 2, 1, 2, 2, 0, 3, 3, 3};
constexpr int32_t kTrailerCoupler[7] = {0, 1, 2, 2, 3, 3, 3};
constexpr int32_t kFifthWheel = 3;

float Angle(float degrees) { return std::remainder(degrees, 360.0f); }

// The road line of the sections (their chain outlines' upper edges), in world coordinates.
class Road {
 public:
  void Add(const GameObject& section) {
    const auto* chain = section.GetComponent<ChainCollider2D>();
    if (!chain) return;
    const Vector2 at = section.transform().position().xy();
    for (Vector2 p : chain->Points)
      if (p.y > -11) points_.push_back(p + at);  // the fill's bottom corners lie at -12
    std::sort(points_.begin(), points_.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; });
  }

  float Height(float x) const {
    if (points_.empty()) return 0;
    auto it = std::lower_bound(points_.begin(), points_.end(), x, [](Vector2 p, float v) { return p.x < v; });
    if (it == points_.begin()) return it->y;
    if (it == points_.end()) return points_.back().y;
    const Vector2 b = *it, a = *(it - 1);
    const float t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 0;
    return a.y + (b.y - a.y) * t;
  }

  // Degrees of the road's rise at x over the slope window.
  float Slope(float x) const {
    const float h = kSlopeWindow / 2;
    return std::atan2(Height(x + h) - Height(x - h), kSlopeWindow) * 57.2958f;
  }

  // Where the road between x0 and x1 rises (sign +1) or falls (-1) most steeply.
  float Steepest(float x0, float x1, float sign) const {
    float best = x0, most = -1e9f;
    for (float x = x0; x <= x1; x += 0.5f)
      if (sign * Slope(x) > most) most = sign * Slope(x), best = x;
    return best;
  }

 private:
  std::vector<Vector2> points_;
};

GameObject* Place(const std::string& name, Vector2 at) {
  auto* t = Engine::Get().resources().Load<Template>(name);
  if (!t) throw std::runtime_error("RigTrial: no template " + name);
  GameObject* o = t->Instantiate();
  o->transform().SetPosition(at);
  return o;
}

bool Finite(Vector3 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// A rig on the road: the truck, the trailer coupled to its coupling point and the boxes on
// their beds.
class Rig {
 public:
  // Assembled as for the road: the truck under a hidden vehicle holder, its start position at
  // x on the road and its rotation the road's slope there; showing the holder sets the truck up
  // and its coupling point makes and couples the chosen trailer.
  Rig(const RigTrial::Case& c, const Road& road, float x) : Rig(c, {x, road.Height(x) + 0.05f, 0}, road.Slope(x)) {}

  Rig(const RigTrial::Case& c, Vector3 at, float degrees, bool boxes = true) : case_(c) {
    GamePlay::SceneID = SceneList::kRouteNumber;
    GamePlay::VehicleID = c.vehicle;
    GamePlay::TrailerID = c.trailer;
    for (const char* suffix : {"_eng", "_gbx", "_chs", "_fbx", "_whl"})
      GameData::SetValue(GameData::Key(c.vehicle, suffix), c.upgraded ? kTopStage : 0);
    holder_ = GameObject::Create("Holder");
    holder_->SetActive(false);
    GamePlay::SetObject(holder_);
    truck_ = Engine::Get().resources().Load<Template>("Vehicle_" + std::to_string(c.vehicle))->Instantiate(holder_);
    vehicle_ = truck_->GetComponent<Vehicle>();
    GamePlay::SetObject(vehicle_);
    vehicle_->StartPosition = at;
    truck_->transform().SetRotation(degrees);
    holder_->SetActive(true);
    if (auto* coupler = truck_->GetComponentInChildren<TrailerManager>()) trailer_ = coupler->TrailerTransform.get();
    if (c.trailer > 0 && !trailer_) throw std::runtime_error("RigTrial: Trailer_" + std::to_string(c.trailer) + " was not coupled");
    // A semi-trailer's front lies over the truck's bed: the truck carries nothing of its own then.
    if (!boxes) return;
    if (c.trailer == 0 || kTrailerCoupler[c.trailer] != kFifthWheel) Load(*truck_);
    if (trailer_) Load(*trailer_);
  }

  ~Rig() {
    if (!holder_) return;
    GamePlay::RemoveObject(vehicle_);
    GamePlay::RemoveObject(holder_);
    for (GameObject* b : boxes_) GameObject::Destroy(b);
    GameObject::Destroy(holder_);
    Engine::Get().Frame(kStep);
  }

  // Leaves the rig in the world for good.
  GameObject* Release() {
    GameObject* h = holder_;
    holder_ = nullptr;
    return h;
  }

  Vehicle& vehicle() { return *vehicle_; }
  Vector3 position() const { return truck_->transform().position(); }
  float speed() const { return truck_->GetComponent<Rigidbody2D>()->velocity().Length(); }
  float payload() const { return payload_; }
  int32_t topGear() const { return vehicle_->Gearbox + (case_.upgraded ? kTopStage : 0); }
  bool awd() const { return case_.upgraded; }
  float tilt() const { return std::fabs(Angle(truck_->transform().rotation())); }
  float hitch() const {
    return trailer_ ? std::fabs(Angle(trailer_->transform().rotation() - truck_->transform().rotation())) : 0;
  }
  bool finite() const {
    if (!Finite(truck_->transform().position())) return false;
    if (trailer_ && !Finite(trailer_->transform().position())) return false;
    return std::all_of(boxes_.begin(), boxes_.end(), [](GameObject* b) { return Finite(b->transform().position()); });
  }
  // Boxes no longer over their bed (fallen off or thrown).
  int32_t lost() const {
    int32_t n = 0;
    for (size_t i = 0; i < boxes_.size(); ++i) {
      const Vector3 local = beds_[i]->transform().InverseTransformPoint(boxes_[i]->transform().position());
      const float half = beds_[i]->GetComponent<BoxCollider2D>()->Size.x / 2;
      if (std::fabs(local.x) > half + 0.6f || local.y < -1.0f) ++n;
    }
    return n;
  }

 private:
  // Boxes of each bed's planned load.
  void Load(GameObject& rig) {
    std::vector<LoadBed*> beds;
    rig.GetComponentsInChildren(beds, true);
    for (LoadBed* bed : beds) {
      for (GameObject* box : bed->PlaceBoxes()) {
        boxes_.push_back(box);
        beds_.push_back(&bed->gameObject());
      }
      if (bed->PlannedLoad > 0 && bed->gameObject().GetComponent<BoxCollider2D>()) payload_ += bed->PlannedLoad;
    }
  }

  RigTrial::Case case_;
  GameObject* holder_ = nullptr;
  GameObject* truck_ = nullptr;
  GameObject* trailer_ = nullptr;
  Vehicle* vehicle_ = nullptr;
  std::vector<GameObject*> boxes_;
  std::vector<GameObject*> beds_;  // the bed of each box
  float payload_ = 0;
};

// Steps the world while `going` holds, at most `seconds`; watches the rig's angles on every step.
template <class Going>
float Run(Rig& rig, RigTrial::Figures& f, float seconds, bool watchHitch, Going going) {
  float t = 0;
  while (t < seconds && going(t)) {
    Engine::Get().Frame(kStep);
    t += kStep;
    f.largestTilt = std::max(f.largestTilt, rig.tilt());
    if (watchHitch) f.largestHitch = std::max(f.largestHitch, rig.hitch());
    if (!rig.finite()) {
      f.finite = false;
      break;
    }
  }
  return t;
}

float Distance(Vector3 a, Vector3 b) { return (a - b).xy().Length(); }

// Full service brake until the rig has stood still 0.5 s (at most 30 s), handing `each` the hitch
// angle every step; answers the stopping distance, -1 if it never stood.
template <class Each>
float BrakeToStandstill(Rig& rig, RigTrial::Figures& f, Each each) {
  rig.vehicle().Brake(Vehicle::kServiceBrake);
  const Vector3 from = rig.position();
  float still = 0;
  Run(rig, f, 30, true, [&](float) {
    each(rig.hitch());
    still = rig.speed() < kStandstill ? still + kStep : 0;
    return still < 0.5f;
  });
  return still >= 0.5f ? Distance(rig.position(), from) : -1;
}

// Parked `seconds` after settling for 1 s; how far the truck moved meanwhile.
float ParkedSlide(Rig& rig, RigTrial::Figures& f, float seconds) {
  rig.vehicle().Brake(Vehicle::kParkingBrake);
  Run(rig, f, 1, true, [](float) { return true; });
  const Vector3 from = rig.position();
  Run(rig, f, seconds, true, [](float) { return true; });
  return Distance(rig.position(), from);
}

}  // namespace

std::vector<RigTrial::Case> RigTrial::Matrix() {
  std::vector<Case> out;
  for (int32_t v = 0; v < 12; ++v)
    for (int32_t t = 0; t < 7; ++t)
      if (t == 0 || (kVehicleCoupler[v] != 0 && kVehicleCoupler[v] == kTrailerCoupler[t]))
        for (bool up : {false, true}) out.push_back({v, t, up});
  return out;
}

GameObject* RigTrial::Assemble(const Case& c, Vector3 at, float degrees, bool boxes) {
  Rig rig(c, at, degrees, boxes);
  return rig.Release();
}

RigTrial::Figures RigTrial::Run(const Case& c) {
  Figures f;
  std::vector<GameObject*> sections = {Place("Section_Station", {kStationX, -1}), Place("Section_Steep", {kSteepX, -1}),
                                       Place("Section_Plain", {kSteepEnd, -1})};
  Engine::Get().Frame(kStep);  // the sections generate their roads
  Engine::Get().Frame(kStep);
  Road road;
  for (GameObject* s : sections) road.Add(*s);
  const float up = road.Steepest(kSteepX + 10, kSteepEnd - 10, 1);
  const float down = road.Steepest(kSteepX + 10, kSteepEnd - 10, -1);
  f.steepestUp = road.Slope(up);
  f.steepestDown = -road.Slope(down);

  {  // Climb: gear 1 from the flat start over the whole steep section.
    Rig rig(c, road, 30);
    f.payload = rig.payload();
    rig.vehicle().Brake(Vehicle::kParkingBrake);
    hr::Run(rig, f, 1, true, [](float) { return true; });
    rig.vehicle().Drive(1, rig.awd());
    float entered = -1;
    const float t = hr::Run(rig, f, 400, true, [&](float now) {
      if (entered < 0 && rig.position().x > kSteepX) entered = now;
      return rig.position().x < kSteepEnd;
    });
    if (rig.position().x >= kSteepEnd && entered >= 0) f.climbSeconds = t - entered;
    f.boxesLost = std::max(f.boxesLost, rig.lost());
  }
  {  // Full braking from top speed on the flat start.
    Rig rig(c, road, 30);
    rig.vehicle().Drive(static_cast<float>(rig.topGear()), rig.awd());
    hr::Run(rig, f, 60, true, [&](float) { return rig.position().x < kLevelBrakeX; });
    f.levelSpeed = rig.speed();
    // From the stopping distance, which the last slow rocking barely lengthens: v² / 2d.
    const float d = BrakeToStandstill(rig, f, [](float) {});
    if (d > 0) f.levelDecel = f.levelSpeed * f.levelSpeed / (2 * d);
    f.boxesLost = std::max(f.boxesLost, rig.lost());
  }
  {  // Full braking from top speed on the steepest downhill, then reverse.
    Rig rig(c, road, std::max(30.0f, down - 40));
    rig.vehicle().Drive(static_cast<float>(rig.topGear()), rig.awd());
    f.topGearSpeed = static_cast<float>(rig.topGear()) + VehicleWheel::kForwardExtra;
    hr::Run(rig, f, 60, true, [&](float) { return rig.position().x < down; });
    f.topSpeed = rig.speed();
    f.stopDistance = BrakeToStandstill(rig, f, [&](float hitch) { f.brakingHitch = std::max(f.brakingHitch, hitch); });
    const Vector3 stopped = rig.position();
    hr::Run(rig, f, 5, true, [](float) { return true; });
    f.slideAfterStop = Distance(rig.position(), stopped);
    f.parkSlideDown = ParkedSlide(rig, f, 10);
    rig.vehicle().Drive(-1, rig.awd());
    hr::Run(rig, f, 8, true, [&](float) {
      f.reverseTopSpeed = std::max(f.reverseTopSpeed, rig.speed());
      return true;
    });
    f.boxesLost = std::max(f.boxesLost, rig.lost());
  }
  {  // Parked facing up the steepest uphill.
    Rig rig(c, road, up);
    f.parkSlideUp = ParkedSlide(rig, f, 10);
    f.boxesLost = std::max(f.boxesLost, rig.lost());
  }
  for (GameObject* s : sections) GameObject::Destroy(s);
  Engine::Get().Frame(kStep);
  return f;
}

std::string RigTrial::Figures::Faults() const {
  std::string out;
  auto add = [&out](const std::string& what) { out += (out.empty() ? "" : "; ") + what; };
  if (!finite) add("a position turned non-finite");
  if (climbSeconds < 0) add("did not climb the steep section");
  if (topSpeed < 0.8f * topGearSpeed)
    add("reached " + std::to_string(topSpeed) + " of the top gear's " + std::to_string(topGearSpeed));
  if (stopDistance < 0 || stopDistance > 12) add("stopping distance " + std::to_string(stopDistance));
  if (levelDecel < 2 || levelDecel > 7) add("level deceleration " + std::to_string(levelDecel));
  if (slideAfterStop > 0.1f) add("slid " + std::to_string(slideAfterStop) + " after stopping");
  if (parkSlideDown > 0.1f) add("parked downhill, slid " + std::to_string(parkSlideDown));
  if (parkSlideUp > 0.1f) add("parked uphill, slid " + std::to_string(parkSlideUp));
  if (largestTilt > 60) add("tilted " + std::to_string(largestTilt) + "°");
  if (largestHitch > 60) add("hitch angle " + std::to_string(largestHitch) + "°");
  if (reverseTopSpeed > 3) add("reverse reached " + std::to_string(reverseTopSpeed));
  if (boxesLost > 0) add(std::to_string(boxesLost) + " boxes lost");
  return out;
}

}  // namespace hr

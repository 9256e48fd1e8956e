#include "driving/LoadBed.h"

namespace hr {

HR_REGISTER_COMPONENT(LoadBed, Component) { t.Field("PlannedLoad", &LoadBed::PlannedLoad); }

}  // namespace hr

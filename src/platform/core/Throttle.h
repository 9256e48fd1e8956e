#pragma once

namespace hr {

// The engine-clock throttle of a `TriggerTime`-style field: `triggerTime` (engine clock, s) is the
// time before which nothing is done. True when the clock is past it; the field then moves on to
// the clock + `spacing` (s), so the next true answer comes `spacing` later at the earliest.
bool TriggerDue(float& triggerTime, float spacing);

}  // namespace hr

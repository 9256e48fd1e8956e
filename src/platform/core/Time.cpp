/*
 * Forwards each static call to the engine that Engine::Get() returns and stores nothing itself.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace hr {

// Narrowing costs precision as the clock grows: near 262144 s, neighbouring floats are 1/32 s
// apart.
float Time::time() { return static_cast<float>(Engine::Get().clock()); }
double Time::timeAsDouble() { return Engine::Get().clock(); }
float Time::deltaTime() { return Engine::Get().deltaTime(); }
float Time::fixedDeltaTime() { return Engine::Get().fixedDeltaTime(); }
uint64_t Time::frameCount() { return Engine::Get().frameCount(); }
int Time::targetFrameRate() { return Engine::Get().targetFrameRate(); }
void Time::SetTargetFrameRate(int fps) { Engine::Get().SetTargetFrameRate(fps); }

}  // namespace hr

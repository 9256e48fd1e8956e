#pragma once
// Worlds for benchmark programs: a fresh seeded headless engine over the real assets, and
// template instances placed in it.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"

namespace hr::bench {

// Seed 7, log lines kept but not echoed; `dataDir` empty = the engine's default.
inline void FreshEngine(const std::string& dataDir = "") {
  Log::SetEcho(false);
  EngineConfig c;
  c.headless = true;
  c.seed = 7;
  c.seeded = true;
  if (!dataDir.empty()) c.dataDir = dataDir;
  Engine::Reset(c);
}

inline GameObject* Place(const char* templateName, Vector2 at) {
  GameObject* o = Engine::Get().resources().Load<Template>(templateName)->Instantiate();
  o->transform().SetPosition(at);
  return o;
}

}  // namespace hr::bench

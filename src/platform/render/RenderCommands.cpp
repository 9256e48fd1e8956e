// Automation commands of the drawing service: "screenshot FILE" writes the last frame as a PNG.
#include "platform/automation/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/render/Graphics.h"

namespace hr {
namespace {

struct RenderCommands {
  RenderCommands() {
    using C = ScriptRunner::Context;
    using A = const ScriptArgs&;
    ScriptRunner::Register("screenshot", {1, 1, "FILE"}, [](C& c, A a) {
      if (Engine::Get().frameCount() == 0) c.Frame();  // boots the first scene and draws it
      Graphics* g = Graphics::Get();
      if (!g || !g->SaveScreenshot(a[0])) return c.Fail("screenshot: cannot write " + a[0]);
      return true;
    });
  }
} renderCommands;

}  // namespace
}  // namespace hr

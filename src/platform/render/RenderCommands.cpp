// Automation commands of the drawing service: "screenshot FILE" writes the last frame as a PNG.
#include "platform/automation/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/render/Graphics.h"

namespace hr {
namespace {

struct RenderCommands {
  RenderCommands() {
    using C = ScriptRunner::Context;
    ScriptRunner::RegisterSteps("screenshot", {1, 1, "FILE"}, [](C& c, ScriptArgs a) -> ScriptSteps {
      if (Engine::Get().frameCount() == 0) co_await ScriptSteps::Frame{};  // boots the first scene and draws it
      Graphics* g = Graphics::Get();
      if (!g || !g->SaveScreenshot(a[0])) co_return c.Fail("screenshot: cannot write " + a[0]);
      co_return true;
    });
  }
} renderCommands;

}  // namespace
}  // namespace hr

// Automation commands of the drawing service: "screenshot FILE" writes the last frame as a PNG;
// "pixels" reads the drawn picture's size.
#include "platform/automation/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/render/Graphics.h"

namespace hr {
namespace {

struct RenderCommands {
  RenderCommands() {
    using C = ScriptRunner::Context;
    using A = const ScriptArgs&;
    ScriptRunner::RegisterSteps("screenshot", {1, 1, "FILE"}, [](C& c, ScriptArgs a) -> ScriptSteps {
      if (Engine::Get().frameCount() == 0) co_await ScriptSteps::Frame{};  // boots the first scene and draws it
      Graphics* g = Graphics::Get();
      if (!g || !g->SaveScreenshot(a[0])) co_return c.Fail("screenshot: cannot write " + a[0]);
      co_return true;
    });
    // The drawn picture's size in pixels, "1688x780" (a window's once the window system has
    // given it that size); "none" without a drawing service.
    ScriptRunner::RegisterValue("pixels", {0, 0, "WxH"}, [](A, std::string& v) {
      Graphics* g = Graphics::Current();
      v = g ? std::to_string(g->width()) + "x" + std::to_string(g->height()) : "none";
      return true;
    });
  }
} renderCommands;

}  // namespace
}  // namespace hr

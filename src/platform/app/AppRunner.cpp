#include "platform/app/AppRunner.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <cstdio>
#include <cstdlib>

#include "platform/automation/ScriptRunner.h"
#include "platform/core/Log.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeListing.h"

namespace hr {
namespace {

bool LoadStartScene(const RunOptions& o) {
  SceneManager& sm = Engine::Get().scenes();
  std::string scene = o.startScene;
  if (scene.empty()) {
    if (sm.buildList().empty()) {
      Log::Error("settings.json lists no scenes");
      return false;
    }
    scene = sm.buildList().front();
  }
  return sm.LoadNow(scene);
}

// The --screenshot picture of the last frame; false when it was asked for and not written.
bool FinalScreenshot(const RunOptions& o) {
  if (o.engine.screenshotPath.empty()) return true;
  Graphics* g = Graphics::Get();
  return g && g->SaveScreenshot(o.engine.screenshotPath);
}

// Ends the launch as a quit does (the quit notification saves) and starts the next one on the
// same configuration, so the same data folder and assets; the next frame boots the first scene.
// The one place a launch follows another in the same process.
void Relaunch(const RunOptions& o) {
  Engine::Get().SendQuit();
  Engine::Reset(o.engine);
}

// A script runs with the fixed frame time in a window too, so physics and fades play the same
// as under CTest. The run's state lives on the heap: in the browser it outlives main's stack.
struct ScriptRun {
  RunOptions options;
  bool bootOk = true;
  ScriptRunner runner;

  explicit ScriptRun(const RunOptions& o)
      : options(o),
        runner([this] { Engine::Get().Frame(options.engine.frameTime); },
               [this] { bootOk = bootOk && LoadStartScene(options); }, [this] { Relaunch(options); }) {}

  // The script's result once it has ended, with the boot and the --screenshot picture; quits.
  int End() {
    int rc = runner.result();
    if (!bootOk) rc = rc ? rc : 1;
    if (!FinalScreenshot(options)) rc = rc ? rc : 1;
    Engine::Get().SendQuit();
    return rc;
  }
};

bool ReadScript(const RunOptions& o, std::string& text) {
  if (ReadTextFile(o.script, text)) return true;
  std::fprintf(stderr, "cannot read script %s\n", o.script.c_str());
  return false;
}

#ifndef __EMSCRIPTEN__
int RunScript(const RunOptions& o) {
  std::string text;
  if (!ReadScript(o, text)) return 2;
  ScriptRun run(o);
  run.runner.Run(text, o.script);
  return run.End();
}
#else
// The page runs the script's frames in its animation frames, as many as fit in a share of one
// (the same frames and results as natively, faster than real time when they are cheap); only
// the first of them is drawn. It ends with "script done RC" on the console for the browser test.
constexpr double kScriptShareOfFrame = 0.012;  // seconds of script frames per animation frame

void ScriptFrame(void* arg) {
  auto* run = static_cast<ScriptRun*>(arg);
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const uint64_t start = SDL_GetPerformanceCounter();
  // Engine::Get() each time: a relaunch in the script makes a new engine.
  bool more = run->runner.Step();
  while (more && static_cast<double>(SDL_GetPerformanceCounter() - start) / freq < kScriptShareOfFrame) {
    Engine::Get().SetSkipDrawing(true);
    more = run->runner.Step();
  }
  Engine::Get().SetSkipDrawing(false);
  if (more) return;
  const int rc = run->End();
  std::printf("script done %d\n", rc);
  std::fflush(stdout);
  emscripten_cancel_main_loop();
  delete run;
}

int RunScript(const RunOptions& o) {
  std::string text;
  if (!ReadScript(o, text)) return 2;
  auto* run = new ScriptRun(o);
  run->runner.Start(text, o.script);
  emscripten_set_main_loop_arg(ScriptFrame, run, 0, true);
  return 0;
}
#endif

int RunHeadless(const RunOptions& o) {
  Engine& e = Engine::Get();
  const float dt = o.engine.frameTime;
  if (!LoadStartScene(o)) return 1;
  for (int64_t i = 0; (o.frames < 0 || i < o.frames) && !e.QuitRequested(); ++i) e.Frame(dt);
  bool shot = FinalScreenshot(o);
  e.SendQuit();
  return shot ? 0 : 1;
}

#ifndef __EMSCRIPTEN__
int RunWindowed(const RunOptions& o) {
  Engine& e = Engine::Get();
  if (!LoadStartScene(o)) return 1;
  uint64_t last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  int64_t frame = 0;
  while (!e.QuitRequested() && (o.frames < 0 || frame < o.frames)) {
    uint64_t now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - last) / freq);
    last = now;
    e.Frame(dt);
    ++frame;
    // Frame pacing: sleep off what is left of the target frame time.
    int fps = e.targetFrameRate();
    if (fps > 0) {
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
      double left = 1.0 / fps - spent;
      if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
  }
  bool shot = FinalScreenshot(o);
  e.SendQuit();
  return shot ? 0 : 1;
}
#endif

#ifdef __EMSCRIPTEN__
// The browser calls one frame per animation frame; the page never blocks. The loop state lives on
// the heap because the browser loop outlives main's stack.
struct BrowserLoop {
  RunOptions options;
  uint64_t last = 0;
  double freq = 1;
};

void BrowserFrame(void* arg) {
  auto* loop = static_cast<BrowserLoop*>(arg);
  Engine& e = Engine::Get();
  uint64_t now = SDL_GetPerformanceCounter();
  double elapsed = static_cast<double>(now - loop->last) / loop->freq;
  // Frame pacing: a target below the display's rate skips animation frames; 2 ms of slack so a
  // 30 fps target on a 60 Hz display takes every second one.
  int fps = e.targetFrameRate();
  if (fps > 0 && elapsed < 1.0 / fps - 0.002) return;
  loop->last = now;
  e.Frame(static_cast<float>(elapsed));
  if (e.QuitRequested()) {
    e.SendQuit();
    emscripten_cancel_main_loop();
    delete loop;
  }
}

// A hidden page is a pause: the browser stops animation frames at once, so the notification goes
// out from the page's own event, not from the next frame.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  Engine::Get().SendPause(e->hidden != 0);
  return EM_FALSE;
}

// A closed page is a quit (the quit notification saves); null: no leave-page question.
const char* OnBeforeUnload(int, const void*, void*) {
  Engine::Get().SendQuit();
  return nullptr;
}

int RunBrowser(const RunOptions& o) {
  if (!LoadStartScene(o)) return 1;
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  emscripten_set_beforeunload_callback(nullptr, OnBeforeUnload);
  auto* loop = new BrowserLoop{o, SDL_GetPerformanceCounter(),
                               static_cast<double>(SDL_GetPerformanceFrequency())};
  // 0 fps: the browser's animation frames; true: main returns to the browser here, never after.
  emscripten_set_main_loop_arg(BrowserFrame, loop, 0, true);
  return 0;
}
#endif

bool NeedValue(int i, int argc, const char* opt, std::string& error) {
  if (i + 1 < argc) return true;
  error = std::string(opt) + " needs a value";
  return false;
}

}  // namespace

const char* AppRunner::Usage() {
  return "usage: haulroad [--headless] [--scene NAME] [--frames N] [--seed N] [--data-dir DIR]\n"
         "                [--frame-time S] [--script FILE] [--screenshot FILE] [--screenshot-every N DIR]\n"
         "                [--language NAME] [--refresh-rate N/D] [--network on|off] [--assets DIR]\n"
         "       haulroad --list-types\n";
}

bool AppRunner::ParseArgs(int argc, char** argv, RunOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& dst) {
      if (!NeedValue(i, argc, argv[i], error)) return false;
      dst = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      out.engine.headless = true;
      out.engine.drawEveryFrame = false;
    } else if (a == "--scene") {
      if (!value(out.startScene)) return false;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      out.frames = std::strtoll(v.c_str(), nullptr, 10);
    } else if (a == "--seed") {
      if (!value(v)) return false;
      out.engine.seed = std::strtoull(v.c_str(), nullptr, 10);
      out.engine.seeded = true;
    } else if (a == "--data-dir") {
      if (!value(out.engine.dataDir)) return false;
    } else if (a == "--frame-time") {
      if (!value(v)) return false;
      out.engine.frameTime = std::strtof(v.c_str(), nullptr);
      if (!(out.engine.frameTime > 0)) {
        error = "--frame-time needs a positive number of seconds";
        return false;
      }
    } else if (a == "--script") {
      if (!value(out.script)) return false;
      out.engine.scripted = true;
    } else if (a == "--screenshot") {
      if (!value(out.engine.screenshotPath)) return false;
    } else if (a == "--screenshot-every") {
      if (!value(v) || !value(out.engine.screenshotDir)) return false;
      out.engine.screenshotEvery = std::atoi(v.c_str());
    } else if (a == "--language") {
      if (!value(out.engine.language)) return false;
    } else if (a == "--refresh-rate") {
      if (!value(v)) return false;
      int n = 0, d = 1;
      if (std::sscanf(v.c_str(), "%d/%d", &n, &d) < 1 || n <= 0 || d <= 0) {
        error = "--refresh-rate expects N or N/D";
        return false;
      }
      out.engine.refreshNum = n;
      out.engine.refreshDen = d;
    } else if (a == "--network") {
      if (!value(v)) return false;
      if (v != "on" && v != "off") {
        error = "--network expects on or off";
        return false;
      }
      out.engine.network = v == "on" ? 1 : 0;
    } else if (a == "--assets") {
      if (!value(out.engine.assetDir)) return false;
    } else if (a == "--list-types") {
      out.listTypes = true;
    } else if (a == "--help" || a == "-h") {
      error = "";
      return false;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

int AppRunner::Run(const RunOptions& options) {
  if (options.listTypes) {
    std::fputs(TypeListing::Markdown().c_str(), stdout);
    return 0;
  }
  Engine::Reset(options.engine);
  if (!options.script.empty()) return RunScript(options);
#ifdef __EMSCRIPTEN__
  return options.engine.headless ? RunHeadless(options) : RunBrowser(options);
#else
  return options.engine.headless ? RunHeadless(options) : RunWindowed(options);
#endif
}

}  // namespace hr

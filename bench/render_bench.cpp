// Costs of drawing: world-pass preparation (order upkeep, geometry and batching) for 2 000
// sprites, whole headless frames with and without 300 screen-layer quads, picture rasterising.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawBatcher.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteFile.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldPass.h"
#include "platform/scene/Resources.h"

namespace hr {
namespace {

constexpr int kSprites = 2000;

// A fresh headless engine with a camera and `kSprites` renderers over four pictures in ten
// sorting orders, all on screen.
void BuildWorld() {
  EngineConfig c;
  c.headless = true;
  c.seeded = true;
  c.seed = 7;
  c.dataDir = "/tmp/hr-render-bench";
  Log::SetEcho(false);
  Engine::Reset(c);
  GameObject::Create("Camera")->AddComponent<Camera>();
  const char* pictures[] = {"circle", "rounded_panel", "button", "white"};
  for (int i = 0; i < kSprites; ++i) {
    GameObject* o = GameObject::Create("s" + std::to_string(i));
    o->transform().SetPosition({Random::Range(-8.0f, 8.0f), Random::Range(-4.5f, 4.5f), 0});
    o->transform().SetRotation(Random::Range(0.0f, 360.0f));
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Find(pictures[i % 4]);
    r->sortingOrder = Random::Range(0, 10);
  }
}

// 300 UI-sized quads (64 x 40 pixels) of one texture, like a busy screen canvas.
class QuadGrid : public ScreenLayer {
 public:
  int SortOrder() const override { return 0; }
  void DrawScreen(Graphics& g) override {
    vertices.clear();
    indices.clear();
    for (int i = 0; i < 300; ++i) {
      float x = static_cast<float>(i % 20) * 64.0f, y = static_cast<float>(i / 20) * 48.0f;
      int b = static_cast<int>(vertices.size());
      vertices.push_back({{x, y}, {255, 255, 255, 200}, {0, 1}});
      vertices.push_back({{x + 60, y}, {255, 255, 255, 200}, {1, 1}});
      vertices.push_back({{x + 60, y + 40}, {255, 255, 255, 200}, {1, 0}});
      vertices.push_back({{x, y + 40}, {255, 255, 255, 200}, {0, 0}});
      for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(b + k);
    }
    g.DrawTriangles(texture, vertices, indices);
  }
  TextureId texture = 0;
  std::vector<ScreenVertex> vertices;
  std::vector<int> indices;
};

void BM_WorldPrepare2000Sprites(benchmark::State& state) {
  BuildWorld();
  Engine::Get().Frame(1.0f / 60);  // textures made, order sorted once
  DrawBatcher batcher;
  Camera* cam = Camera::Main();
  for (auto _ : state) {
    batcher.Begin(1280, 720);
    batcher.SetView(cam->WorldToScreenMatrix());
    Graphics::Get()->world().Gather(batcher);
    benchmark::DoNotOptimize(batcher.vertexCount());
  }
  state.counters["runs"] = static_cast<double>(batcher.runs().size());
  state.counters["sorts"] = Graphics::Get()->world().sortCount();
}
BENCHMARK(BM_WorldPrepare2000Sprites)->Unit(benchmark::kMicrosecond);

// One renderer changes its order every frame: the cost of a re-sort included.
void BM_WorldPrepareWithResort(benchmark::State& state) {
  BuildWorld();
  Engine::Get().Frame(1.0f / 60);
  DrawBatcher batcher;
  Camera* cam = Camera::Main();
  auto* moving = GameObject::FindPath("/s0")->GetComponent<SpriteRenderer>();
  int order = 0;
  for (auto _ : state) {
    moving->sortingOrder = (order++) % 10;
    batcher.Begin(1280, 720);
    batcher.SetView(cam->WorldToScreenMatrix());
    Graphics::Get()->world().Gather(batcher);
    benchmark::DoNotOptimize(batcher.vertexCount());
  }
}
BENCHMARK(BM_WorldPrepareWithResort)->Unit(benchmark::kMicrosecond);

// Whole frames on the off-screen software renderer (pixel filling included).
void BM_HeadlessFrame2000Sprites(benchmark::State& state) {
  BuildWorld();
  QuadGrid grid;
  const bool withUi = state.range(0) != 0;
  if (withUi) {
    grid.texture = Sprite::Find("rounded_panel")->texture();
    Graphics::Get()->AddLayer(&grid);
  }
  for (auto _ : state) Engine::Get().Frame(1.0f / 60);
  state.counters["drawCalls"] = Graphics::Get()->drawCallCount();
  if (withUi) Graphics::Get()->RemoveLayer(&grid);
}
BENCHMARK(BM_HeadlessFrame2000Sprites)->Arg(0)->Arg(1)->ArgNames({"ui300"})->Unit(benchmark::kMillisecond);

// Rasterising the largest showcase picture from its file, as the first lookup does.
void BM_RasterizeCabPicture(benchmark::State& state) {
  BuildWorld();
  std::string text;
  std::string path = Engine::Get().resources().PathOf(Sprite::kAssetKind, "showcase_cab");
  ReadTextFile(path, text);
  for (auto _ : state) {
    auto s = SpriteFile::Load(text, path);
    benchmark::DoNotOptimize(s->pixels().data());
  }
}
BENCHMARK(BM_RasterizeCabPicture)->Unit(benchmark::kMillisecond);

// Every picture in assets/sprites, rasterised once each (a cold start that shows them all).
void BM_RasterizeAllPictures(benchmark::State& state) {
  BuildWorld();
  Resources& res = Engine::Get().resources();
  std::vector<std::pair<std::string, std::string>> files;
  for (const std::string& name : res.List(Sprite::kAssetKind)) {
    std::string text, path = res.PathOf(Sprite::kAssetKind, name);
    if (ReadTextFile(path, text)) files.emplace_back(path, text);
  }
  for (auto _ : state) {
    for (auto& [path, text] : files) {
      try {
        auto s = SpriteFile::Load(text, path);
        benchmark::DoNotOptimize(s->pixels().data());
      } catch (const std::exception&) {
      }
    }
  }
  state.counters["pictures"] = static_cast<double>(files.size());
}
BENCHMARK(BM_RasterizeAllPictures)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hr

BENCHMARK_MAIN();

// Costs of the screen toolkit: laying out and submitting 300 elements a frame, and text labels
// whose text stays the same or changes every frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBatcher.h"

#include "AllocationCounter.h"

namespace hr {
namespace {

void FreshEngine() {
  EngineConfig c;
  c.headless = true;
  c.dataDir = "/tmp/hr-ui-bench";
  Log::SetEcho(false);
  Engine::Reset(c);
}

// Whole frames after a warm-up, with the heap allocations each one makes.
void RunSteadyFrames(benchmark::State& state) {
  for (int i = 0; i < 10; ++i) Engine::Get().Frame(1.0f / 60.0f);
  long long frames = 0, allocations = 0;
  for (auto _ : state) {
    long long before = hr::bench::Allocations();
    Engine::Get().Frame(1.0f / 60.0f);
    allocations += hr::bench::Allocations() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

// 30 panels of 9 children each, plus the panels and a backdrop: 300 elements with images.
Canvas* BuildScreen(std::vector<RectTransform*>& movers) {
  GameObject* root = GameObject::Create("Canvas");
  auto* canvas = root->AddComponent<Canvas>();
  for (int p = 0; p < 30; ++p) {
    GameObject* panel = GameObject::Create("Panel", root);
    auto* prt = panel->AddComponent<RectTransform>();
    prt->anchoredPosition = {static_cast<float>((p % 6) * 200 - 500), static_cast<float>((p / 6) * 130 - 260)};
    prt->sizeDelta = {180, 120};
    panel->AddComponent<Image>()->color = Color(0.2f, 0.3f, 0.4f, 1);
    for (int c = 0; c < 9; ++c) {
      GameObject* child = GameObject::Create("Item", panel);
      auto* rt = child->AddComponent<RectTransform>();
      rt->anchorMin = {(c % 3) / 3.0f, (c / 3) / 3.0f};
      rt->anchorMax = {(c % 3 + 1) / 3.0f, (c / 3 + 1) / 3.0f};
      rt->sizeDelta = {-4, -4};
      auto* img = child->AddComponent<Image>();
      img->imageType = c % 2 ? ImageType::Filled : ImageType::Simple;
      img->fillMethod = c % 3 == 0 ? FillMethod::Radial360 : FillMethod::Horizontal;
      img->fillAmount = 0.6f;
      if (c == 4) movers.push_back(rt);
    }
  }
  return canvas;
}

// Layout and triangle submission only (no rasterising): a tenth of the elements move each frame.
void BM_UiLayoutAndSubmit300(benchmark::State& state) {
  FreshEngine();
  std::vector<RectTransform*> movers;
  Canvas* canvas = BuildScreen(movers);
  float t = 0;
  for (auto _ : state) {
    t += 1;
    for (RectTransform* m : movers) m->anchoredPosition.x = std::fmod(t, 7.0f);
    UiBatcher batch(nullptr);
    canvas->Submit(batch);
    benchmark::DoNotOptimize(batch.drawCalls());
  }
  state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_UiLayoutAndSubmit300);

// Whole headless frames with the same screen: layout, submission and the recorded draw (the
// software renderer fills pixels only for screenshots).
void BM_UiFrame300(benchmark::State& state) {
  FreshEngine();
  std::vector<RectTransform*> movers;
  BuildScreen(movers);
  RunSteadyFrames(state);
}
BENCHMARK(BM_UiFrame300);

// The same frames with no screen at all: what the rest of the engine allocates.
void BM_EmptyFrame(benchmark::State& state) {
  FreshEngine();
  RunSteadyFrames(state);
}
BENCHMARK(BM_EmptyFrame);

// A picture as large as the screen drawn straight through the drawing service, as a backdrop
// is. On the software renderer its two triangles are cut into pieces each frame.
class BackdropLayer : public ScreenLayer {
 public:
  explicit BackdropLayer(TextureId texture) : texture_(texture) {}
  int SortOrder() const override { return -100; }
  void DrawScreen(Graphics& g) override {
    const float w = static_cast<float>(g.width()), h = static_cast<float>(g.height());
    const Color32 c{255, 255, 255, 255};
    const ScreenVertex v[4] = {{{0, 0}, c, {0, 1}}, {{w, 0}, c, {1, 1}}, {{w, h}, c, {1, 0}}, {{0, h}, c, {0, 0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    g.DrawTriangles(texture_, v, idx);
  }

 private:
  TextureId texture_;
};

// Whole headless frames over a 2048x1024 backdrop: what cutting its triangles costs per frame
// (it must allocate nothing once warm).
void BM_FullScreenBackdropFrame(benchmark::State& state) {
  FreshEngine();
  std::vector<uint8_t> pixels(2048 * 1024 * 4, 200);
  Graphics* g = Graphics::Get();
  BackdropLayer layer(g->CreateTexture(2048, 1024, pixels.data()));
  g->AddLayer(&layer);
  RunSteadyFrames(state);
  g->RemoveLayer(&layer);
}
BENCHMARK(BM_FullScreenBackdropFrame);

std::vector<Text*> Labels(int n) {
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<Canvas>();
  std::vector<Text*> out;
  for (int i = 0; i < n; ++i) {
    GameObject* o = GameObject::Create("Label", root);
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = {300, 40};
    rt->anchoredPosition = {0, static_cast<float>(i * 10 - 200)};
    auto* t = o->AddComponent<Text>();
    t->text = "Скорость " + std::to_string(i);
    out.push_back(t);
  }
  return out;
}

// Submission alone, without the drawing service.
void DrawLabels(Canvas* c) {
  UiBatcher batch(nullptr);
  c->Submit(batch);
}

// 40 labels whose texts stay the same: drawing reuses their textures.
void BM_TextUnchanging40(benchmark::State& state) {
  FreshEngine();
  std::vector<Text*> labels = Labels(40);
  Canvas* c = labels[0]->gameObject().parent()->GetComponent<Canvas>();
  DrawLabels(c);
  for (auto _ : state) DrawLabels(c);
  state.counters["renders"] = labels[0]->renderCount();
}
BENCHMARK(BM_TextUnchanging40);

// One label whose text changes every frame (a speed readout): layout, glyphs and texture upload.
void BM_TextChanging(benchmark::State& state) {
  FreshEngine();
  std::vector<Text*> labels = Labels(1);
  Canvas* c = labels[0]->gameObject().parent()->GetComponent<Canvas>();
  int n = 0;
  for (auto _ : state) {
    labels[0]->text = std::to_string(n++ % 200) + " km/h";
    DrawLabels(c);
  }
}
BENCHMARK(BM_TextChanging);

}  // namespace
}  // namespace hr

BENCHMARK_MAIN();

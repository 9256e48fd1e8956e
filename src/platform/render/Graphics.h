#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Math.h"
#include "platform/render/PointerInput.h"

namespace hr {

class Engine;
class WorldPass;
class DrawBatcher;

// A texture made from RGBA pixels; 0 is "none", drawn as plain white (so colour alone fills).
using TextureId = uint32_t;

// One vertex of screen-space geometry: position in window pixels with the origin at the
// lower-left corner and y up, colour (multiplied with the texture), texture coordinates 0..1
// with v = 0 at the top row of the texture's pixels.
struct ScreenVertex {
  Vector2 position;
  Color32 color{255, 255, 255, 255};
  Vector2 uv;
};

// Something drawn over the world after the cameras, in ascending SortOrder (screen canvases,
// debug overlays). Registered while alive; Draw is called once per rendered frame.
class ScreenLayer {
 public:
  virtual ~ScreenLayer() = default;
  virtual int SortOrder() const = 0;
  virtual void DrawScreen(class Graphics& g) = 0;
};

// The drawing service: one per engine, in windowed mode on the window's renderer, in headless
// mode on an off-screen software surface of the same default size (so screenshots work in both).
// Game code never sees SDL; the UI, sprites and particles go through this.
class Graphics : public EngineModule {
 public:
  Graphics();
  ~Graphics() override;
  // The engine's instance (nullptr only before the engine is built).
  static Graphics* Get();
  // The live instance without building an engine (nullptr while none is live); for destructors.
  static Graphics* Current();
  // Distinguishes successive engines' drawing services, so a texture id kept from an earlier
  // engine is never taken for one of this engine's.
  uint64_t instanceId() const { return instanceId_; }

  // The world pass: cameras and the sorted list of sprite, mesh and particle renderers.
  WorldPass& world() { return *world_; }
  // This engine's pointer sample queue (PointerInput::Get() answers it).
  PointerInput& pointerInput() { return pointerInput_; }
  // DrawTriangles calls since the current frame's rendering began.
  int drawCallCount() const { return drawCalls_; }

  // Drawable size in pixels (high-DPI aware in windowed mode).
  virtual int width() const = 0;
  virtual int height() const = 0;

  // `rgba` holds width*height pixels, rows top first, bytes R, G, B, A (straight alpha).
  virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba) = 0;
  virtual void UpdateTexture(TextureId id, const uint8_t* rgba) = 0;
  virtual void DestroyTexture(TextureId id) = 0;
  virtual Vector2 TextureSize(TextureId id) const = 0;

  // Valid while a ScreenLayer draws (or a world pass runs): triangles in screen pixels,
  // alpha-blended, in call order.
  virtual void DrawTriangles(TextureId texture, std::span<const ScreenVertex> vertices,
                             std::span<const int> indices) = 0;
  // Clips the following draws to a pixel rectangle (lower-left origin); ClearClip ends it.
  virtual void SetClip(float x, float y, float w, float h) = 0;
  virtual void ClearClip() = 0;

  void AddLayer(ScreenLayer* layer);
  void RemoveLayer(ScreenLayer* layer);

  // Writes the last rendered frame as a PNG. Returns false (and logs why) when it cannot.
  virtual bool SaveScreenshot(const std::string& path) = 0;

 protected:
  // Calls the layers' DrawScreen in ascending sort order; equal orders in the order the layers
  // were added.
  void DrawLayers();
  // Gathers the main camera's view and submits it, in sorting order, batched by texture.
  void DrawWorld();
  std::vector<ScreenLayer*> layers_;  // in the order they were added
  std::vector<ScreenLayer*> layerSnapshot_;
  int drawCalls_ = 0;

 private:
  uint64_t instanceId_;
  std::unique_ptr<WorldPass> world_;
  std::unique_ptr<DrawBatcher> batcher_;
  PointerInput pointerInput_;
};

}  // namespace hr

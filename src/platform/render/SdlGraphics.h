#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Graphics.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace hr {

// The drawing service on an SDL renderer. Headless (this class alone) it draws on an
// off-screen software renderer over a 1280x720 RGBA surface; the window (a subclass) hands it
// the window's renderer instead, or falls back to the off-screen surface when it has none.
class SdlGraphics : public Graphics {
 public:
  static constexpr int kOffscreenWidth = 1280, kOffscreenHeight = 720;

  // Builds the off-screen target when `offscreen`; otherwise the subclass calls Attach.
  explicit SdlGraphics(bool offscreen);
  ~SdlGraphics() override;

  int width() const override;
  int height() const override;
  TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
  void UpdateTexture(TextureId id, const uint8_t* rgba) override;
  void DestroyTexture(TextureId id) override;
  Vector2 TextureSize(TextureId id) const override;
  void DrawTriangles(TextureId texture, std::span<const ScreenVertex> vertices, std::span<const int> indices) override;
  void SetClip(float x, float y, float w, float h) override;
  void ClearClip() override;
  bool SaveScreenshot(const std::string& path) override;

  // Headless: draws the frame on the off-screen surface.
  void Render() override;
  bool offscreen() const { return surface_ != nullptr; }

 protected:
  // Uses a renderer owned by someone else (the window), which must outlive Shutdown().
  void Attach(SDL_Renderer* renderer);
  void CreateOffscreen();
  // Clear with the main camera's background, world pass, screen layers (no present).
  void DrawFrame();
  // Takes the every-N-frames screenshot when one is due (right after DrawFrame, before present).
  void PeriodicScreenshot();
  // Frees every texture and the off-screen target; called before the renderer goes away.
  void Shutdown();
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  // Writes what the target holds now; `redraw` first draws the frame again (a window's back
  // buffer is undefined after present).
  bool WritePng(const std::string& path, bool redraw);

 protected:

 private:
  struct Texture {
    SDL_Texture* sdl;
    int width, height;
  };
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // off-screen target, owned
  bool ownsRenderer_ = false;
  bool drawn_ = false;  // a frame has been drawn on the target
  std::unordered_map<TextureId, Texture> textures_;
  TextureId nextTexture_ = 1;
  std::vector<SDL_Vertex> scratch_;
};

}  // namespace hr

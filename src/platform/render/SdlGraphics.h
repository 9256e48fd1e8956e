#pragma once
#include <cstdint>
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
// Off-screen frames are recorded (the world pass and the layers run every frame) and filled
// into pixels only when a screenshot needs them, so headless runs do not pay for software
// pixel filling on every frame. With EngineConfig::drawEveryFrame off (headless runs of the
// executable) frames that no screenshot keeps are not even recorded.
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
  bool PeriodicDue() const;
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
  bool softwareRaster_ = false;  // SDL's software renderer draws the triangles
  bool drawn_ = false;  // a frame has been drawn on the target
  // One drawing step: clear, clip changes, a triangle list in screen pixels, or (software
  // renderer only) a picture rectangle copied whole. Off-screen frames keep them for later.
  struct Command {
    enum class Kind : uint8_t { Clear, Clip, NoClip, Draw, Copy } kind = Kind::Draw;
    SDL_Texture* texture = nullptr;  // resolved when drawn; a destroyed one lives to the next frame
    Color32 color;
    uint8_t flip = 0;  // SDL_RendererFlip of a Copy
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;  // Clip: SDL pixels, top-left origin
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // Copy: texels
    int dstX = 0, dstY = 0, dstW = 0, dstH = 0;  // Copy: SDL pixels
    size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // Draw
  };
  bool recording() const { return surface_ != nullptr; }
  SDL_Texture* Lookup(TextureId id) const;
  // Records `cmd` in an off-screen frame, or runs it at once on a window's renderer.
  void Emit(const Command& cmd);
  void Run(const Command& cmd);
  // Appends `indices` (relative to `first`) to `out` and emits them as Draw commands. On the
  // software rasteriser, axis-aligned picture quads become Copy commands (its triangle filler
  // resamples pictures one texel short) and textured triangles too large for its integer
  // arithmetic are cut into pieces appended to `verts`.
  void AppendTriangles(std::vector<SDL_Vertex>& verts, size_t first, std::span<const int> indices,
                       TextureId texture, std::vector<int>& out);
  // Emits out[from..] as one Draw command (nothing when empty).
  void EmitTriangles(SDL_Texture* tex, const std::vector<SDL_Vertex>& verts, size_t first,
                     const std::vector<int>& out, size_t from);
  // Fills `cmd` with the copy of the two triangles at `tri` when they make an axis-aligned
  // rectangle with a uniform colour showing a texel-aligned part of the picture; false otherwise.
  bool QuadCopy(const SDL_Vertex* verts, int count, const int* tri, const Texture& tex, Command& cmd) const;
  // Quarters triangle (a, b, c) `splits` times, skipping pieces wholly off the target.
  void Split(std::vector<SDL_Vertex>& verts, size_t first, int a, int b, int c, int splits, std::vector<int>& out);
  // Fills the recorded frame into the surface (once per recorded frame).
  void Replay();

  std::unordered_map<TextureId, Texture> textures_;
  std::vector<Command> commands_;
  // The recorded frame's triangles; on a window's renderer, the current call's only.
  std::vector<SDL_Vertex> frameVertices_;
  std::vector<int> frameIndices_;
  std::vector<SDL_Texture*> retired_;  // destroyed while the recorded frame may still use them
  bool replayed_ = false;
  TextureId nextTexture_ = 1;
};

}  // namespace hr

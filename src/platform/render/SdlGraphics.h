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
  bool offscreen() const { return offscreen_; }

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
  // Size and a 128-bit hash of a texture's pixels: textures made from equal pixels share one
  // SDL texture until one of them is updated.
  struct PixelKey {
    int width = 0, height = 0;
    uint64_t a = 0, b = 0;
    static PixelKey Of(int width, int height, const uint8_t* rgba);
    bool operator==(const PixelKey&) const = default;
  };
  struct PixelKeyHash {
    size_t operator()(const PixelKey& k) const { return static_cast<size_t>(k.a ^ (k.b >> 1)); }
  };
  struct Texture {
    SDL_Texture* sdl;
    int width, height;
    PixelKey key;
    bool shared;  // listed in shared_ under key
  };
  struct SharedTexture {
    SDL_Texture* sdl;
    int users;
  };
  SDL_Texture* MakeTexture(int width, int height, const uint8_t* rgba);
  // Drops t's place among the users of its shared texture; true when no other id uses t.sdl.
  bool LeaveShare(Texture& t);
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // off-screen target, owned
  bool offscreen_ = false;           // draws off screen (surface_ made on first need)
  bool offscreenFailed_ = false;
  bool ownsRenderer_ = false;
  bool softwareRaster_ = false;  // SDL's software renderer draws the triangles
  bool drawn_ = false;  // a frame has been drawn on the target
  // One drawing step: clear, clip change or triangle list in screen pixels. Off-screen frames
  // keep them to fill pixels later; a window's renderer runs them at once.
  struct Command {
    enum class Kind : uint8_t { Clear, Clip, NoClip, Draw } kind = Kind::Draw;
    SDL_Texture* texture = nullptr;  // resolved when drawn; a destroyed one lives to the next frame
    Color32 color;
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;  // SDL pixels, top-left origin
    size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  };
  bool recording() const { return offscreen_; }
  // Off-screen: makes the surface and its renderer on first need; false when there is none.
  bool EnsureTarget();
  // Drawing can be recorded (a renderer, or an off-screen target still to be made).
  bool HasTarget() const { return renderer_ || (offscreen_ && !offscreenFailed_); }
  SDL_Texture* Lookup(TextureId id) const;
  void Emit(const Command& cmd);
  void Run(const Command& cmd);
  // On the software renderer, axis-aligned picture rectangles in the list are copied whole
  // (its triangle filler spreads a picture over one texel less than its size, showing one
  // column and one row twice); the other triangles go to SDL_RenderGeometry, in list order.
  void RunTriangles(const Command& cmd);
  // Appends `indices` (relative to `first`) to `out`; on the software rasteriser, textured
  // triangles too large for its integer arithmetic (except rectangles, copied whole) are cut
  // into pieces appended to `verts`.
  void AppendTriangles(std::vector<SDL_Vertex>& verts, size_t first, std::span<const int> indices,
                       TextureId texture, std::vector<int>& out);
  // Quarters triangle (a, b, c) `splits` times, skipping pieces wholly off the target.
  void Split(std::vector<SDL_Vertex>& verts, size_t first, int a, int b, int c, int splits, std::vector<int>& out);
  // Fills the recorded frame into the surface (once per recorded frame).
  void Replay();

  std::unordered_map<TextureId, Texture> textures_;
  std::unordered_map<PixelKey, SharedTexture, PixelKeyHash> shared_;
  std::vector<Command> commands_;
  // The recorded frame's triangles; on a window's renderer, the current call's only.
  std::vector<SDL_Vertex> frameVertices_;
  std::vector<int> frameIndices_;
  std::vector<SDL_Texture*> retired_;  // destroyed while the recorded frame may still use them
  bool replayed_ = false;
  TextureId nextTexture_ = 1;
};

}  // namespace hr

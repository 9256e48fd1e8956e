#pragma once
#include <memory>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Math.h"

namespace hr {

class Canvas;
class FontCache;
class PointerRouter;

// The UI's engine service: the live canvases, the pointer router (fed from PointerInput each
// frame), the font cache and the screen size screens are laid out for.
class UiSystem : public EngineModule {
 public:
  UiSystem();
  ~UiSystem() override;
  // The current engine's instance.
  static UiSystem& Get();
  // Size screens are laid out for, pixels: the drawing surface's, unless overridden.
  static Vector2 ScreenSize();

  void PollInput() override;
  void OnTransformSet(GameObject& o) override;
  // Fingers on the screen are lost when the app goes to the background: held controls let go.
  void OnApplicationPause(bool paused) override;
  int Order() const override { return -50; }  // after the window has queued the frame's samples

  // Lays screens out for another window size (headless runs and tests); 0 x 0 ends it.
  void OverrideScreenSize(int width, int height);

  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);
  // Live canvases, topmost first (higher sort order; equal orders: the later one).
  std::vector<Canvas*> CanvasesTopFirst() const;

  PointerRouter& router() { return *router_; }
  FontCache& fonts() { return *fonts_; }

 private:
  std::vector<Canvas*> canvases_;  // in the order they went live
  std::unique_ptr<PointerRouter> router_;
  std::unique_ptr<FontCache> fonts_;
  int overrideWidth_ = 0, overrideHeight_ = 0;
};

}  // namespace hr

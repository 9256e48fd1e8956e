#pragma once
#include <string>

#include "platform/render/Graphics.h"
#include "platform/ui/Graphic.h"

namespace hr {

// Where a label's lines sit in its rect.
enum class TextAnchor : int32_t {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// A text label: UTF-8 text in DejaVu Sans, drawn in `color`. Sizes are canvas units. The
// glyphs are rendered into a texture only when the text, the size used or the wrap width
// changes; colour and alpha changes only tint it.
class Text : public Graphic {
  HR_COMPONENT(Text)

 public:
  std::string text;
  int32_t fontSize = 24;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrapping = true;       // break lines to the rect's width
  bool autoShrink = false;    // step the size down (to minFontSize) until the text fits
  int32_t minFontSize = 10;
  float lineSpacing = 1;      // times the font's line height

  Text();
  ~Text() override;
  void Draw(UiDrawContext& ctx) override;
  // For layout bindings: a control that changes a caption.
  void SetText(std::string s) { text = std::move(s); }

  // Size the text needs at fontSize, canvas units; wrapped to `maxWidth` when above 0.
  Vector2 PreferredSize(float maxWidth = 0);
  // Size it is drawn at: fontSize, or with autoShrink the largest size from minFontSize up
  // that fits the rect.
  int32_t FittedFontSize();
  // Whether the text, at the size it is drawn with, fits inside the label's rect.
  bool Fits();
  // How often the glyphs were rendered into a texture.
  int renderCount() const { return renderCount_; }

 private:
  Vector2 Measure(int32_t size, float wrapWidth);
  int32_t ShrinkToFit(const Rect& r);
  void ReleaseTexture();

  // What a render depends on besides the text (kept apart so checking costs no copy).
  struct Key {
    int pixelSize = 0, wrapPixels = 0, align = 0;
    float lineSpacing = 0;
    bool operator==(const Key&) const = default;
  };
  struct FitKey {
    int32_t fontSize = 0, minFontSize = 0;
    float width = 0, height = 0, lineSpacing = 0;
    bool wrapping = false;
    bool operator==(const FitKey&) const = default;
  };
  FitKey fitKey_;
  std::string fitText_;
  int32_t fitSize_ = -1;  // FittedFontSize for fitKey_
  Key rendered_;
  std::string renderedText_;
  bool hasRender_ = false;
  TextureId texture_ = 0;
  uint64_t textureOwner_ = 0;
  Vector2 texturePixels_;
  int renderCount_ = 0;
};

}  // namespace hr

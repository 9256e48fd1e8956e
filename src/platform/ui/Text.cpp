#include "platform/ui/Text.h"

#include <cmath>

#include "platform/ui/FontCache.h"
#include "platform/ui/UiBatcher.h"
#include "platform/ui/UiSystem.h"

namespace hr {

HR_REGISTER_COMPONENT(Text, Graphic) {
  t.Field("text", &Text::text);
  t.Field("fontSize", &Text::fontSize);
  t.Field("alignment", &Text::alignment);
  t.Field("wrapping", &Text::wrapping);
  t.Field("autoShrink", &Text::autoShrink);
  t.Field("minFontSize", &Text::minFontSize);
  t.Field("lineSpacing", &Text::lineSpacing);
  t.Op("SetText", &Text::SetText);
}

namespace {
// Measurements in canvas units are taken at one pixel per unit; half a unit of slack absorbs
// rounding of glyph advances.
constexpr float kFitSlack = 0.5f;
}  // namespace

// Labels rarely take touches themselves; the control under them does.
Text::Text() { raycastTarget = false; }

Text::~Text() { ReleaseTexture(); }

void Text::ReleaseTexture() {
  if (texture_)
    if (Graphics* g = Graphics::Current(); g && g->instanceId() == textureOwner_) g->DestroyTexture(texture_);
  texture_ = 0;
  hasRender_ = false;
}

Vector2 Text::Measure(int32_t size, float wrapWidth) {
  FontCache& fonts = UiSystem::Get().fonts();
  int wrap = wrapWidth > 0 ? std::max(1, static_cast<int>(std::floor(wrapWidth + kFitSlack))) : 0;
  TextLines l = fonts.Layout(size, text, wrap, lineSpacing);
  return {static_cast<float>(l.width), static_cast<float>(l.height)};
}

Vector2 Text::PreferredSize(float maxWidth) { return Measure(fontSize, maxWidth); }

int32_t Text::FittedFontSize() {
  if (!autoShrink) return fontSize;
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return fontSize;
  Rect r = rt->rect();
  // Measuring takes a few layouts of the text: keep the answer while nothing it needs changes.
  FitKey key{fontSize, minFontSize, r.width, r.height, lineSpacing, wrapping};
  if (fitSize_ >= 0 && key == fitKey_ && text == fitText_) return fitSize_;
  fitKey_ = key;
  fitText_ = text;
  fitSize_ = ShrinkToFit(r);
  return fitSize_;
}

int32_t Text::ShrinkToFit(const Rect& r) {
  auto fits = [&](int32_t s) {
    Vector2 m = Measure(s, wrapping ? r.width : 0);
    return m.x <= r.width + kFitSlack && m.y <= r.height + kFitSlack;
  };
  int32_t lo = std::max<int32_t>(1, std::min(minFontSize, fontSize)), hi = fontSize;
  if (fits(hi)) return hi;
  // Largest size that fits, by halving (text size grows with the font size).
  while (lo < hi) {
    int32_t mid = (lo + hi + 1) / 2;
    if (fits(mid)) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

bool Text::Fits() {
  // Without the font nothing can be measured: never report that as fitting.
  if (!text.empty() && !UiSystem::Get().fonts().Available()) return false;
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return true;
  Rect r = rt->rect();
  Vector2 m = Measure(FittedFontSize(), wrapping ? r.width : 0);
  return m.x <= r.width + kFitSlack && m.y <= r.height + kFitSlack;
}

void Text::Draw(UiDrawContext& ctx) {
  if (text.empty()) return;
  Graphics* g = Graphics::Current();
  if (!g) return;
  const float k = ctx.canvasScale > 0 ? ctx.canvasScale : 1;
  const Rect& r = ctx.frame.rect;
  const int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  Key key{std::max(1, static_cast<int>(std::lround(FittedFontSize() * k))),
          wrapping ? std::max(1, static_cast<int>(std::floor(r.width * k + kFitSlack))) : 0, col, lineSpacing};
  if (texture_ && textureOwner_ != g->instanceId()) texture_ = 0;  // made by an earlier engine
  if (!hasRender_ || !(key == rendered_) || text != renderedText_ || !texture_) {
    FontCache& fonts = UiSystem::Get().fonts();
    TextRaster raster = fonts.Render(key.pixelSize, fonts.Layout(key.pixelSize, text, key.wrapPixels, lineSpacing), col);
    ++renderCount_;
    rendered_ = key;
    renderedText_ = text;
    hasRender_ = true;
    Vector2 px{static_cast<float>(raster.width), static_cast<float>(raster.height)};
    if (raster.width == 0) {
      ReleaseTexture();
      hasRender_ = true;
    } else if (texture_ && px == texturePixels_) {
      g->UpdateTexture(texture_, raster.rgba.data());
    } else {
      if (texture_) g->DestroyTexture(texture_);
      texture_ = g->CreateTexture(raster.width, raster.height, raster.rgba.data());
      textureOwner_ = g->instanceId();
    }
    texturePixels_ = px;
  }
  if (!texture_) return;
  Color32 c = ToColor32(color, ctx.alpha);
  if (c.a == 0) return;
  Vector2 size = texturePixels_ / k;
  float x = col == 0 ? r.x : col == 1 ? r.center().x - size.x * 0.5f : r.x + r.width - size.x;
  float y = row == 0 ? r.y + r.height - size.y : row == 1 ? r.center().y - size.y * 0.5f : r.y;
  Affine2 m = ctx.frame.matrix;
  if (m.b == 0 && m.c == 0) {
    // Unrotated: put texels on whole pixels so the glyphs stay sharp.
    Vector2 p = m.Apply({x, y});
    m.tx += std::round(p.x) - p.x;
    m.ty += std::round(p.y) - p.y;
  }
  ctx.batch.Quad(texture_, m, Rect(x, y, size.x, size.y), Rect(0, 0, 1, 1), c);
}

}  // namespace hr

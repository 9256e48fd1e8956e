#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace hr {

// Lines of a text broken for a width, in pixels of one font size.
struct TextLines {
  std::vector<std::string> lines;
  std::vector<int> widths;
  int width = 0;        // widest line
  int height = 0;       // first line's top to the last line's bottom
  int lineAdvance = 0;  // baseline to baseline
};

// White glyphs with coverage in alpha, rows top first, bytes R, G, B, A.
struct TextRaster {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// DejaVu Sans from the engine's font folder, opened once per pixel size for the engine's life.
class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font at a pixel size (clamped to 1..512); none when the font cannot be opened (logged once).
  TTF_Font* Get(int pixelSize);
  std::string FontPath() const;
  // Whether the font file could be opened (false once an open failed).
  bool Available() { return Get(16) != nullptr; }
  bool HasGlyph(uint32_t codepoint);

  // Width of a single line, pixels.
  int Measure(int pixelSize, std::string_view utf8);
  // Breaks at spaces (and inside words wider than the limit) to fit `wrapWidth` pixels;
  // `wrapWidth` 0 or less keeps each paragraph on one line. "\n" always breaks.
  TextLines Layout(int pixelSize, std::string_view utf8, int wrapWidth, float lineSpacing);
  // Draws laid-out lines; `align` 0 left, 1 centre, 2 right inside the widest line. Sides are
  // capped at 4096 pixels.
  TextRaster Render(int pixelSize, const TextLines& lines, int align);

 private:
  void BreakParagraph(int pixelSize, std::string_view para, int wrapWidth, TextLines& out);
  std::map<int, TTF_Font*> fonts_;
  bool ttfReady_ = false;
  bool failed_ = false;
};

}  // namespace hr

/*
 * Opens one font file at the pixel sizes asked for, breaks text into lines that fit a width, and
 * paints those lines into a bitmap. Layout splits text at newlines and passes each paragraph to
 * BreakParagraph; its result then goes to Render, which should get the same size. All of them take
 * their font from Get, which keeps opened fonts until destruction, so without a font they return
 * zero or empty results.
 */
#include "platform/ui/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hr {
namespace {

constexpr const char* kFontFile = "DejaVuSans.ttf";
// Largest label texture side, pixels: what every GPU takes; a longer label is cut off there.
constexpr int kMaxTextureSide = 4096;

// Byte length of the UTF-8 sequence starting with `c` (1 for stray bytes).
size_t Utf8Length(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

}  // namespace

// TTF_Init and TTF_Quit are counted, so each engine's cache holds one reference.
FontCache::FontCache() { ttfReady_ = TTF_Init() == 0; }

FontCache::~FontCache() {
  // Fonts must be closed before TTF_Quit, which may shut the library down.
  for (auto& [size, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfReady_) TTF_Quit();
}

std::string FontCache::FontPath() const {
  const std::string& dir = Engine::Get().config().fontDir;
  return dir.empty() ? kFontFile : dir + "/" + kFontFile;
}

TTF_Font* FontCache::Get(int pixelSize) {
  // Clamping before the lookup lets sizes 600 and 512 share one entry.
  pixelSize = std::clamp(pixelSize, 1, 512);
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  // After one failed open no new size is tried, which keeps the log to one message; sizes already
  // open are still found above.
  if (!ttfReady_ || failed_) return nullptr;
  TTF_Font* f = TTF_OpenFont(FontPath().c_str(), pixelSize);
  if (!f) {
    failed_ = true;
    Log::Error("Text: cannot open font " + FontPath() + ": " + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  fonts_[pixelSize] = f;
  return f;
}

bool FontCache::HasGlyph(uint32_t codepoint) {
  TTF_Font* f = Get(16);
  return f && TTF_GlyphIsProvided32(f, codepoint) != 0;
}

int FontCache::Measure(int pixelSize, std::string_view utf8) {
  TTF_Font* f = Get(pixelSize);
  if (!f || utf8.empty()) return 0;
  // A string_view need not end in a zero, which SDL_ttf expects.
  std::string s(utf8);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

void FontCache::BreakParagraph(int size, std::string_view para, int wrapWidth, TextLines& out) {
  auto push = [&](std::string_view line) {
    out.lines.emplace_back(line);
    out.widths.push_back(Measure(size, line));
  };
  // An empty paragraph measures 0 and is pushed here, so blank lines are kept.
  if (wrapWidth <= 0 || Measure(size, para) <= wrapWidth) {
    push(para);
    return;
  }
  std::string_view rest = para;
  while (!rest.empty()) {
    // Longest prefix ending at a space that fits.
    size_t best = 0;
    // Candidates are the spaces and the end of the text. At 10 pixels per character and a limit of
    // 50, "aa bb cc" gives "aa bb" and then "cc".
    for (size_t i = 0; i <= rest.size(); ++i) {
      if (i < rest.size() && rest[i] != ' ') continue;
      if (i > 0 && Measure(size, rest.substr(0, i)) > wrapWidth) break;
      best = i;
      if (i == rest.size()) break;
    }
    if (best == 0) {
      // One word wider than the line: cut it between characters, at least one per line.
      size_t cut = Utf8Length(static_cast<unsigned char>(rest[0]));
      while (cut < rest.size()) {
        size_t next = cut + Utf8Length(static_cast<unsigned char>(rest[cut]));
        // With a limit of 30, "abcdef" is cut into "abc" and "def". Stepping by whole sequences
        // keeps a multi-byte character in one piece.
        if (rest[cut] == ' ' || Measure(size, rest.substr(0, next)) > wrapWidth) break;
        cut = next;
      }
      // A sequence cut short at the end of the text claims more bytes than remain.
      best = std::min(cut, rest.size());
    }
    push(rest.substr(0, best));
    // `best` is at least 1 here, so the loop always advances. Spaces at the break are dropped, so
    // the next line does not start indented.
    rest = rest.substr(best);
    while (!rest.empty() && rest[0] == ' ') rest = rest.substr(1);
  }
}

TextLines FontCache::Layout(int size, std::string_view text, int wrapWidth, float lineSpacing) {
  TextLines out;
  TTF_Font* f = Get(size);
  if (!f) return out;
  size_t start = 0;
  // The <= admits an empty last paragraph: "a\n" gives two lines, and empty text gives one.
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    BreakParagraph(size, para, wrapWidth, out);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  out.width = out.widths.empty() ? 0 : *std::max_element(out.widths.begin(), out.widths.end());
  out.lineAdvance = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(f) * lineSpacing)));
  int n = static_cast<int>(out.lines.size());
  // The last line counts with its full font height: three lines with an advance of 20 and a height
  // of 19 make 59.
  out.height = n == 0 ? 0 : out.lineAdvance * (n - 1) + TTF_FontHeight(f);
  return out;
}

TextRaster FontCache::Render(int size, const TextLines& lines, int align) {
  TextRaster r;
  TTF_Font* f = Get(size);
  if (!f || lines.width <= 0 || lines.height <= 0) return r;
  r.width = std::min(lines.width, kMaxTextureSide);
  r.height = std::min(lines.height, kMaxTextureSide);
  r.rgba.assign(static_cast<size_t>(r.width) * r.height * 4, 0);
  // Transparent pixels are white too, so texture filtering at glyph edges does not mix in black.
  for (size_t i = 0; i < r.rgba.size(); i += 4) r.rgba[i] = r.rgba[i + 1] = r.rgba[i + 2] = 255;
  for (size_t li = 0; li < lines.lines.size(); ++li) {
    // An empty line draws nothing but keeps its row, since y0 comes from the line index.
    if (lines.lines[li].empty()) continue;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, lines.lines[li].c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) continue;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
    SDL_FreeSurface(s);
    if (!c) continue;
    // With a widest line of 100, a line of 60 starts at 20 when centred and at 40 when
    // right-aligned. The uncapped width is used, so the excess of a long label falls off the
    // bitmap.
    int x0 = align == 0 ? 0 : align == 1 ? (lines.width - c->w) / 2 : lines.width - c->w;
    int y0 = static_cast<int>(li) * lines.lineAdvance;
    SDL_LockSurface(c);
    for (int y = 0; y < c->h; ++y) {
      int ty = y0 + y;
      if (ty < 0 || ty >= r.height) continue;
      // Rows are stepped by pitch, which may be larger than four bytes per pixel times the width.
      const uint8_t* row = static_cast<const uint8_t*>(c->pixels) + static_cast<size_t>(y) * c->pitch;
      for (int x = 0; x < c->w; ++x) {
        int tx = x0 + x;
        if (tx < 0 || tx >= r.width) continue;
        uint8_t& a = r.rgba[(static_cast<size_t>(ty) * r.width + tx) * 4 + 3];
        // Tight spacing can make lines overlap; taking the larger coverage keeps a later line's
        // empty pixels from erasing an earlier one.
        a = std::max(a, row[x * 4 + 3]);
      }
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
  }
  return r;
}

}  // namespace hr

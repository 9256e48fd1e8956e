/*
 * Turns the JSON text of a picture into a Sprite whose pixels are supplied later by a callback.
 * Parse validates the text and builds a VectorPicture, sending each layer through ParseLayer, or
 * through ExpandScatter when one entry stands for many small shapes. Load first looks for a raster
 * stored under a key computed from the text and passes it to FromBake; without one it parses at
 * once. Bake runs the same parsing and sizing ahead of time and writes the result under that key,
 * so both sides must agree on the key and on what BakedPicture holds.
 */
#include "platform/render/SpriteFile.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/PictureCache.h"
#include "platform/scene/JsonReader.h"
#include "platform/scene/Resources.h"

namespace hr {
namespace {
using json = nlohmann::json;

// The constructor of the global below runs during static initialisation. The loader asks Engine
// for its config only when a sprite is loaded, so registering does not depend on the engine being
// set up.
struct RegisterSprite {
  RegisterSprite() {
    Resources::RegisterKind(Sprite::kAssetKind, {"sprites", ".json", [](const std::string&, const std::string& text, const std::string& file) {
                                                   return std::unique_ptr<Asset>(
                                                       SpriteFile::Load(text, file, Engine::Get().config().pictureDir));
                                                 }});
  }
} registerSprite;

// Errors name the file and, inside a layer, the layer's index and type; the readers below add
// the key ("sprites/a.json: layer 2 (rect): fill: expected a colour …").
struct Ctx {
  std::string where;
  // Does not return, so the parsers can treat the checked condition as true on the lines after a
  // call.
  [[noreturn]] void Fail(const std::string& what) const { JsonReader(where).Fail("", what); }
};

float Number(const Ctx& c, const json& j, const char* key) { return JsonReader(c.where).Number(j, key); }

Vector2 Vec(const Ctx& c, const json& j, const char* key) { return JsonReader(c.where).Point(j, key); }

Color ParseColor(const Ctx& c, const json& j, const char* key) { return JsonReader(c.where).Colour(j, key); }

// Reads a flat colour or a gradient. Anything that is not an object goes to the colour reader,
// which also reports values that are no colour.
Paint ParsePaint(const Ctx& c, const json& j, const char* key) {
  Paint p;
  if (!j.is_object()) {
    p.color = ParseColor(c, j, key);
    return p;
  }
  // Exactly one of the two keys may be present: linear == radial catches both and neither, and the
  // size test catches an extra key beside a valid one. This also guarantees that the const lookup
  // below finds its key, which nlohmann::json requires.
  const bool linear = j.contains("linear"), radial = j.contains("radial");
  if (j.size() != 1 || linear == radial) c.Fail(std::string("\"") + key + "\" gradient must be {\"linear\": …} or {\"radial\": …}");
  const json& g = linear ? j["linear"] : j["radial"];
  if (!g.is_object()) c.Fail(std::string("\"") + key + "\" gradient must be an object");
  for (auto& [k, v] : g.items()) {
    if (linear && k == "from") p.from = Vec(c, v, "from");
    else if (linear && k == "to") p.to = Vec(c, v, "to");
    else if (radial && k == "center") p.from = Vec(c, v, "center");
    else if (radial && k == "radius") p.radius = Number(c, v, "radius");
    else if (k == "stops") {
      if (!v.is_array() || v.size() < 2) c.Fail("gradient \"stops\" must list at least two [offset, colour]");
      for (const json& s : v) {
        if (!s.is_array() || s.size() != 2 || !s[0].is_number()) c.Fail("a gradient stop must be [offset, colour]");
        // Offsets are clamped before the order is checked, so 1.2 followed by 1.1 becomes 1 and 1
        // and passes. Equal offsets are accepted; only a falling offset is refused.
        p.stops.emplace_back(Clamp(s[0].get<float>(), 0, 1), ParseColor(c, s[1], "stops"));
      }
    } else {
      c.Fail("unknown gradient key \"" + k + "\"");
    }
  }
  if (p.stops.empty()) c.Fail("gradient needs \"stops\"");
  if (!std::is_sorted(p.stops.begin(), p.stops.end(), [](auto& a, auto& b) { return a.first < b.first; }))
    c.Fail("gradient stops must be in ascending offset order");
  p.kind = linear ? Paint::Kind::Linear : Paint::Kind::Radial;
  return p;
}

std::vector<Vector2> Points(const Ctx& c, const json& j, size_t minCount) {
  JsonReader r(c.where);
  std::vector<Vector2> pts;
  for (const json& p : r.List(j, "points", minCount, "[x, y]")) pts.push_back(r.Point(p, "points"));
  return pts;
}

// Small deterministic generator for scattered details (the same picture on every machine).
struct Scatter {
  uint32_t state;
  // The multiplication wraps modulo 2^32, which is well defined for uint32_t. The top 24 bits
  // divided by 2^24 fit a float exactly, so the result runs from 0 up to 16777215/16777216 and
  // never reaches 1.
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
  // Takes one draw even when both ends are equal, so widening a fixed 5 to [4, 6] leaves the other
  // random values of the layer as they were.
  float Range(Vector2 r) { return Lerp(r.x, r.y, Next()); }
};

// A lone number means a fixed value, stored as a range with equal ends: 5 becomes {5, 5}.
// Otherwise a pair is read as low and high, and their order is not checked.
Vector2 RangeOf(const Ctx& c, const json& j, const char* key) {
  if (j.is_number()) return {j.get<float>(), j.get<float>()};
  return Vec(c, j, key);
}

// Expands a "scatter" layer into its many small layers.
void ExpandScatter(const Ctx& c, const json& j, Vector2 canvas, std::vector<PictureLayer>& out) {
  // These values stand for keys the layer leaves out: the area is the whole canvas, while size,
  // aspect and opacity are fixed at 1. The count starts at 0, so a layer without "count" adds
  // nothing, though it must still name a fill.
  std::string shape = "circle";
  int count = 0;
  uint32_t seed = 1;
  Vector2 areaMin, areaMax = canvas, size{1, 1}, aspect{1, 1}, opacity{1, 1};
  std::vector<Paint> fills;
  bool hasOutline = false;
  Paint outline;
  float outlineWidth = 1;
  for (auto& [k, v] : j.items()) {
    if (k == "type") continue;
    if (k == "outline") {
      outline = ParsePaint(c, v, "outline");
      hasOutline = true;
      continue;
    }
    if (k == "outlineWidth") {
      outlineWidth = Number(c, v, "outlineWidth");
      if (outlineWidth < 0) c.Fail("\"outlineWidth\" must not be negative");
      continue;
    }
    if (k == "shape") {
      if (!v.is_string()) c.Fail("\"shape\" must be circle, ellipse or rect");
      shape = v.get<std::string>();
    } else if (k == "count") {
      if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 10000) c.Fail("\"count\" must be 0..10000");
      count = v.get<int>();
    } else if (k == "seed") {
      if (!v.is_number_integer()) c.Fail("\"seed\" must be an integer");
      seed = v.get<uint32_t>();
    } else if (k == "area") {
      if (!v.is_array() || v.size() != 4) c.Fail("\"area\" must be [x, y, width, height]");
      areaMin = {Number(c, v[0], "area"), Number(c, v[1], "area")};
      areaMax = areaMin + Vector2(Number(c, v[2], "area"), Number(c, v[3], "area"));
    } else if (k == "size") {
      size = RangeOf(c, v, "size");
    } else if (k == "aspect") {
      aspect = RangeOf(c, v, "aspect");
    } else if (k == "opacity") {
      opacity = RangeOf(c, v, "opacity");
    } else if (k == "fill") {
      // "fill" and "fills" add to the same list, so a layer giving both picks from all of them.
      fills.push_back(ParsePaint(c, v, "fill"));
    } else if (k == "fills") {
      if (!v.is_array() || v.empty()) c.Fail("\"fills\" must list colours");
      for (const json& f : v) fills.push_back(ParsePaint(c, f, "fills"));
    } else {
      c.Fail("unknown key \"" + k + "\"");
    }
  }
  if (shape != "circle" && shape != "ellipse" && shape != "rect") c.Fail("\"shape\" must be circle, ellipse or rect");
  if (fills.empty()) c.Fail("needs \"fill\" or \"fills\"");
  // Multiplying by an odd number modulo 2^32 maps different seeds to different states, and the
  // step spreads neighbouring seeds apart. Seed 0 still gives a usable start, 12345.
  Scatter rng{seed * 2654435761u + 12345u};
  for (int i = 0; i < count; ++i) {
    PictureLayer l;
    // Each item takes six draws in a fixed order: x, y, size, aspect, fill, opacity. Braces
    // evaluate left to right, so x comes before y on every compiler. Adding, skipping or
    // reordering a draw changes the look of existing scatter layers.
    Vector2 at{rng.Range({areaMin.x, areaMax.x}), rng.Range({areaMin.y, areaMax.y})};
    float s = rng.Range(size), a = rng.Range(aspect);
    if (shape == "rect") {
      l.shape.kind = Shape::Kind::Rect;
      // For a rect the size is the full width, for the round shapes below it is a radius. Size 4
      // with aspect 0.5 gives a rect 4 by 2 but an ellipse 8 by 4 across.
      l.shape.min = at - Vector2(s, s * a) * 0.5f;
      l.shape.max = at + Vector2(s, s * a) * 0.5f;
    } else {
      l.shape.kind = Shape::Kind::Ellipse;
      l.shape.center = at;
      // A circle ignores the aspect, though its draw was already taken above, so switching between
      // circle and ellipse keeps positions, fills and opacities.
      l.shape.radii = shape == "circle" ? Vector2(s, s) : Vector2(s, s * a);
    }
    // With three fills a draw of 0.7 gives 2.1 and picks index 2. The modulo keeps the index in
    // range whatever the rounding does.
    l.fill = fills[static_cast<size_t>(rng.Next() * static_cast<float>(fills.size())) % fills.size()];
    l.opacity = Clamp(rng.Range(opacity), 0, 1);
    l.hasOutline = hasOutline && outlineWidth > 0;
    l.outline = outline;
    l.outlineWidth = outlineWidth;
    out.push_back(std::move(l));
  }
}

// Parses one layer that is not a scatter. The caller must have checked that "type" exists and is a
// string. Keys are accepted per type, so "radius" rounds a rect's corners, sizes a circle and is
// an unknown key on an ellipse.
PictureLayer ParseLayer(const Ctx& c, const json& j) {
  PictureLayer l;
  const std::string type = j["type"].get<std::string>();
  bool hasShape = false;
  Shape& s = l.shape;
  if (type == "rect") s.kind = Shape::Kind::Rect;
  else if (type == "circle" || type == "ellipse") s.kind = Shape::Kind::Ellipse;
  else if (type == "polygon") s.kind = Shape::Kind::Polygon;
  else if (type == "polyline") s.kind = Shape::Kind::Polyline;
  else c.Fail("unknown type \"" + type + "\" (rect, circle, ellipse, polygon, polyline, scatter)");
  // Cleared so that the last check can tell whether the file named a paint.
  l.hasFill = false;
  for (auto& [k, v] : j.items()) {
    if (k == "type") continue;
    if (k == "rect" && type == "rect") {
      if (!v.is_array() || v.size() != 4) c.Fail("\"rect\" must be [x, y, width, height]");
      s.min = {Number(c, v[0], "rect"), Number(c, v[1], "rect")};
      s.max = s.min + Vector2(Number(c, v[2], "rect"), Number(c, v[3], "rect"));
      if (s.max.x < s.min.x || s.max.y < s.min.y) c.Fail("\"rect\" width and height must not be negative");
      hasShape = true;
    } else if (k == "radius" && type == "rect") {
      // A negative corner radius is raised to 0, while a negative circle radius below is an error.
      s.cornerRadius = std::max(0.0f, Number(c, v, "radius"));
    } else if (k == "center" && (type == "circle" || type == "ellipse")) {
      s.center = Vec(c, v, "center");
    } else if (k == "radius" && type == "circle") {
      float r = Number(c, v, "radius");
      if (r < 0) c.Fail("\"radius\" must not be negative");
      s.radii = {r, r};
      hasShape = true;
    } else if (k == "radii" && type == "ellipse") {
      s.radii = Vec(c, v, "radii");
      if (s.radii.x < 0 || s.radii.y < 0) c.Fail("\"radii\" must not be negative");
      hasShape = true;
    } else if (k == "points" && (type == "polygon" || type == "polyline")) {
      s.points = Points(c, v, type == "polygon" ? 3 : 2);
      hasShape = true;
    } else if (k == "width" && type == "polyline") {
      s.width = Number(c, v, "width");
      if (s.width <= 0) c.Fail("\"width\" must be positive");
    } else if (k == "closed" && type == "polyline") {
      if (!v.is_boolean()) c.Fail("\"closed\" must be true or false");
      s.closed = v.get<bool>();
    } else if (k == "fill" && type != "polyline") {
      l.fill = ParsePaint(c, v, "fill");
      l.hasFill = true;
    } else if (k == "stroke" && type == "polyline") {
      // The line's paint is stored in `fill`; a polyline has no separate field for it, and "fill"
      // itself is refused for this type.
      l.fill = ParsePaint(c, v, "stroke");
      l.hasFill = true;
    } else if (k == "outline") {
      l.outline = ParsePaint(c, v, "outline");
      l.hasOutline = true;
    } else if (k == "outlineWidth") {
      l.outlineWidth = Number(c, v, "outlineWidth");
      if (l.outlineWidth < 0) c.Fail("\"outlineWidth\" must not be negative");
    } else if (k == "opacity") {
      l.opacity = Number(c, v, "opacity");
      if (l.opacity < 0 || l.opacity > 1) c.Fail("\"opacity\" must be 0..1");
    } else {
      c.Fail("unknown key \"" + k + "\"");
    }
  }
  if (!hasShape) {
    const char* need = type == "rect" ? "\"rect\"" : type == "circle" ? "\"radius\"" : type == "ellipse" ? "\"radii\"" : "\"points\"";
    c.Fail(std::string("missing ") + need);
  }
  // An outline whose width is still 0 here gets width 1. In a scatter layer a width of 0 turns the
  // outline off instead.
  if (l.hasOutline && l.outlineWidth <= 0) l.outlineWidth = 1;
  if (!l.hasFill && !l.hasOutline) c.Fail(type == "polyline" ? "missing \"stroke\"" : "needs \"fill\" or \"outline\"");
  return l;
}

}  // namespace

// Throws on the first fault. `sprite` and `density` may be null and are written only after the
// whole text has passed, so a failed parse leaves them untouched.
VectorPicture SpriteFile::Parse(const std::string& text, const std::string& file, Sprite* sprite, float* density) {
  Ctx c{file};
  json j;
  try {
    j = json::parse(text);
  } catch (const json::parse_error& e) {
    c.Fail(std::string("not valid JSON: ") + e.what());
  }
  if (!j.is_object()) c.Fail("expected an object");
  VectorPicture pic;
  float dens = kDefaultDensity;
  SpriteBorder border;
  float ppu = 100;
  Vector2 pivot{0.5f, 0.5f};
  if (!j.contains("size")) c.Fail("missing \"size\"");
  // Read ahead of the loop because the border check needs it, and nlohmann::json visits keys in
  // sorted order, "border" before "size". Scatter layers also use it as their default area.
  pic.size = Vec(c, j["size"], "size");
  if (!(pic.size.x > 0 && pic.size.y > 0) || pic.size.x > 8192 || pic.size.y > 8192)
    c.Fail("\"size\" must be positive (at most 8192)");
  for (auto& [k, v] : j.items()) {
    if (k == "size" || k == "layers") continue;
    if (k == "pixelsPerUnit") {
      ppu = Number(c, v, "pixelsPerUnit");
      if (!(ppu > 0)) c.Fail("\"pixelsPerUnit\" must be positive");
    } else if (k == "pivot") {
      pivot = Vec(c, v, "pivot");
    } else if (k == "border") {
      if (!v.is_array() || v.size() != 4) c.Fail("\"border\" must be [left, bottom, right, top]");
      border = {Number(c, v[0], "border"), Number(c, v[1], "border"), Number(c, v[2], "border"), Number(c, v[3], "border")};
      // On a 64 by 64 picture, left 40 and right 30 add up to 70 and are refused, as the two would
      // overlap.
      if (border.left < 0 || border.bottom < 0 || border.right < 0 || border.top < 0 ||
          border.left + border.right > pic.size.x || border.bottom + border.top > pic.size.y)
        c.Fail("\"border\" must be non-negative and fit inside \"size\"");
    } else if (k == "tile") {
      if (!v.is_boolean()) c.Fail("\"tile\" must be true or false");
      pic.wrap = v.get<bool>();
    } else if (k == "density") {
      dens = Number(c, v, "density");
      if (!(dens > 0) || dens > 16) c.Fail("\"density\" must be above 0 and at most 16");
    } else {
      c.Fail("unknown key \"" + k + "\"");
    }
  }
  if (!j.contains("layers") || !j["layers"].is_array()) c.Fail("missing \"layers\" (a list)");
  const json& layers = j["layers"];
  for (size_t i = 0; i < layers.size(); ++i) {
    const json& lj = layers[i];
    // The index counts entries in the file, not in pic.layers, where one scatter entry may have
    // added thousands. The type joins the message only once it is known to be a string.
    Ctx lc{file + ": layer " + std::to_string(i)};
    if (!lj.is_object() || !lj.contains("type") || !lj["type"].is_string()) lc.Fail("needs a \"type\"");
    lc.where += " (" + lj["type"].get<std::string>() + ")";
    if (lj["type"] == "scatter") ExpandScatter(lc, lj, pic.size, pic.layers);
    else pic.layers.push_back(ParseLayer(lc, lj));
  }
  if (sprite) {
    sprite->border = border;
    sprite->pixelsPerUnit = ppu;
    sprite->pivot = pivot;
  }
  if (density) *density = dens;
  return pic;
}

// A 1500 by 100 picture at density 2 would be 3000 wide, so the cap lowers the scale to 2048/1500
// and gives 2048 by 137. Both sides use one scale, which keeps the proportions up to rounding.
void SpriteFile::RasterSize(const VectorPicture& pic, float density, int& width, int& height) {
  // Denser than the canvas so pictures stay crisp when drawn large, within the raster cap.
  float scale = std::min(density, static_cast<float>(kMaxRaster) / std::max(pic.size.x, pic.size.y));
  width = std::max(1, static_cast<int>(std::lround(pic.size.x * scale)));
  // Thin pictures need the floor of 1: 5000 by 1 scales by 0.4096, and its height would round to
  // 0.
  height = std::max(1, static_cast<int>(std::lround(pic.size.y * scale)));
}

void SpriteFile::Check(const std::string& text, const std::string& file) { Parse(text, file); }

// The settings go into the header next to the raster because FromBake builds its sprite from the
// header without parsing. A setting added to Parse has to be carried through here and there too.
bool SpriteFile::Bake(const std::string& text, const std::string& file, const std::string& bakedDir,
                      PictureCache::Form form) {
  Sprite settings;
  BakedPicture info;
  float density = kDefaultDensity;
  VectorPicture pic = Parse(text, file, &settings, &density);
  RasterSize(pic, density, info.width, info.height);
  info.canvas = pic.size;
  info.pixelsPerUnit = settings.pixelsPerUnit;
  info.pivot = settings.pivot;
  info.border = settings.border;
  return PictureCache::Write(bakedDir, PictureCache::Key(text), info, RasterizePicture(pic, info.width, info.height),
                             form);
}

std::unique_ptr<Sprite> SpriteFile::FromBake(const BakedPicture& info, const std::string& key, const std::string& text,
                                             const std::string& file, const std::string& bakedDir) {
  // The bake vouches for the file (bake_pictures parses every picture and fails the build on a
  // broken one), so the text is kept only for when the baked raster has gone by first use.
  auto source = [info, key, bakedDir, file, text = std::make_shared<const std::string>(text)] {
    // Runs after FromBake has returned, so everything it needs is captured by value. If the stored
    // pixels cannot be read, the picture is drawn again at the header's size, which the sprite was
    // already built with.
    if (auto baked = PictureCache::ReadPixels(bakedDir, key, info)) return std::move(*baked);
    try {
      return RasterizePicture(Parse(*text, file), info.width, info.height);
    } catch (const std::exception& e) {
      // The caller of Load is no longer there to catch this, so the fault is logged and an empty
      // pixel buffer returned.
      Log::Error(e.what());
      return std::vector<uint8_t>();
    }
  };
  auto sprite = std::make_unique<Sprite>(info.canvas, info.width, info.height, Sprite::PixelSource(std::move(source)));
  sprite->border = info.border;
  sprite->pixelsPerUnit = info.pixelsPerUnit;
  sprite->pivot = info.pivot;
  return sprite;
}

std::unique_ptr<Sprite> SpriteFile::Load(const std::string& text, const std::string& file,
                                         const std::string& bakedDir) {
  if (!bakedDir.empty()) {
    const std::string key = PictureCache::Key(text);
    if (auto info = PictureCache::ReadInfo(bakedDir, key)) return FromBake(*info, key, text, file, bakedDir);
  }
  // Only carries the settings out of Parse; the real sprite can be built once the raster size is
  // known.
  Sprite settings;
  float density = kDefaultDensity;
  VectorPicture pic = Parse(text, file, &settings, &density);
  int w = 0, h = 0;
  RasterSize(pic, density, w, h);
  // Not baked: the file is parsed (and its faults reported) now, its pixels made on first use.
  const Vector2 canvas = pic.size;
  // The shared pointer lets copies of the callback use one parsed picture.
  auto source = [picture = std::make_shared<VectorPicture>(std::move(pic)), w, h] {
    return RasterizePicture(*picture, w, h);
  };
  auto sprite = std::make_unique<Sprite>(canvas, w, h, Sprite::PixelSource(std::move(source)));
  sprite->border = settings.border;
  sprite->pixelsPerUnit = settings.pixelsPerUnit;
  sprite->pivot = settings.pivot;
  return sprite;
}

}  // namespace hr

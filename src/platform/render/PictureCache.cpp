#include "platform/render/PictureCache.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/device/AtomicFile.h"

namespace hr {
namespace {

constexpr char kMagic[4] = {'H', 'R', 'P', 'X'};
// Magic, then little-endian fields: version, width, height (uint32), canvas x and y, pixels per
// unit, pivot x and y, border left, bottom, right, top (float32).
constexpr size_t kFields = 3 + 9;
constexpr size_t kHeader = 4 + 4 * kFields;

// FNV-1a 64 over 8-byte words (then the tail bytes): every picture file is hashed at start-up.
uint64_t Hash(std::string_view text, uint32_t version) {
  uint64_t h = 0xcbf29ce484222325ull ^ version;
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    h = (h ^ word) * 0x100000001b3ull;
    h ^= h >> 29;  // folds the high bits back so every byte reaches the low ones
  }
  for (; i < text.size(); ++i) h = (h ^ static_cast<uint8_t>(text[i])) * 0x100000001b3ull;
  return h ^ (h >> 32);
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutF32(std::vector<uint8_t>& out, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  PutU32(out, v);
}

uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

float GetF32(const uint8_t* p) {
  const uint32_t v = GetU32(p);
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}

std::string PathOf(const std::string& dir, const std::string& key) { return dir + "/" + key + ".rgba"; }

size_t PixelBytes(const BakedPicture& b) {
  return static_cast<size_t>(b.width) * static_cast<size_t>(b.height) * 4;
}

std::vector<uint8_t> HeaderOf(const BakedPicture& b) {
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  PutU32(out, PictureCache::kRasterVersion);
  PutU32(out, static_cast<uint32_t>(b.width));
  PutU32(out, static_cast<uint32_t>(b.height));
  for (float f : {b.canvas.x, b.canvas.y, b.pixelsPerUnit, b.pivot.x, b.pivot.y, b.border.left, b.border.bottom,
                  b.border.right, b.border.top})
    PutF32(out, f);
  return out;
}

// Reads and checks the header; the file must hold exactly the pixels it announces.
std::optional<BakedPicture> ReadHeader(std::FILE* f) {
  uint8_t h[kHeader];
  if (std::fread(h, 1, kHeader, f) != kHeader || std::memcmp(h, kMagic, 4) != 0 ||
      GetU32(h + 4) != PictureCache::kRasterVersion)
    return std::nullopt;
  BakedPicture b;
  const uint32_t w = GetU32(h + 8), ht = GetU32(h + 12);
  if (w == 0 || ht == 0 || w > 1u << 14 || ht > 1u << 14) return std::nullopt;
  b.width = static_cast<int>(w);
  b.height = static_cast<int>(ht);
  float v[9];
  for (int i = 0; i < 9; ++i) {
    v[i] = GetF32(h + 16 + 4 * i);
    if (!std::isfinite(v[i])) return std::nullopt;
  }
  b.canvas = {v[0], v[1]};
  b.pixelsPerUnit = v[2];
  b.pivot = {v[3], v[4]};
  b.border = {v[5], v[6], v[7], v[8]};
  if (!(b.canvas.x > 0 && b.canvas.y > 0 && b.pixelsPerUnit > 0)) return std::nullopt;
  if (std::fseek(f, 0, SEEK_END) != 0 || std::ftell(f) != static_cast<long>(kHeader + PixelBytes(b)))
    return std::nullopt;
  return b;
}

bool SameHeader(const BakedPicture& a, const BakedPicture& b) { return HeaderOf(a) == HeaderOf(b); }

}  // namespace

std::string PictureCache::Key(std::string_view fileText) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Hash(fileText, kRasterVersion)));
  return hex;
}

std::optional<BakedPicture> PictureCache::ReadInfo(const std::string& dir, const std::string& key) {
  if (dir.empty()) return std::nullopt;
  std::FILE* f = std::fopen(PathOf(dir, key).c_str(), "rb");
  if (!f) return std::nullopt;
  std::optional<BakedPicture> info = ReadHeader(f);
  std::fclose(f);
  return info;
}

std::optional<std::vector<uint8_t>> PictureCache::ReadPixels(const std::string& dir, const std::string& key,
                                                             const BakedPicture& info) {
  if (dir.empty()) return std::nullopt;
  std::FILE* f = std::fopen(PathOf(dir, key).c_str(), "rb");
  if (!f) return std::nullopt;
  std::optional<BakedPicture> now = ReadHeader(f);
  // Straight into the pixel buffer: these are megabytes read at start-up.
  std::vector<uint8_t> rgba;
  bool ok = now && SameHeader(*now, info) && std::fseek(f, static_cast<long>(kHeader), SEEK_SET) == 0;
  if (ok) {
    rgba.resize(PixelBytes(info));
    ok = std::fread(rgba.data(), 1, rgba.size(), f) == rgba.size();
  }
  std::fclose(f);
  if (!ok) return std::nullopt;
  return rgba;
}

bool PictureCache::Write(const std::string& dir, const std::string& key, const BakedPicture& info,
                         const std::vector<uint8_t>& rgba) {
  if (info.width <= 0 || info.height <= 0 || rgba.size() != PixelBytes(info)) return false;
  std::vector<uint8_t> out = HeaderOf(info);
  out.reserve(kHeader + rgba.size());
  out.insert(out.end(), rgba.begin(), rgba.end());
  return AtomicFile::Write(PathOf(dir, key), out);
}

}  // namespace hr

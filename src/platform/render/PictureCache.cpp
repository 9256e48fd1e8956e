#include "platform/render/PictureCache.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include <zlib.h>

#include "platform/device/AtomicFile.h"

namespace hr {
namespace {

constexpr char kRawMagic[4] = {'H', 'R', 'P', 'X'};
constexpr char kDeflatedMagic[4] = {'H', 'R', 'P', 'Z'};
// Magic, then little-endian fields: version, width, height (uint32), canvas x and y, pixels per
// unit, pivot x and y, border left, bottom, right, top (float32). Raw pixels follow; a deflated
// raster has its byte count (uint32) and then one zlib stream of the pixels.
constexpr size_t kFields = 3 + 9;
constexpr size_t kHeader = 4 + 4 * kFields;
constexpr size_t kDeflatedHeader = kHeader + 4;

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

// A raster's header as read, and where and how its pixels are stored.
struct Stored {
  BakedPicture info;
  PictureCache::Form form = PictureCache::Form::Raw;
  size_t offset = kHeader, bytes = 0;  // of the pixel data in the file
};

std::vector<uint8_t> HeaderOf(const BakedPicture& b, PictureCache::Form form = PictureCache::Form::Raw) {
  const char* magic = form == PictureCache::Form::Deflated ? kDeflatedMagic : kRawMagic;
  std::vector<uint8_t> out(magic, magic + 4);
  PutU32(out, PictureCache::kRasterVersion);
  PutU32(out, static_cast<uint32_t>(b.width));
  PutU32(out, static_cast<uint32_t>(b.height));
  for (float f : {b.canvas.x, b.canvas.y, b.pixelsPerUnit, b.pivot.x, b.pivot.y, b.border.left, b.border.bottom,
                  b.border.right, b.border.top})
    PutF32(out, f);
  return out;
}

// Reads and checks the header; the file must hold exactly the pixel data it announces.
std::optional<Stored> ReadHeader(std::FILE* f) {
  uint8_t h[kDeflatedHeader];
  if (std::fread(h, 1, kHeader, f) != kHeader || GetU32(h + 4) != PictureCache::kRasterVersion) return std::nullopt;
  Stored s;
  if (std::memcmp(h, kDeflatedMagic, 4) == 0) {
    if (std::fread(h + kHeader, 1, 4, f) != 4) return std::nullopt;
    s.form = PictureCache::Form::Deflated;
    s.offset = kDeflatedHeader;
  } else if (std::memcmp(h, kRawMagic, 4) != 0) {
    return std::nullopt;
  }
  BakedPicture& b = s.info;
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
  s.bytes = s.form == PictureCache::Form::Raw ? PixelBytes(b) : GetU32(h + kHeader);
  if (s.bytes == 0 || (s.form == PictureCache::Form::Deflated && s.bytes > compressBound(PixelBytes(b))))
    return std::nullopt;
  if (std::fseek(f, 0, SEEK_END) != 0 || std::ftell(f) != static_cast<long>(s.offset + s.bytes)) return std::nullopt;
  return s;
}

// The pixels of one whole zlib stream that inflates to exactly `size` bytes and ends with the
// data (its checksum read): a damaged stream gives none, never a part of the picture.
std::optional<std::vector<uint8_t>> Inflate(const std::vector<uint8_t>& packed, size_t size) {
  std::vector<uint8_t> rgba(size);
  uLongf outLen = static_cast<uLongf>(size);
  uLong inLen = static_cast<uLong>(packed.size());
  if (uncompress2(rgba.data(), &outLen, packed.data(), &inLen) != Z_OK || outLen != size || inLen != packed.size())
    return std::nullopt;
  return rgba;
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
  std::optional<Stored> stored = ReadHeader(f);
  std::fclose(f);
  if (!stored) return std::nullopt;
  return stored->info;
}

std::optional<std::vector<uint8_t>> PictureCache::ReadPixels(const std::string& dir, const std::string& key,
                                                             const BakedPicture& info) {
  if (dir.empty()) return std::nullopt;
  std::FILE* f = std::fopen(PathOf(dir, key).c_str(), "rb");
  if (!f) return std::nullopt;
  std::optional<Stored> now = ReadHeader(f);
  // Raw: straight into the pixel buffer (megabytes read at start-up); deflated: the small stream.
  std::vector<uint8_t> data;
  bool ok = now && SameHeader(now->info, info) && std::fseek(f, static_cast<long>(now->offset), SEEK_SET) == 0;
  if (ok) {
    data.resize(now->bytes);
    ok = std::fread(data.data(), 1, data.size(), f) == data.size();
  }
  std::fclose(f);
  if (!ok) return std::nullopt;
  if (now->form == Form::Deflated) return Inflate(data, PixelBytes(info));
  return data;
}

bool PictureCache::Write(const std::string& dir, const std::string& key, const BakedPicture& info,
                         const std::vector<uint8_t>& rgba, Form form) {
  if (info.width <= 0 || info.height <= 0 || rgba.size() != PixelBytes(info)) return false;
  std::vector<uint8_t> out = HeaderOf(info, form);
  if (form == Form::Raw) {
    out.reserve(kHeader + rgba.size());
    out.insert(out.end(), rgba.begin(), rgba.end());
    return AtomicFile::Write(PathOf(dir, key), out);
  }
  // Baked once, read on every page load: the smallest stream zlib makes.
  uLongf packedLen = compressBound(static_cast<uLong>(rgba.size()));
  std::vector<uint8_t> packed(packedLen);
  if (compress2(packed.data(), &packedLen, rgba.data(), static_cast<uLong>(rgba.size()), Z_BEST_COMPRESSION) != Z_OK)
    return false;
  PutU32(out, static_cast<uint32_t>(packedLen));
  out.insert(out.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packedLen));
  return AtomicFile::Write(PathOf(dir, key), out);
}

}  // namespace hr

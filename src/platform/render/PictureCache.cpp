#include "platform/render/PictureCache.h"

#include <cstdio>
#include <cstring>

#include "platform/device/AtomicFile.h"

namespace hr {
namespace {

constexpr char kMagic[4] = {'H', 'R', 'P', 'X'};
constexpr size_t kHeader = 12;  // magic, width, height (little-endian uint32)

void Mix(uint64_t& h, const void* data, size_t n) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 0x100000001b3ull;  // FNV-1a 64
  }
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

std::string PathOf(const std::string& dir, const std::string& key) { return dir + "/" + key + ".rgba"; }

}  // namespace

std::string PictureCache::Key(std::string_view fileText, int width, int height) {
  uint64_t h = 0xcbf29ce484222325ull;
  Mix(h, fileText.data(), fileText.size());
  const int32_t meta[3] = {width, height, static_cast<int32_t>(kRasterVersion)};
  Mix(h, meta, sizeof meta);
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

std::optional<std::vector<uint8_t>> PictureCache::Read(const std::string& dir, const std::string& key, int width,
                                                       int height) {
  if (dir.empty() || width <= 0 || height <= 0) return std::nullopt;
  std::FILE* f = std::fopen(PathOf(dir, key).c_str(), "rb");
  if (!f) return std::nullopt;
  // Straight into the pixel buffer: these are megabytes read at start-up.
  std::vector<uint8_t> rgba;
  uint8_t header[kHeader];
  const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  bool ok = std::fread(header, 1, kHeader, f) == kHeader && std::memcmp(header, kMagic, 4) == 0 &&
            GetU32(header + 4) == static_cast<uint32_t>(width) && GetU32(header + 8) == static_cast<uint32_t>(height);
  if (ok) {
    rgba.resize(size);
    ok = std::fread(rgba.data(), 1, size, f) == size && std::fgetc(f) == EOF;
  }
  std::fclose(f);
  if (!ok) return std::nullopt;
  return rgba;
}

bool PictureCache::Write(const std::string& dir, const std::string& key, int width, int height,
                         const std::vector<uint8_t>& rgba) {
  if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  out.reserve(kHeader + rgba.size());
  PutU32(out, static_cast<uint32_t>(width));
  PutU32(out, static_cast<uint32_t>(height));
  out.insert(out.end(), rgba.begin(), rgba.end());
  return AtomicFile::Write(PathOf(dir, key), out);
}

}  // namespace hr

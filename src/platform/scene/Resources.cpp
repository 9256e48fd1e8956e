/*
 * Finds assets by kind and name, loads them from text files on first use and keeps them in a cache
 * that owns them. Asset classes register a folder, an extension and a loader per kind during
 * program start; a lookup turns kind and name into a path, reads the file and passes the text to
 * that loader. The raw pointers handed out stay owned by the store.
 */
#include "platform/scene/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/core/Log.h"

namespace hr {
namespace {
// A function-local static, so it exists as soon as a registrar in another source file needs it
// during static initialisation.
std::map<std::string, Resources::Kind, std::less<>>& Kinds() {
  static std::map<std::string, Resources::Kind, std::less<>> k;
  return k;
}
// Names come from layouts and code; keep them inside their folder.
bool SafeName(std::string_view n) {
  return !n.empty() && n.find("..") == std::string_view::npos && n.find('\\') == std::string_view::npos &&
         n.front() != '/';
}
struct RegisterText {
  RegisterText() {
    Resources::RegisterKind(TextAsset::kAssetKind, {"text", ".json", [](const std::string&, const std::string& text, const std::string&) {
                                                      auto a = std::make_unique<TextAsset>();
                                                      a->text = text;
                                                      return std::unique_ptr<Asset>(std::move(a));
                                                    }});
  }
} registerText;
}  // namespace

bool ReadTextFile(const std::string& path, std::string& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::ostringstream ss;
  // An empty file still answers true: inserting nothing sets the fail bit of ss, and its text is
  // simply empty.
  ss << f.rdbuf();
  out = ss.str();
  return true;
}

void Resources::RegisterKind(const std::string& kind, Kind k) { Kinds()[kind] = std::move(k); }

Resources::Resources(std::string assetDir) : assetDir_(std::move(assetDir)) {}
Resources::~Resources() = default;

std::string Resources::PathOf(std::string_view kind, std::string_view name) const {
  auto it = Kinds().find(kind);
  if (it == Kinds().end()) return {};
  return assetDir_ + "/" + it->second.folder + "/" + std::string(name) + it->second.extension;
}

Asset* Resources::LoadOrThrow(std::string_view kind, std::string_view name) {
  std::string key = std::string(kind) + "/" + std::string(name);
  // A cached null counts as a hit, so a missing file is not looked for again.
  if (auto it = cache_.find(key); it != cache_.end()) return it->second.get();
  auto kit = Kinds().find(kind);
  if (kit == Kinds().end()) throw std::runtime_error("unknown asset kind " + std::string(kind));
  std::unique_ptr<Asset> asset;
  std::string text;
  if (SafeName(name)) {
    std::string path = PathOf(kind, name);
    if (ReadTextFile(path, text)) {
      // If the loader throws, nothing has been cached yet and the next call tries the file again.
      asset = kit->second.loader(std::string(name), text, path);
      if (asset) asset->SetName(std::string(name));
    }
  }
  Asset* raw = asset.get();
  cache_[key] = std::move(asset);
  return raw;
}

Asset* Resources::Load(std::string_view kind, std::string_view name) {
  try {
    return LoadOrThrow(kind, name);
  } catch (const std::exception& e) {
    Log::Error(e.what());
    // Remembers the failure, so a broken file is parsed and logged once and not on every lookup.
    cache_[std::string(kind) + "/" + std::string(name)] = nullptr;
    return nullptr;
  }
}

Asset* Resources::Add(std::string_view kind, std::string_view name, std::unique_ptr<Asset> asset) {
  asset->SetName(std::string(name));
  Asset* raw = asset.get();
  // An asset already stored under this key is destroyed here, which ends pointers handed out for
  // it.
  cache_[std::string(kind) + "/" + std::string(name)] = std::move(asset);
  return raw;
}

std::vector<std::string> Resources::List(std::string_view kind) const {
  std::vector<std::string> out;
  auto it = Kinds().find(kind);
  if (it == Kinds().end()) return out;
  // With an error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(assetDir_ + "/" + it->second.folder, ec)) {
    if (e.path().extension() == it->second.extension) out.push_back(e.path().stem().string());
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace hr

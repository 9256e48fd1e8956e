#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Asset.h"

namespace hr {

// The resource store: templates, text resources, sprites, audio clips and materials by name.
// Each kind has a folder under the asset directory and a loader; a missing name answers none.
class Resources {
 public:
  // Makes an asset from a file's text; throws std::runtime_error naming what is wrong.
  using Loader = std::function<std::unique_ptr<Asset>(const std::string& name, const std::string& text,
                                                      const std::string& file)>;
  struct Kind {
    std::string folder;     // under the asset directory
    std::string extension;  // ".json"
    Loader loader;
  };
  // Kinds are registered once per program, next to the asset class.
  static void RegisterKind(const std::string& kind, Kind k);

  explicit Resources(std::string assetDir);
  ~Resources();

  const std::string& assetDir() const { return assetDir_; }
  // Loads on first lookup and caches; none when missing or broken (a broken file is logged).
  Asset* Load(std::string_view kind, std::string_view name);
  template <class T> T* Load(std::string_view name) { return static_cast<T*>(Load(T::kAssetKind, name)); }
  // Like Load, but a broken file throws instead of being logged (content checks, layouts).
  Asset* LoadOrThrow(std::string_view kind, std::string_view name);
  // Names of every file of a kind in its folder.
  std::vector<std::string> List(std::string_view kind) const;
  // Adds an asset made in code (tests, generated content).
  Asset* Add(std::string_view kind, std::string_view name, std::unique_ptr<Asset> asset);
  std::string PathOf(std::string_view kind, std::string_view name) const;

 private:
  std::string assetDir_;
  std::map<std::string, std::unique_ptr<Asset>, std::less<>> cache_;  // "kind/name"; null = missing
};

// Reads a whole file; false when it cannot be opened.
bool ReadTextFile(const std::string& path, std::string& out);

}  // namespace hr

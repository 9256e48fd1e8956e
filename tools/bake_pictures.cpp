// Bakes the rasters of every picture file (assets/sprites/*.json) into a folder the game reads at
// load, so start-up does not rasterise the vector art:  bake_pictures [--deflate] SPRITES_DIR OUT_DIR
// --deflate stores them deflated (the web package, held in the page's memory); raw otherwise.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/render/SpriteFile.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const bool deflate = argc == 4 && std::strcmp(argv[1], "--deflate") == 0;
  if (argc != 3 && !deflate) {
    std::fprintf(stderr, "usage: bake_pictures [--deflate] SPRITES_DIR OUT_DIR\n");
    return 2;
  }
  const fs::path in = argv[argc - 2], out = argv[argc - 1];
  const hr::PictureCache::Form form = deflate ? hr::PictureCache::Form::Deflated : hr::PictureCache::Form::Raw;
  std::error_code ec;
  fs::create_directories(out, ec);
  for (const auto& e : fs::directory_iterator(out, ec))
    if (e.path().extension() == ".rgba") fs::remove(e.path(), ec);
  int baked = 0;
  for (const auto& e : fs::directory_iterator(in)) {
    if (e.path().extension() != ".json") continue;
    std::ifstream f(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string text = ss.str();
    try {
      if (!hr::SpriteFile::Bake(text, e.path().filename().string(), out.string(), form)) {
        std::fprintf(stderr, "bake_pictures: cannot write %s\n", out.c_str());
        return 1;
      }
      ++baked;
    } catch (const std::exception& ex) {
      // A broken picture fails the build, as it would fail its first load in the game.
      std::fprintf(stderr, "bake_pictures: %s\n", ex.what());
      return 1;
    }
  }
  std::ofstream(out / "stamp") << baked << "\n";
  return 0;
}

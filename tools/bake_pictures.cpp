// Bakes the rasters of every picture file (assets/sprites/*.json) into a folder the game reads at
// load, so start-up does not rasterise the vector art:  bake_pictures SPRITES_DIR OUT_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/render/SpriteFile.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bake_pictures SPRITES_DIR OUT_DIR\n");
    return 2;
  }
  const fs::path in = argv[1], out = argv[2];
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
      if (!hr::SpriteFile::Bake(text, e.path().filename().string(), out.string())) {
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

/*
 * Picks the override, else SDL's preference path, else the working directory, and creates it with
 * any missing parents.
 */
#include "platform/device/DataFolder.h"

#include <SDL.h>

#include <filesystem>

#include "platform/core/Log.h"

namespace hr {

std::string DataFolder::Resolve(const std::string& overrideDir) {
  std::string dir = overrideDir;
  if (dir.empty()) {
    if (char* p = SDL_GetPrefPath("HaulRoad", "HaulRoad")) {
      dir = p;
      SDL_free(p);
    } else {
      dir = ".";
    }
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A failure is only logged; the caller gets the path either way.
  if (ec) Log::Error("data folder " + dir + ": " + ec.message());
  return dir;
}

}  // namespace hr

#pragma once
#include <cstdint>
#include <string>

namespace hr {

// Writes RGBA pixels as a PNG file with libpng, which the font library loads anyway: the image
// library and the codecs it pulls in cost every start-up more than a millisecond to load.
class PngWriter {
 public:
  // `rgba`: `height` rows of `width` pixels, bytes R, G, B, A, rows `pitch` bytes apart, top
  // first. False with `error` set when the file cannot be written.
  static bool Write(const std::string& path, int width, int height, const uint8_t* rgba, int pitch,
                    std::string& error);
};

}  // namespace hr

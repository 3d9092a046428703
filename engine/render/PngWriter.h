#pragma once

#include <cstdint>
#include <string>

namespace mw {

// Writes RGBA pixels as a PNG file, atomically (temporary file, then rename).
class PngWriter {
public:
    // False with "cannot write PNG 'path': reason" in *error (if given) when the file cannot
    // be written, e.g. its folder does not exist.
    static bool Write(const std::string& path, int width, int height, const uint8_t* rgba,
                      std::string* error = nullptr);
};

}  // namespace mw

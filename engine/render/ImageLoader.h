#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mw {

// A decoded image: RGBA rows top to bottom, straight alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// The result of a load: an image, or a one-line error.
struct ImageResult {
    Image image;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// Reads PNG, JPEG, BMP, TGA... files through stb_image, always as RGBA.
class ImageLoader {
public:
    // Error text: "cannot load image 'path': reason".
    static ImageResult Load(const std::string& path);
    static ImageResult LoadFromMemory(const uint8_t* data, size_t size, const std::string& name);
};

}  // namespace mw

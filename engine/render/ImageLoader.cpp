/*
 * Reads an image file whole into memory and decodes it with stb_image into 8-bit RGBA pixels. Load
 * hands its bytes to LoadFromMemory, which can also be called directly. A failure in either comes
 * back as a result whose error text gives the name and the reason.
 */
#include "engine/render/ImageLoader.h"

#include <stb_image.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace mw {

namespace {
ImageResult Failure(const std::string& path, const std::string& reason) {
    ImageResult r;
    r.error = "cannot load image '" + path + "': " + reason;
    return r;
}
}  // namespace

ImageResult ImageLoader::Load(const std::string& path) {
    // Cleared so that an old error is not reported; the stream need not set errno, hence the plain
    // text as fallback.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Failure(path, errno ? std::strerror(errno) : "cannot open the file");
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0)
        return Failure(path, "read error");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // An empty file skips the read and gets its message from LoadFromMemory.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
        return Failure(path, "read error");
    return LoadFromMemory(bytes.data(), bytes.size(), path);
}

ImageResult ImageLoader::LoadFromMemory(const uint8_t* data, size_t size, const std::string& name) {
    if (!data || size == 0)
        return Failure(name, "the file is empty");
    if (size > static_cast<size_t>(INT32_MAX))
        return Failure(name, "the file is too large");
    int w = 0, h = 0, channels = 0;
    // Asking for STBI_rgb_alpha gives 4 bytes per pixel whatever the file holds, so 100 by 50
    // pixels make 20000 bytes.
    stbi_uc* pixels =
        stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, STBI_rgb_alpha);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        return Failure(name, reason ? reason : "not a readable image");
    }
    ImageResult r;
    r.image.width = w;
    r.image.height = h;
    r.image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return r;
}

}  // namespace mw

/*
 * Encodes RGBA pixels to PNG in memory, then puts the finished bytes in place through a temporary
 * file. Encoding first means a failure there touches no file. Each failing step goes through Fail,
 * which fills the optional error text, and a temporary file that was opened is removed on failure.
 */
#include "engine/render/PngWriter.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace mw {

namespace {
void Collect(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Appends, because the encoder may deliver its output in several calls.
    out->insert(out->end(), bytes, bytes + size);
}

bool Fail(std::string* error, const std::string& path, const std::string& reason) {
    if (error)
        *error = "cannot write PNG '" + path + "': " + reason;
    return false;
}
}  // namespace

bool PngWriter::Write(const std::string& path, int width, int height, const uint8_t* rgba,
                      std::string* error) {
    if (!rgba || width <= 0 || height <= 0)
        return Fail(error, path, "no pixels");
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(Collect, &png, width, height, 4, rgba, width * 4) || png.empty())
        return Fail(error, path, "cannot encode the image");

    // Written beside the target and renamed over it, so a reader never sees half a file.
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    // Cleared so that a nonzero value after fopen belongs to this call.
    errno = 0;
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return Fail(error, path, errno ? std::strerror(errno) : "cannot open the file");
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    int savedErrno = errno;
    ok = (std::fflush(f) == 0) && ok;
    // Forces the data to disk before the rename can expose it under the final name.
    if (ok)
        ok = ::fsync(::fileno(f)) == 0;
    if (!ok && savedErrno == 0)
        savedErrno = errno;
    // Closes even after a failed write, so the handle is released.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        std::remove(temp.c_str());
        return Fail(error, path, savedErrno ? std::strerror(savedErrno) : "write error");
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        // Saved first, since remove can change errno.
        int e = errno;
        std::remove(temp.c_str());
        return Fail(error, path, std::strerror(e));
    }
    return true;
}

}  // namespace mw

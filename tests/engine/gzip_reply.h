#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace mw::testing {

// A gzip body that inflates to `inflated` zero bytes, made without ever holding them: 512 MiB
// of zeros compress to about half a megabyte.
inline std::string GzipOfZeros(size_t inflated) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    std::vector<unsigned char> zeros(size_t{1} << 20, 0);
    std::vector<unsigned char> out(size_t{1} << 16);
    std::string gz;
    size_t left = inflated;
    int flush = Z_NO_FLUSH;
    do {
        const size_t chunk = std::min(left, zeros.size());
        z.next_in = zeros.data();
        z.avail_in = static_cast<uInt>(chunk);
        left -= chunk;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, flush);
            gz.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&z);
    return gz;
}

// The process's peak resident memory in bytes (VmHWM) since the last ResetPeakMemory.
inline size_t PeakMemoryBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoull(line.substr(6)) * 1024;
    }
    return 0;
}

// Sets the peak back to the memory in use now (Linux: clear_refs 5).
inline bool ResetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

}  // namespace mw::testing

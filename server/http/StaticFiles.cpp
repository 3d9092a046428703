/*
 * Turns the target of a request into a file below one root folder and returns its content with a
 * matching type. Get relies on Resolve, which cuts off the query, decodes the escapes, checks the
 * path segment by segment and then checks where the file really lies. The order matters: decoding
 * comes before the segment checks, and the last check works on the canonical path. A target that
 * is malformed, leads outside or does not exist gets the same 404 answer.
 */
#include "server/http/StaticFiles.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace mw::server {

namespace {

// Gives 0 to 15, for example 10 for both 'a' and 'A', or -1 for a character that is not a hex
// digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The path's percent escapes decoded; nothing for a bad escape or an encoded NUL.
std::optional<std::string> DecodePath(std::string_view path) {
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '%') {
            out.push_back(path[i]);
            continue;
        }
        // Both digits must exist: "/%4" has size 3 with the '%' at 1, and 1 + 2 >= 3 rejects it,
        // while "/%41" passes.
        if (i + 2 >= path.size()) {
            return std::nullopt;
        }
        const int high = HexValue(path[i + 1]);
        const int low = HexValue(path[i + 2]);
        if (high < 0 || low < 0 || (high == 0 && low == 0)) {
            return std::nullopt;
        }
        // "%2e" gives 2 * 16 + 14 = 46, a dot. The result is not decoded again, so "%252e" ends as
        // the text "%2e".
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return out;
}

StaticFiles::File NotFound() {
    return {404, "text/plain; charset=utf-8", "not found\n"};
}

}  // namespace

StaticFiles::StaticFiles(const std::filesystem::path& root) {
    std::error_code ec;
    // Resolve compares this path with canonical file paths part by part, so it must be free of
    // links and dots itself.
    root_ = std::filesystem::canonical(root, ec);
    if (ec || !std::filesystem::is_directory(root_)) {
        throw std::runtime_error("the web root " + root.string() + " is not a folder");
    }
}

std::string_view StaticFiles::ContentTypeOf(const std::filesystem::path& file) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kTypes = {{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".css", "text/css; charset=utf-8"},
        {".png", "image/png"},
        {".json", "application/json"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
    }};
    // Only the last extension counts and case matters: "a.js.map" and "A.PNG" both fall through to
    // the default type.
    const std::string extension = file.extension().string();
    for (const auto& [ext, type] : kTypes) {
        if (extension == ext) {
            return type;
        }
    }
    return "application/octet-stream";
}

std::optional<std::filesystem::path> StaticFiles::Resolve(std::string_view target) const {
    std::string_view path = target.substr(0, target.find_first_of("?#"));
    if (path.empty() || path.front() != '/') {
        return std::nullopt;
    }
    const auto decoded = DecodePath(path);
    // A backslash separates folders on Windows, where it would slip past the split at '/' below.
    if (!decoded || decoded->find('\\') != std::string::npos) {
        return std::nullopt;
    }
    std::filesystem::path relative;
    size_t start = 1;
    // Starts behind the leading slash. Empty and "." segments are skipped, so "/a//./b" becomes
    // "a/b", and "/" leaves relative empty.
    while (start <= decoded->size()) {
        size_t end = decoded->find('/', start);
        if (end == std::string::npos) {
            end = decoded->size();
        }
        const std::string segment = decoded->substr(start, end - start);
        start = end + 1;
        if (segment.empty() || segment == ".") {
            continue;
        }
        if (segment == "..") {
            return std::nullopt;
        }
        relative /= segment;
    }
    if (relative.empty()) {
        relative = "index.html";
    }
    // Symbolic links are followed, so the canonical form must still lie inside the root.
    std::error_code ec;
    // canonical fails for a path that does not exist, so a missing file ends here as well; a
    // folder fails the regular file test.
    const std::filesystem::path file = std::filesystem::canonical(root_ / relative, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec)) {
        return std::nullopt;
    }
    // Compares whole path parts, not characters: with the root /srv/web, the file /srv/web2/x
    // differs at the second name, though its text begins with the root's. The file is inside only
    // if every part of the root was matched.
    const auto [rootEnd, fileIt] =
        std::mismatch(root_.begin(), root_.end(), file.begin(), file.end());
    if (rootEnd != root_.end()) {
        return std::nullopt;
    }
    return file;
}

StaticFiles::File StaticFiles::Get(std::string_view target) const {
    const auto file = Resolve(target);
    if (!file) {
        return NotFound();
    }
    // Binary mode keeps the bytes as they are on platforms that translate line ends.
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        return NotFound();
    }
    File out;
    // The type follows the resolved file, so a link gets the type of the file it points to.
    out.contentType = std::string(ContentTypeOf(*file));
    out.body.assign(std::istreambuf_iterator<char>(in), {});
    return out;
}

}  // namespace mw::server

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mw::server {

// Files of a web build served from one folder: `/` is its index.html, any other path a file
// inside it. Nothing outside the folder is reachable, neither by `..` (plain or escaped) nor by
// a symbolic link that leads out; folders are never listed.
class StaticFiles {
public:
    struct File {
        int status = 200;
        std::string contentType;
        std::string body;
    };

    // Throws std::runtime_error when root is not a folder.
    explicit StaticFiles(const std::filesystem::path& root);

    // The answer to a GET of target (path and query as the request line has it).
    File Get(std::string_view target) const;
    static std::string_view ContentTypeOf(const std::filesystem::path& file);

private:
    std::optional<std::filesystem::path> Resolve(std::string_view target) const;

    std::filesystem::path root_;  // canonical
};

}  // namespace mw::server

#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace mw::server {

// Outgoing e-mail as files: one "<time>-<kind>-<id>.eml" per message with To, Subject and a
// plain-text body, written to a temporary name and renamed so a reader never sees half a file.
// The id is a counter (unique within the folder), never the link token.
class Outbox {
public:
    explicit Outbox(std::filesystem::path dir);

    // The path of the file written; throws std::runtime_error when it cannot be written.
    std::filesystem::path Send(int64_t now, std::string_view kind, std::string_view to,
                               std::string_view subject, std::string_view body);
    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::mutex mutex_;
    uint64_t sequence_ = 0;
};

}  // namespace mw::server

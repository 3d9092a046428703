#pragma once

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace mw::server {

// Plain text lines with a UTC time stamp, to a file or to standard error; safe from any thread.
// Callers never pass secrets: request lines go through RedactQuery first. A file log is
// buffered (Flush writes it out; the server does so every second) and rotated by size: past
// maxBytes the file becomes FILE.1, the older ones move up to FILE.<keep>, the oldest goes.
class Logger {
public:
    static constexpr size_t kDefaultMaxBytes = 64u << 20;
    static constexpr size_t kDefaultKeep = 5;

    Logger();  // standard error
    // Appends to the file; throws std::runtime_error when it cannot be opened.
    explicit Logger(const std::string& path, size_t maxBytes = kDefaultMaxBytes,
                    size_t keep = kDefaultKeep);
    ~Logger();

    void Line(std::string_view text);
    void Flush();

private:
    void Rotate();

    struct FileCloser {
        void operator()(std::FILE* file) const;
    };

    std::mutex mutex_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::FILE* out_;  // file_ or stderr; not owned separately
    std::string path_;
    size_t maxBytes_ = 0;
    size_t keep_ = 0;
    size_t written_ = 0;
};

// The query with every field that carries a secret (session token, password, authorisation or
// push code) removed.
std::string RedactQuery(std::string_view query);

}  // namespace mw::server

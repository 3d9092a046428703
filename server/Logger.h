#pragma once

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace mw::server {

// Plain text lines with a UTC time stamp, to a file or to standard error; safe from any thread.
// Callers never pass secrets: request lines go through RedactQuery first.
class Logger {
public:
    Logger();  // standard error
    // Appends to the file; throws std::runtime_error when it cannot be opened.
    explicit Logger(const std::string& path);

    void Line(std::string_view text);

private:
    struct FileCloser {
        void operator()(std::FILE* file) const;
    };

    std::mutex mutex_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::FILE* out_;  // file_ or stderr; not owned separately
};

// The query with every field that carries a secret (session token, password, authorisation or
// push code) removed.
std::string RedactQuery(std::string_view query);

}  // namespace mw::server

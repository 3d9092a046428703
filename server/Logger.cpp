/*
 * Writes timestamped UTC lines to stderr or to a log file that rotates by size, and strips secrets
 * from query strings with RedactQuery. Line, the only caller of Rotate, holds the mutex over the
 * size check, the rotation and the write, so threads cannot mix their output.
 */
#include "server/Logger.h"

#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <unordered_map>

#include "server/RequestParams.h"

namespace mw::server {

void Logger::FileCloser::operator()(std::FILE* file) const {
    std::fclose(file);
}

// `file_` stays empty here, so stderr is never closed or rotated.
Logger::Logger() : out_(stderr) {}

Logger::Logger(const std::string& path, size_t maxBytes, size_t keep)
    : file_(std::fopen(path.c_str(), "a")), path_(path), maxBytes_(maxBytes), keep_(keep) {
    if (!file_) {
        throw std::runtime_error("cannot open log file " + path);
    }
    out_ = file_.get();
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // The file is opened for appending, so what it already holds counts toward the limit.
    written_ = ec ? 0 : static_cast<size_t>(size);
}

Logger::~Logger() {
    Flush();
}

void Logger::Flush() {
    std::lock_guard lock(mutex_);
    std::fflush(out_);
}

// Called with the lock held.
void Logger::Rotate() {
    // Closed before the renames, so that later lines go to the new file.
    file_.reset();
    std::error_code ec;
    if (keep_ == 0) {
        std::filesystem::remove(path_, ec);
    } else {
        std::filesystem::remove(path_ + "." + std::to_string(keep_), ec);
        // Oldest first, so no backup is overwritten before it has moved: with 3 kept, .2 becomes
        // .3, then .1 becomes .2. Errors are ignored, as early on some backups do not exist yet.
        for (size_t n = keep_; n > 1; --n) {
            std::filesystem::rename(path_ + "." + std::to_string(n - 1),
                                    path_ + "." + std::to_string(n), ec);
        }
        std::filesystem::rename(path_, path_ + ".1", ec);
    }
    file_.reset(std::fopen(path_.c_str(), "a"));
    // If the file cannot be reopened, logging goes on to stderr, and the empty `file_` stops
    // further rotation.
    out_ = file_ ? file_.get() : stderr;
    written_ = 0;
}

void Logger::Line(std::string_view text) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::array<char, 32> stamp{};
    const size_t n = std::strftime(stamp.data(), stamp.size(), "%Y-%m-%dT%H:%M:%S", &utc);
    std::lock_guard lock(mutex_);
    // The 7 covers the dot, three digits of milliseconds, Z, the space and the newline.
    const size_t length = n + 7 + text.size();
    // An empty file is not rotated, even for a line above the limit; `maxBytes_` 0 turns rotation
    // off.
    if (file_ && maxBytes_ > 0 && written_ > 0 && written_ + length > maxBytes_) {
        Rotate();
    }
    std::fprintf(out_, "%.*s.%03dZ %.*s\n", static_cast<int>(n), stamp.data(),
                 static_cast<int>(millis), static_cast<int>(text.size()), text.data());
    written_ += length;
}

std::string RedactQuery(std::string_view query) {
    static const char* const kSecret[] = {"tok", "pw", "code", "ftok", "receipt", "signature"};
    std::string out;
    size_t start = 0;
    // `start` passes the size after the last pair, which ends the loop.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string_view::npos) {
            end = query.size();
        }
        const std::string_view pair = query.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) {
            continue;
        }
        std::unordered_map<std::string, std::string> decoded;
        // The key is compared in decoded form, so an escaped spelling matches too. A secret pair
        // is dropped whole: "a=1&tok=x&b=2" becomes "a=1&b=2".
        if (!RequestParams::Decode(pair.substr(0, pair.find('=')), decoded) || decoded.empty()) {
            continue;  // a key we cannot read might be a secret
        }
        const std::string& key = decoded.begin()->first;
        bool secret = false;
        for (const char* name : kSecret) {
            secret = secret || key == name;
        }
        if (secret) {
            continue;
        }
        if (!out.empty()) {
            out.push_back('&');
        }
        out.append(pair);
    }
    return out;
}

}  // namespace mw::server

/*
 * Writes and reads small private files with POSIX calls, where WriteOwnerOnly fills a temporary
 * file beside the target and renames it into place only once the content is on disk.
 */
#include "server/OwnerOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace mw::server {

namespace {

std::runtime_error Failure(const std::string& what, const std::string& path) {
    return std::runtime_error("cannot " + what + " " + path + ": " + std::strerror(errno));
}

}  // namespace

void WriteOwnerOnly(const std::string& path, const std::string& content) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw Failure("write", temp);
    }
    // The mode given to open counts only for a new file, so a temporary file left from an earlier
    // run is narrowed here.
    fchmod(fd, 0600);
    size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n <= 0) {
            ::close(fd);
            throw Failure("write", temp);
        }
        // write may take fewer bytes than asked: after 4 of 10, the next round offers the
        // remaining 6.
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        throw Failure("write", temp);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        throw Failure("write", path);
    }
}

void CreateOwnerOnly(const std::string& path) {
    // Without O_TRUNC an existing file keeps its content.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw Failure("create", path);
    }
    fchmod(fd, 0600);
    ::close(fd);
}

std::string ReadSigningKey(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    // Also drops the carriage return of a CRLF line ending; leading blanks stay.
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) {
        line.pop_back();
    }
    return line;
}

}  // namespace mw::server

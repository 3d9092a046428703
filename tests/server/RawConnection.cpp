/*
 * Speaks raw HTTP over one blocking IPv4 socket to the loopback address, so a test decides on
 * every byte sent. Send pushes bytes out, and ReadResponse cuts whole responses off the front of
 * pending_, leaving what follows for the next call. A descriptor of -1 marks a connection that
 * failed to open.
 */
#include "tests/server/RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace mw::server::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as "wait without limit".
int MillisLeft(Clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

RawConnection::RawConnection(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) {
        return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // Resetting fd_ makes Open report the failure and keeps the destructor from closing the
        // same number twice.
        close(fd_);
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool RawConnection::Send(const std::string& bytes) {
    size_t sent = 0;
    while (fd_ >= 0 && sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return fd_ >= 0;
}

std::string RawConnection::ReadResponse(std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    while (fd_ >= 0) {
        const size_t headerEnd = pending_.find("\r\n\r\n");
        if (headerEnd != std::string::npos) {
            size_t length = 0;
            const size_t field = pending_.find("Content-Length: ");
            if (field != std::string::npos && field < headerEnd) {
                // 16 is the length of "Content-Length: ". Without that field length stays 0 and
                // the response ends at the blank line.
                length = std::strtoul(pending_.c_str() + field + 16, nullptr, 10);
            }
            // With the blank line found at 60 and a body of 5, 69 bytes must have arrived.
            if (pending_.size() >= headerEnd + 4 + length) {
                std::string out = pending_.substr(0, headerEnd + 4 + length);
                pending_.erase(0, out.size());
                return out;
            }
        }
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, MillisLeft(end)) <= 0) {
            return "";
        }
        char buffer[16384];
        const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return "";
        }
        pending_.append(buffer, static_cast<size_t>(n));
    }
    return "";
}

bool RawConnection::ClosedWithin(std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    while (fd_ >= 0) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, MillisLeft(end)) <= 0) {
            return false;
        }
        char buffer[4096];
        // The bytes are thrown away; only the end of the stream (0) or an error such as a reset
        // counts as closed.
        const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return true;
        }
    }
    return true;
}

bool RawConnection::HasData() const {
    pollfd p{fd_, POLLIN, 0};
    return !pending_.empty() || (fd_ >= 0 && poll(&p, 1, 0) > 0);
}

int RawConnection::StatusOf(const std::string& response) {
    if (response.rfind("HTTP/1.1 ", 0) != 0 || response.size() < 12) {
        return 0;
    }
    return std::atoi(response.c_str() + 9);
}

}  // namespace mw::server::testing

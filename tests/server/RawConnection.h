#pragma once

#include <chrono>
#include <string>

namespace mw::server::testing {

// A plain TCP connection to a loopback port, for requests no HTTP client library would send.
class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Open() const { return fd_ >= 0; }
    // False once the peer has stopped taking data.
    bool Send(const std::string& bytes);
    // One response (status line, headers and a Content-Length body); empty when none came in
    // time or the connection closed first.
    std::string ReadResponse(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // True when the peer closes the connection within the time.
    bool ClosedWithin(std::chrono::milliseconds timeout);
    // Something (an answer, or the close) is waiting to be read.
    bool HasData() const;
    static int StatusOf(const std::string& response);

private:
    int fd_ = -1;
    std::string pending_;
};

}  // namespace mw::server::testing

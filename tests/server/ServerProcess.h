#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/ServerFixture.h"

namespace mw::server::testing {

// The real marrowind-server executable on a free loopback port with its own database folder.
class ServerProcess {
public:
    // Extra arguments follow --db, --port 0, --port-file, --log and --outbox.
    explicit ServerProcess(const std::vector<std::string>& extra = {});
    ~ServerProcess();

    int Port() const { return port_; }
    const TempDir& Dir() const { return dir_; }
    // The process's peak resident memory so far, in KiB.
    long PeakRssKiB() const;
    // SIGTERM and the exit status.
    int Stop();

    static pid_t Spawn(const std::vector<std::string>& args);
    static int WaitExit(pid_t pid);

private:
    TempDir dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace mw::server::testing

/*
 * Runs the server executable as a child process, so that tests can signal it and measure it from
 * outside. The constructor keeps all its files in a temporary folder and waits until the child has
 * written its port there. pid_ is positive only while a child is still to be reaped, so Stop and
 * the destructor never wait for it twice.
 */
#include "tests/server/ServerProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace mw::server::testing {

pid_t ServerProcess::Spawn(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        std::string exe = MARROWIND_SERVER_EXE;
        argv.push_back(exe.data());
        std::vector<std::string> copy = args;
        // argv needs writable char pointers, so it points into copies that live until execv
        // replaces the process.
        for (auto& a : copy) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers
        // inherited from the parent.
        _exit(127);
    }
    return pid;
}

int ServerProcess::WaitExit(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ServerProcess::ServerProcess(const std::vector<std::string>& extra) {
    const std::string portFile = (dir_.Path() / "port").string();
    std::vector<std::string> args = {"--db",        (dir_.Path() / "p.db").string(),
                                     "--port",      "0",
                                     "--port-file", portFile,
                                     "--log",       (dir_.Path() / "p.log").string(),
                                     "--outbox",    (dir_.Path() / "outbox").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    pid_ = Spawn(args);
    // Up to 400 tries 25 ms apart, about 10 seconds. A missing or empty file reads as 0 and is
    // tried again; port_ stays 0 if none succeeds.
    for (int i = 0; i < 400 && port_ == 0; ++i) {
        std::ifstream in(portFile);
        in >> port_;
        if (port_ == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        Stop();
    }
}

long ServerProcess::PeakRssKiB() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

int ServerProcess::Stop() {
    if (pid_ <= 0) {
        return -1;
    }
    kill(pid_, SIGTERM);
    const int status = WaitExit(pid_);
    pid_ = -1;
    return status;
}

}  // namespace mw::server::testing

#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "server/GameServer.h"
#include "server/Logger.h"

namespace mw::server {

struct ServerOptions {
    GameServerConfig server;
    std::string portFile;
    std::string logFile;
    size_t logMaxBytes = Logger::kDefaultMaxBytes;
    size_t logKeep = Logger::kDefaultKeep;
    int64_t clockOffset = 0;
    bool help = false;
    // Carry out the account deletions that are due, then exit (no serving, no --port).
    bool processDeletions = false;
};

// Command-line parsing for marrowind-server. On a bad argument `error` holds one line that says
// what is wrong; the caller prints it and exits with status 2.
class ServerOptionsParser {
public:
    static bool Parse(const std::vector<std::string>& args, ServerOptions& out, std::string& error);
    static void PrintUsage(std::ostream& out);
};

}  // namespace mw::server

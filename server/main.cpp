/*
 * Starts the game server process, or runs one of its one-off jobs in its place. main tries the
 * race command first, then parses the options, and serves only if neither help nor the deletion
 * pass was asked for. When serving, it blocks the stop signals, starts the server, publishes the
 * port and sleeps until a signal arrives. The exit code is 0 on success, 1 when the work fails and
 * 2 when the command line cannot be carried out; the race command returns its own.
 */
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "server/AccountDeletion.h"
#include "server/GameServer.h"
#include "server/Logger.h"
#include "server/ServerOptions.h"
#include "server/SystemClock.h"
#include "server/sqlite/SqliteStorage.h"

#if __has_include("server/RaceCommand.h")
#include "server/RaceCommand.h"
// Set only if the header exists in this source tree, so the program also builds without the race
// tools.
#define MARROWIND_HAS_RACE_COMMAND 1
#endif

namespace {

// Written next to the target and renamed, so a reader never sees half a number.
// --process-deletions: one pass over the due requests against the database, then exit.
int ProcessDeletions(const mw::server::ServerOptions& options) {
    try {
        std::unique_ptr<mw::server::Logger> log =
            options.logFile.empty() ? std::make_unique<mw::server::Logger>()
                                    : std::make_unique<mw::server::Logger>(options.logFile);
        mw::server::SystemClock clock(options.clockOffset);
        mw::server::SqliteStorage storage(options.server.dbPath);
        const auto result = mw::server::AccountDeletion::ProcessDue(
            storage, options.server.settings, clock.Now(), *log);
        // Reads "1 account deletion carried out", and with other counts, for example, "2 account
        // deletions carried out, 1 failed (see the log)".
        std::cout << result.done << " account deletion" << (result.done == 1 ? "" : "s")
                  << " carried out";
        if (result.failed > 0) {
            std::cout << ", " << result.failed << " failed (see the log)";
        }
        std::cout << "\n";
        // One failed request makes the exit code 1 even if others were carried out, so a calling
        // script notices it.
        return result.failed > 0 ? 1 : 0;
    } catch (const std::exception& e) {
        std::cerr << "marrowind-server: error: " << e.what() << "\n";
        return 1;
    }
}

// Returns false if the number cannot be written or the rename fails. The temporary file lies in
// the same folder, which keeps the rename within one file system.
bool WritePortFile(const std::string& path, int port) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << port << "\n";
        // Output is buffered, so a full disk may show only on the flush; the stream is tested
        // after it. The block then closes the file before it is renamed.
        out.flush();
        if (!out) {
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Checked before the option parser, which therefore never sees the arguments of the race
    // command.
    if (!args.empty() && args[0] == "race") {
#ifdef MARROWIND_HAS_RACE_COMMAND
        return RunRaceCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout,
                              std::cerr);
#else
        std::cerr << "marrowind-server: error: the race tools are not part of this build\n";
        return 2;
#endif
    }

    mw::server::ServerOptions options;
    std::string error;
    if (!mw::server::ServerOptionsParser::Parse(args, options, error)) {
        std::cerr << "marrowind-server: error: " << error << "\n";
        return 2;
    }
    if (options.help) {
        mw::server::ServerOptionsParser::PrintUsage(std::cout);
        return 0;
    }
    // Runs before the signals are blocked, so SIGINT and SIGTERM still interrupt this pass in the
    // usual way.
    if (options.processDeletions) {
        return ProcessDeletions(options);
    }

    // SIGINT and SIGTERM are taken by sigwait below; every thread started later inherits the
    // block, so none of them is interrupted.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the peer has closed would otherwise kill the process; ignored, the
    // write returns an error instead.
    signal(SIGPIPE, SIG_IGN);

    try {
        // Declared before the clock and the server, which makes it the last of them to be
        // destroyed: the server holds on to neither after its own end.
        std::unique_ptr<mw::server::Logger> log =
            options.logFile.empty() ? std::make_unique<mw::server::Logger>()
                                    : std::make_unique<mw::server::Logger>(
                                          options.logFile, options.logMaxBytes, options.logKeep);
        mw::server::SystemClock clock(options.clockOffset);
        mw::server::GameServer server(options.server, clock, *log);
        const int port = server.Start();
        // Written only after Start has returned, since the actual port is known only then. Without
        // a port file option this step is skipped; if writing fails, the process gives up instead
        // of running with a port nobody can find.
        if (!options.portFile.empty() && !WritePortFile(options.portFile, port)) {
            std::cerr << "marrowind-server: error: cannot write the port file " << options.portFile
                      << "\n";
            return 1;
        }
        int received = 0;
        // A blocked signal stays pending, so one that arrived during Start is picked up here at
        // once.
        sigwait(&stopSignals, &received);
        log->Line(std::string("signal ") + (received == SIGINT ? "SIGINT" : "SIGTERM") +
                  ": stopping");
        server.Stop();
    } catch (const std::exception& e) {
        std::cerr << "marrowind-server: error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

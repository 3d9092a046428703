#pragma once

#include <httplib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "json/JSONObject.h"
#include "server/GameServer.h"
#include "server/Logger.h"
#include "server/ManualClock.h"
#include "tests/support/TempDir.h"

namespace mw::server::testing {

using TempDir = mw::testing::TempDir;

// An in-process server on an ephemeral loopback port with a manual clock, its own database and
// log file in a temporary folder.
class ServerFixture {
public:
    static constexpr int64_t kStart = 1'700'000'000;

    // Password hashing runs at libsodium's minimum limits unless the config says otherwise.
    explicit ServerFixture(GameServerConfig config = Cheap());
    static GameServerConfig Cheap();
    ~ServerFixture();

    // Closes the test's connection, then stops the server (which waits for open connections).
    void StopServer();
    // Stops the server and starts a new one on the same database (a restart).
    void Restart();

    struct Result {
        int status = 0;
        JSONObject json;
        std::string body;
    };
    // POSTs to /app/<script>; the query string is sent as it stands.
    Result Post(const std::string& scriptAndQuery, const std::string& body = "",
                const std::string& contentType = "application/x-www-form-urlencoded");
    // A form or query value, percent-encoded.
    static std::string Encode(const std::string& text);
    // Adds the envelope (token, rules version 1.6, platform, cache-buster) to a script address.
    static std::string WithEnvelope(const std::string& script, const std::string& token);
    // A page outside the scripts (GET, or POST with a form body when body is given).
    Result Page(const std::string& pathAndQuery, const std::optional<std::string>& body = {});
    // The e-mails in the outbox, oldest first, as their full text.
    std::vector<std::string> Mails() const;
    // The link in the newest e-mail (empty when there is none) and its token.
    std::string LastLink() const;
    static std::string TokenOf(const std::string& link);

    // A client of its own (one more connection), for requests sent at the same time.
    std::unique_ptr<httplib::Client> NewClient() const;
    // Signs a guest up and returns its session token.
    std::string NewGuest();

    std::string LogText() const;
    std::string DbPath() const { return (dir_.Path() / "server.db").string(); }
    ManualClock& Clock() { return clock_; }
    GameServer& Server() { return *server_; }

private:
    void StartServer();

    TempDir dir_;
    GameServerConfig config_;
    ManualClock clock_{kStart};
    std::unique_ptr<Logger> log_;
    std::unique_ptr<GameServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace mw::server::testing

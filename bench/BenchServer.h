#pragma once

// An in-process server on a manual clock with its own database in a temporary folder, a guest
// signed in and one kept-alive loopback connection, for the server benchmarks.
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "json/JSONObject.h"
#include "server/GameServer.h"
#include "server/Logger.h"
#include "server/ManualClock.h"

namespace mw::bench {

struct BenchServer {
    std::filesystem::path dir;
    server::ManualClock clock{1'700'000'000};
    std::unique_ptr<server::Logger> log;
    std::unique_ptr<server::GameServer> server;
    std::unique_ptr<httplib::Client> client;
    std::string tok;
    int64_t uid = 0;  // the guest's
    static constexpr const char* kEnvelope = "ver=1.6&pfrm=1&chc=1";

    explicit BenchServer(const std::string& name, int threads = 4)
        : dir(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        log = std::make_unique<server::Logger>((dir / "server.log").string());
        server::GameServerConfig config;
        config.dbPath = (dir / "server.db").string();
        config.threads = threads;
        config.backgroundTick = false;
        config.settings.cheapPasswordHashing = true;
        server = std::make_unique<server::GameServer>(config, clock, *log);
        client = std::make_unique<httplib::Client>("127.0.0.1", server->Start());
        client->set_keep_alive(true);
        const auto guest = client->Post(std::string("/app/createGuest.php?") + kEnvelope, "",
                                        "application/x-www-form-urlencoded");
        const JSONObject reply = json::Parse(guest->body);
        tok = json::GetString(reply, "tok");
        uid = json::GetInt64(reply, "uid");
    }
    ~BenchServer() {
        client.reset();
        server.reset();
        std::filesystem::remove_all(dir);
    }
    std::string DbPath() const { return (dir / "server.db").string(); }
    // The address of a script (with its query) for the signed-in guest.
    std::string Path(const std::string& scriptAndQuery) const {
        const char joint = scriptAndQuery.find('?') == std::string::npos ? '?' : '&';
        return "/app/" + scriptAndQuery + joint + "tok=" + tok + "&" + kEnvelope;
    }
};

}  // namespace mw::bench

#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "server/AccountServices.h"
#include "server/ApiDispatcher.h"
#include "server/Clock.h"
#include "server/Logger.h"
#include "server/RaceProgramme.h"
#include "server/RandomSource.h"
#include "server/Router.h"
#include "server/ServerSettings.h"
#include "server/Storage.h"
#include "server/http/HttpServer.h"

namespace mw::server {

class AccountPages;
class StaticFiles;

struct GameServerConfig {
    std::string dbPath;
    std::string bind = "127.0.0.1";
    int port = 0;  // 0 picks a free port
    // Workers that run the slow scripts (password hashing); 0: one per processor (at least 2).
    // Connections cost none.
    int threads = 0;
    HttpLimits http;
    std::string outboxDir;  // empty: "outbox" beside the database
    // Folder of a web build served to GET requests outside the scripts; empty: none.
    std::string webRoot;
    // Runs the programme and housekeeping once a second on a thread of its own; tests that move
    // a manual clock switch it off and call Tick() themselves.
    bool backgroundTick = true;
    ServerSettings settings;
};

// The reference game server: HTTP front (scripts under /app/, chat under /chat/), storage and
// the periodic work.
class GameServer {
public:
    // Opens the database (applying migrations); throws on failure.
    GameServer(GameServerConfig config, const Clock& clock, Logger& log);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds and starts serving on a thread of its own; returns the port. Throws when the address
    // cannot be bound.
    int Start();
    // Stops serving and joins the threads; safe to call twice.
    void Stop();
    int Port() const { return port_; }

    // One round of periodic work at the clock's current time.
    void Tick();
    // Waits for the work queued after replies (reset mails) to be done.
    void FinishBackgroundWork() { background_->WaitIdle(); }
    // Where the server's own signing key is kept for a database.
    static std::string SigningKeyPath(const std::string& dbPath);

    Storage& GetStorage() { return *storage_; }
    const Outbox& GetOutbox() const { return *outbox_; }
    const RaceProgramme& Programme() const { return *programme_; }
    const ServerSettings& Settings() const { return config_.settings; }

private:
    HttpResponse Route(const HttpRequest& req);
    bool Slow(const HttpRequest& req) const;
    HttpResponse AccountPage(bool activate, bool post, const HttpRequest& req);
    void LogRequest(std::string_view method, std::string_view target, int status);
    void TickLoop();
    void EnsureDevAccount();
    void EnsureSigningKey();
    void EnsureHouseStuds();

    GameServerConfig config_;
    const Clock& clock_;
    Logger& log_;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<RaceProgramme> programme_;
    std::unique_ptr<RandomSource> craftingRandom_;
    std::unique_ptr<PasswordHasher> hasher_;
    std::unique_ptr<LoginThrottle> accountThrottle_;
    std::unique_ptr<LoginThrottle> addressThrottle_;
    std::unique_ptr<LoginThrottle> resetThrottle_;
    std::unique_ptr<LoginThrottle> registrationThrottle_;
    std::unique_ptr<LoginThrottle> guestThrottle_;
    std::unique_ptr<HashGate> hashGate_;
    std::unique_ptr<BackgroundWork> background_;
    std::unique_ptr<Outbox> outbox_;
    std::unique_ptr<AccountServices> accounts_;
    std::unique_ptr<AccountPages> pages_;
    std::unique_ptr<StaticFiles> webFiles_;
    Router router_;
    std::unique_ptr<ApiDispatcher> dispatcher_;
    std::unique_ptr<HttpServer> http_;
    int port_ = 0;
    bool started_ = false;
    std::thread tickThread_;
    std::mutex tickMutex_;
    std::condition_variable tickWake_;
    bool stopping_ = false;
    std::mutex tickRunMutex_;  // one Tick at a time
    std::optional<int64_t> lastCleanup_;
};

}  // namespace mw::server

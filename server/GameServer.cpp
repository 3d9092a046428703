/*
 * Builds the server's services, answers HTTP requests and runs the periodic work. The constructor
 * opens the storage, settles the signing key and registers the handlers; nothing is served until
 * Start binds the port. Requests go through Route, which passes scripts to the dispatcher, mail
 * links to the account pages and other GETs to the web files, while Slow tells the HTTP server
 * which of them take long. Tick cleans up and advances the race programme; Start calls it once,
 * then a thread repeats it until Stop.
 */
#include "server/GameServer.h"

#include <sodium.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/DevelopmentKey.h"
#include "server/AccountMail.h"
#include "server/AccountRules.h"
#include "server/HoundTraining.h"
#include "server/HouseStuds.h"
#include "server/OwnerOnlyFile.h"
#include "server/PlayerFactory.h"
#include "server/SessionTokens.h"
#include "server/handlers/AccountHandlers.h"
#include "server/handlers/AccountPages.h"
#include "server/handlers/BetHandlers.h"
#include "server/handlers/BreedingHandlers.h"
#include "server/handlers/DesignerHandlers.h"
#include "server/handlers/EntryHandlers.h"
#include "server/handlers/EquipmentHandlers.h"
#include "server/handlers/InstantRaceHandlers.h"
#include "server/handlers/KennelHandlers.h"
#include "server/handlers/MarketHandlers.h"
#include "server/handlers/PlatformHandlers.h"
#include "server/handlers/RaceHandlers.h"
#include "server/handlers/RegistrationHandlers.h"
#include "server/handlers/RunnerHandlers.h"
#include "server/handlers/SupportHandlers.h"
#include "server/handlers/TrainingHandlers.h"
#include "server/http/StaticFiles.h"
#include "server/sqlite/SqliteStorage.h"

namespace mw::server {

namespace {

std::string ErrorBody(std::string_view error) {
    JSONObject body = JSONObject::object();
    body["error"] = std::string(error);
    return json::Dump(body);
}

// The script base and name of a path under /app/ or /chat/ (the name may be empty).
std::optional<std::pair<ScriptBase, std::string_view>> ScriptOf(std::string_view path) {
    for (const auto& [prefix, base] : {std::pair{std::string_view("/app/"), ScriptBase::App},
                                       std::pair{std::string_view("/chat/"), ScriptBase::Chat}}) {
        if (path.substr(0, prefix.size()) == prefix) {
            return std::pair{base, path.substr(prefix.size())};
        }
    }
    return std::nullopt;
}

}  // namespace

// Members are built in order of need: a line may dereference only the pointers set above it, so
// the storage comes before the programme and the hasher before the development account.
GameServer::GameServer(GameServerConfig config, const Clock& clock, Logger& log)
    : config_(std::move(config)), clock_(clock), log_(log) {
    SessionTokens::Init();
    if (config_.outboxDir.empty()) {
        // The path is made absolute first, because a bare file name has no parent folder:
        // "game.db" started in /srv gives /srv/outbox.
        config_.outboxDir =
            (std::filesystem::absolute(config_.dbPath).parent_path() / "outbox").string();
    }
    outbox_ = std::make_unique<Outbox>(config_.outboxDir);
    // Every player's data: the owner's alone. SQLite gives its journal files the same mode.
    CreateOwnerOnly(config_.dbPath);
    // Journal files left by an earlier run may have wider modes. Errors are dropped, as on a first
    // start the files do not exist yet.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ec;
        std::filesystem::permissions(
            config_.dbPath + suffix,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
    }
    // Crafts draw from a stream of their own, so a seeded run's crafts do not depend on how
    // many races the programme has drawn.
    craftingRandom_ = std::make_unique<RandomSource>(config_.settings.randomSeed);
    storage_ = std::make_unique<SqliteStorage>(config_.dbPath);
    // Runs before the programme and the dispatcher are given the settings, so they get the final
    // key.
    EnsureSigningKey();
    programme_ = std::make_unique<RaceProgramme>(*storage_, config_.settings, log_);
    const ServerSettings& settings = config_.settings;
    hasher_ = std::make_unique<PasswordHasher>(settings.cheapPasswordHashing);
    accountThrottle_ =
        std::make_unique<LoginThrottle>(settings.loginWindow, settings.loginFailuresPerAccount);
    addressThrottle_ =
        std::make_unique<LoginThrottle>(settings.loginWindow, settings.loginFailuresPerAddress);
    resetThrottle_ =
        std::make_unique<LoginThrottle>(settings.loginWindow, settings.loginFailuresPerAccount);
    registrationThrottle_ =
        std::make_unique<LoginThrottle>(settings.creationWindow, settings.registrationsPerAddress);
    guestThrottle_ =
        std::make_unique<LoginThrottle>(settings.creationWindow, settings.guestsPerAddress);
    // A configured count of zero leaves the number to the machine's memory and processors,
    // reckoned from what one hash of this hasher takes.
    hashGate_ = std::make_unique<HashGate>(settings.maxConcurrentHashes > 0
                                               ? settings.maxConcurrentHashes
                                               : HashGate::SlotsForMachine(hasher_->MemoryLimit()));
    background_ = std::make_unique<BackgroundWork>(*storage_, config_.settings, log_);
    accounts_ = std::make_unique<AccountServices>(AccountServices{
        *hasher_, *accountThrottle_, *addressThrottle_, *resetThrottle_, *registrationThrottle_,
        *guestThrottle_, *hashGate_, *background_, *outbox_});
    pages_ = std::make_unique<AccountPages>(*storage_, clock_, *hasher_);
    if (!config_.webRoot.empty()) {
        webFiles_ = std::make_unique<StaticFiles>(config_.webRoot);
    }
    EnsureDevAccount();
    EnsureHouseStuds();
    RegisterAccountHandlers(router_);
    RegisterRegistrationHandlers(router_);
    RegisterPlatformHandlers(router_);
    RegisterRaceHandlers(router_);
    RegisterKennelHandlers(router_);
    RegisterRunnerHandlers(router_);
    RegisterMarketHandlers(router_);
    RegisterEquipmentHandlers(router_, *craftingRandom_);
    RegisterEntryHandlers(router_);
    RegisterInstantRaceHandlers(router_);
    RegisterBetHandlers(router_);
    RegisterSupportHandlers(router_);
    RegisterTrainingHandlers(router_);
    RegisterBreedingHandlers(router_);
    RegisterDesignerHandlers(router_);
    dispatcher_ = std::make_unique<ApiDispatcher>(*storage_, clock_, router_, config_.settings,
                                                  log_, programme_.get(), accounts_.get());
    // hardware_concurrency may return 0 when the count is unknown; the max then still gives two
    // workers.
    const size_t workers = config_.threads > 0 ? static_cast<size_t>(config_.threads)
                                               : std::max(2u, std::thread::hardware_concurrency());
    http_ = std::make_unique<HttpServer>(
        config_.http, workers, [this](const HttpRequest& req) { return Route(req); },
        [this](const HttpRequest& req) { return Slow(req); },
        [this](std::string_view method, std::string_view target, int status) {
            LogRequest(method, target, status);
        });
}

// Stop comes first, so that no request or tick can queue more work while the queue is being torn
// down.
GameServer::~GameServer() {
    Stop();
    // Queued work ends before the services it uses.
    background_.reset();
}

// For "game.db" this is "game.db.signing-key", so each database has a key of its own.
std::string GameServer::SigningKeyPath(const std::string& dbPath) {
    return dbPath + ".signing-key";
}

// Without a configured key the server signs with its own: random, made once, readable by its
// owner only. The development key is public and taken only when asked for.
void GameServer::EnsureSigningKey() {
    std::string& key = config_.settings.signingKey;
    if (key == platform::kDevelopmentSigningKey) {
        log_.Line(
            "warning: the public development signing key is in use: anyone can sign in as any "
            "platform user (development only)");
        return;
    }
    if (!key.empty()) {
        return;
    }
    const std::string path = SigningKeyPath(config_.dbPath);
    key = ReadSigningKey(path);
    if (!key.empty()) {
        return;
    }
    std::array<unsigned char, 32> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    // 32 bytes become 64 hex digits; sodium_bin2hex also writes a closing zero, so the buffer has
    // 65 characters and the last is taken off afterwards.
    std::string hex(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    hex.pop_back();
    // Stored before it is used, so that the next start can find the same key.
    WriteOwnerOnly(path, hex + "\n");
    key = hex;
    log_.Line("made a new signing key for the platform sign-in codes");
}

// The checks go from scripts to the two mail link pages and then the web files. A script path with
// a wrong method ends here with 405 and does not fall through to the web files.
HttpResponse GameServer::Route(const HttpRequest& req) {
    const bool post = req.method == "POST";
    if (const auto script = ScriptOf(req.path)) {
        if (!post) {
            return {405,
                    "application/json",
                    ErrorBody("scripts answer POST only"),
                    {{"Allow", "POST"}}};
        }
        if (script->second.empty()) {
            return {404, "application/json", ErrorBody("not found"), {}};
        }
        const ApiResponse out = dispatcher_->Handle(script->first, script->second, req.query,
                                                    req.contentType, req.body, req.remoteAddress);
        return {out.status, "application/json; charset=utf-8", out.body, {}};
    }
    const bool activate = req.path == AccountMail::kActivatePath;
    if (activate || req.path == AccountMail::kResetPath) {
        if (!post && req.method != "GET") {
            return {405, "text/plain", "GET or POST\n", {{"Allow", "GET, POST"}}};
        }
        return AccountPage(activate, post, req);
    }
    // An unknown path under /account/ is kept from the web files and gets the JSON 404. Without a
    // web root this holds for every path that is left.
    if (webFiles_ && req.method == "GET" && req.path.rfind("/account/", 0) != 0) {
        StaticFiles::File file = webFiles_->Get(req.target);
        return {file.status, file.contentType, std::move(file.body), {}};
    }
    return {404, "application/json", ErrorBody("not found"), {}};
}

// Scripts that hash a password (those with a preparation step) and the password form of a reset
// link; everything else is quick.
bool GameServer::Slow(const HttpRequest& req) const {
    if (req.method != "POST") {
        return false;
    }
    if (req.path == AccountMail::kResetPath) {
        return true;
    }
    const auto script = ScriptOf(req.path);
    const auto* route = script ? router_.Find(script->first, script->second) : nullptr;
    return route && route->prepare;
}

// The pages behind the e-mailed links. The token travels in the address, so the pages send no
// referrer, are not cached and run no script.
HttpResponse GameServer::AccountPage(bool activate, bool post, const HttpRequest& req) {
    std::optional<RequestParams> params;
    // A GET needs no body, so only a POST must declare a form. The prefix test lets a charset
    // parameter follow; another type leaves params unset and ends in the 400 page.
    if (!post || req.contentType.rfind("application/x-www-form-urlencoded", 0) == 0) {
        params = RequestParams::Parse(req.query, post ? req.body : "");
    }
    AccountPages::Page out;
    if (!params) {
        out = {400, "<!DOCTYPE html><p>The form could not be read.</p>\n"};
    } else {
        try {
            out = activate ? pages_->Activate(post, *params) : pages_->Reset(post, *params);
        } catch (const std::exception& e) {
            log_.Line(std::string("error in an account page: ") + e.what());
            out = {500, "<!DOCTYPE html><p>Something went wrong. Please try again.</p>\n"};
        }
    }
    return {out.status,
            "text/html; charset=utf-8",
            std::move(out.html),
            {{"Cache-Control", "no-store"},
             {"Referrer-Policy", "no-referrer"},
             {"X-Frame-Options", "DENY"},
             {"Content-Security-Policy",
              "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'"}}};
}

void GameServer::LogRequest(std::string_view method, std::string_view target, int status) {
    const size_t mark = target.find('?');
    // Without a question mark, mark is npos: substr then takes the whole target, while mark + 1
    // below would wrap to 0 and repeat it as the query, hence the test for npos.
    const std::string_view path = target.substr(0, mark);
    std::string line = std::string(method) + " " + std::string(path);
    // The account pages carry a link token in the address.
    const std::string query = path.rfind("/account/", 0) == 0 || mark == std::string_view::npos
                                  ? std::string()
                                  : RedactQuery(target.substr(mark + 1));
    if (!query.empty()) {
        line += "?" + query;
    }
    line += " " + std::to_string(status);
    log_.Line(line);
}

int GameServer::Start() {
    if (started_) {
        return port_;
    }
    port_ = http_->Start(config_.bind, config_.port);
    started_ = true;
    if (config_.settings.publicBaseUrl.empty()) {
        config_.settings.publicBaseUrl = "http://127.0.0.1:" + std::to_string(port_);
    }
    // A first round runs on the caller's thread, so the programme gets its first advance before
    // Start returns, also when the background thread is switched off.
    Tick();
    if (config_.backgroundTick) {
        tickThread_ = std::thread([this] { TickLoop(); });
    }
    log_.Line("listening on " + config_.bind + ":" + std::to_string(port_));
    return port_;
}

void GameServer::Stop() {
    {
        // Set under the mutex that TickLoop holds between testing the flag and waiting; otherwise
        // the wake-up could fall in that gap and be missed until the one-second wait ran out.
        std::lock_guard lock(tickMutex_);
        stopping_ = true;
    }
    tickWake_.notify_all();
    // Waits for a round in progress to finish. The thread is not joinable when none was started or
    // a former call has joined it.
    if (tickThread_.joinable()) {
        tickThread_.join();
    }
    if (started_) {
        started_ = false;
        http_->Stop();
        log_.Line("stopped");
        log_.Flush();
    }
}

// tickRunMutex_ also guards lastCleanup_, as callers and the background thread may both come here.
// An exception is logged rather than passed on, since one that left the background thread's
// function would end the process.
void GameServer::Tick() {
    std::lock_guard lock(tickRunMutex_);
    const int64_t now = clock_.Now();
    try {
        // Cleans up on the first round, an hour after the last cleanup, or when the clock has
        // moved back. After a cleanup at 10,000 the next is due at 13,600; with the clock set back
        // to 9,000 it runs at once.
        if (!lastCleanup_ || now - *lastCleanup_ >= 3600 || now < *lastCleanup_) {
            auto tx = storage_->Begin(TransactionMode::Write);
            tx->DeleteExpiredSessions(now);
            tx->DeleteExpiredAccountTokens(now);
            tx->DeleteExpiredNonces(now);
            tx->DeleteActivityBefore(now - 7 * 24 * 3600);
            tx->DeleteStaleTrainingChecks(now - HoundTraining::kCheckLifetime);
            tx->Commit();
            // Noted only after the commit, so a failed cleanup is tried again on the next round;
            // the programme is not advanced in the failed one.
            lastCleanup_ = now;
        }
        programme_->Advance(now);
    } catch (const std::exception& e) {
        log_.Line(std::string("periodic work failed: ") + e.what());
    }
}

// The development account of the client's settings, made (activated) when the server is asked
// for it and the e-mail is still free; an existing account is left as it is.
void GameServer::EnsureDevAccount() {
    const ServerSettings& settings = config_.settings;
    if (settings.devAccountEmail.empty() || settings.devAccountPassword.empty()) {
        return;
    }
    const std::string email = AccountRules::NormaliseEmail(settings.devAccountEmail);
    // One write transaction spans the searches and the inserts, so that the e-mail and the name
    // found free are still free when they are stored.
    auto tx = storage_->Begin(TransactionMode::Write);
    if (tx->FindAccountByEmail(email)) {
        return;
    }
    // Hashed before the player is made; a failure throws out of the constructor, and the server
    // does not come up.
    const auto hash = hasher_->Hash(settings.devAccountPassword);
    if (!hash) {
        throw std::runtime_error("cannot hash the development account's password");
    }
    std::string name = "Developer";
    // Tries "Developer", "Developer2", "Developer3" and so on until a name is free.
    for (int n = 2; tx->FindPlayerByName(name); ++n) {
        name = "Developer" + std::to_string(n);
    }
    const PlayerRecord player =
        PlayerFactory::Create(*tx, settings, clock_.Now(), name, /*guest=*/false);
    AccountRecord account;
    account.uid = player.uid;
    account.email = email;
    account.passwordHash = *hash;
    account.activated = true;
    tx->InsertAccount(account);
    tx->Commit();
    log_.Line("development account created (uid " + std::to_string(player.uid) + ")");
}

// The breeders' studs, so that an empty server has studs in every price band.
void GameServer::EnsureHouseStuds() {
    auto tx = storage_->Begin(TransactionMode::Write);
    // Commits only when Ensure reports new studs; otherwise there is nothing to keep.
    if (HouseStuds::Ensure(*tx, config_.settings, clock_.Now()) > 0) {
        tx->Commit();
        log_.Line("house studs created");
    }
}

// Holds tickMutex_ except while a round runs and the log is flushed, so that Stop can set the flag
// without waiting for a long Tick.
void GameServer::TickLoop() {
    std::unique_lock lock(tickMutex_);
    while (!stopping_) {
        // There is no predicate: a chance wake-up only brings the next round forward, and the flag
        // is tested right after.
        tickWake_.wait_for(lock, std::chrono::seconds(1));
        if (stopping_) {
            break;
        }
        lock.unlock();
        Tick();
        // The log is written out here rather than line by line on the request path.
        log_.Flush();
        lock.lock();
    }
}

}  // namespace mw::server

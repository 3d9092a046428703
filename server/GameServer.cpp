#include "server/GameServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "server/AccountMail.h"
#include "server/AccountRules.h"
#include "server/HoundTraining.h"
#include "server/HouseStuds.h"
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

std::string QueryOf(const std::string& target) {
    const size_t mark = target.find('?');
    return mark == std::string::npos ? std::string() : target.substr(mark + 1);
}

std::string ErrorBody(std::string_view error) {
    JSONObject body = JSONObject::object();
    body["error"] = std::string(error);
    return json::Dump(body);
}

}  // namespace

GameServer::GameServer(GameServerConfig config, const Clock& clock, Logger& log)
    : config_(std::move(config)), clock_(clock), log_(log) {
    SessionTokens::Init();
    if (config_.outboxDir.empty()) {
        config_.outboxDir =
            (std::filesystem::absolute(config_.dbPath).parent_path() / "outbox").string();
    }
    outbox_ = std::make_unique<Outbox>(config_.outboxDir);
    // Crafts draw from a stream of their own, so a seeded run's crafts do not depend on how
    // many races the programme has drawn.
    craftingRandom_ = std::make_unique<RandomSource>(config_.settings.randomSeed);
    storage_ = std::make_unique<SqliteStorage>(config_.dbPath);
    programme_ = std::make_unique<RaceProgramme>(*storage_, config_.settings, log_);
    const ServerSettings& settings = config_.settings;
    hasher_ = std::make_unique<PasswordHasher>(settings.cheapPasswordHashing);
    accountThrottle_ =
        std::make_unique<LoginThrottle>(settings.loginWindow, settings.loginFailuresPerAccount);
    addressThrottle_ =
        std::make_unique<LoginThrottle>(settings.loginWindow, settings.loginFailuresPerAddress);
    accounts_ = std::make_unique<AccountServices>(
        AccountServices{*hasher_, *accountThrottle_, *addressThrottle_, *outbox_});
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
    http_ = std::make_unique<httplib::Server>();
    ConfigureHttp();
}

GameServer::~GameServer() {
    Stop();
}

void GameServer::ConfigureHttp() {
    auto& svr = *http_;
    const size_t threads = static_cast<size_t>(std::max(1, config_.threads));
    // httplib takes ownership of the queue it is handed.
    svr.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    svr.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    });
    // Small replies on kept-alive connections otherwise wait for the peer's delayed ACK.
    svr.set_tcp_nodelay(true);
    svr.set_keep_alive_max_count(100000);
    svr.set_keep_alive_timeout(5);
    svr.set_payload_max_length(64 * 1024);

    // Bodies are read through a content reader: httplib's own form parsing stops at 8 KiB,
    // where the limit here is the payload limit above.
    auto serve = [this](ScriptBase base) {
        return [this, base](const httplib::Request& req, httplib::Response& res,
                            const httplib::ContentReader& reader) {
            std::string body;
            const bool read = reader([&body](const char* data, size_t length) {
                body.append(data, length);
                return true;
            });
            if (!read) {
                if (res.status < 400) {
                    res.status = 400;
                }
                return;
            }
            const ApiResponse out =
                dispatcher_->Handle(base, req.matches[1].str(), QueryOf(req.target),
                                    req.get_header_value("Content-Type"), body, req.remote_addr);
            res.status = out.status;
            res.set_content(out.body, "application/json; charset=utf-8");
        };
    };
    svr.Post(R"(/app/(.+))", serve(ScriptBase::App));
    svr.Post(R"(/chat/(.+))", serve(ScriptBase::Chat));
    auto notPost = [](const httplib::Request&, httplib::Response& res) {
        res.status = 405;
        res.set_header("Allow", "POST");
        res.set_content(ErrorBody("scripts answer POST only"), "application/json");
    };
    svr.Get(R"(/(app|chat)/.*)", notPost);

    // The pages behind the e-mailed links. The token travels in the address, so the pages send
    // no referrer, are not cached and run no script.
    auto page = [this](bool activate) {
        return [this, activate](const httplib::Request& req, httplib::Response& res) {
            const bool post = req.method == "POST";
            const std::string contentType = req.get_header_value("Content-Type");
            std::optional<RequestParams> params;
            if (!post || contentType.rfind("application/x-www-form-urlencoded", 0) == 0) {
                params = RequestParams::Parse(QueryOf(req.target), post ? req.body : "");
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
            res.status = out.status;
            res.set_header("Cache-Control", "no-store");
            res.set_header("Referrer-Policy", "no-referrer");
            res.set_header("X-Frame-Options", "DENY");
            res.set_header("Content-Security-Policy",
                           "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'");
            res.set_content(out.html, "text/html; charset=utf-8");
        };
    };
    svr.Get(std::string(AccountMail::kActivatePath), page(true));
    svr.Post(std::string(AccountMail::kActivatePath), page(true));
    svr.Get(std::string(AccountMail::kResetPath), page(false));
    svr.Post(std::string(AccountMail::kResetPath), page(false));

    if (webFiles_) {
        svr.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            const bool script = req.path.rfind("/app/", 0) == 0 ||
                                req.path.rfind("/chat/", 0) == 0 ||
                                req.path.rfind("/account/", 0) == 0;
            const StaticFiles::File file =
                script ? StaticFiles::File{404, "text/plain; charset=utf-8", "not found\n"}
                       : webFiles_->Get(req.target);
            res.status = file.status;
            res.set_content(file.body, file.contentType);
        });
    }

    svr.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            if (!res.body.empty()) {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            const char* error = res.status == 413   ? "request body over 64 KiB"
                                : res.status == 404 ? "not found"
                                                    : "request refused";
            res.set_content(ErrorBody(error), "application/json");
            return httplib::Server::HandlerResponse::Handled;
        }));
    svr.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        std::string line = req.method + " " + req.path;
        // The account pages carry a link token in the address.
        const std::string query =
            req.path.rfind("/account/", 0) == 0 ? std::string() : RedactQuery(QueryOf(req.target));
        if (!query.empty()) {
            line += "?" + query;
        }
        line += " " + std::to_string(res.status);
        log_.Line(line);
    });
}

int GameServer::Start() {
    if (listenThread_.joinable()) {
        return port_;
    }
    if (config_.port == 0) {
        port_ = http_->bind_to_any_port(config_.bind);
        if (port_ < 0) {
            port_ = 0;
        }
    } else if (http_->bind_to_port(config_.bind.c_str(), config_.port)) {
        port_ = config_.port;
    }
    if (port_ <= 0) {
        throw std::runtime_error("cannot listen on " + config_.bind + ":" +
                                 std::to_string(config_.port));
    }
    if (config_.settings.publicBaseUrl.empty()) {
        config_.settings.publicBaseUrl = "http://127.0.0.1:" + std::to_string(port_);
    }
    Tick();
    listenThread_ = std::thread([this] { http_->listen_after_bind(); });
    if (config_.backgroundTick) {
        tickThread_ = std::thread([this] { TickLoop(); });
    }
    log_.Line("listening on " + config_.bind + ":" + std::to_string(port_));
    return port_;
}

void GameServer::Stop() {
    {
        std::lock_guard lock(tickMutex_);
        stopping_ = true;
    }
    tickWake_.notify_all();
    if (tickThread_.joinable()) {
        tickThread_.join();
    }
    if (listenThread_.joinable()) {
        http_->stop();
        listenThread_.join();
        log_.Line("stopped");
    }
}

void GameServer::Tick() {
    std::lock_guard lock(tickRunMutex_);
    const int64_t now = clock_.Now();
    try {
        if (!lastCleanup_ || now - *lastCleanup_ >= 3600 || now < *lastCleanup_) {
            auto tx = storage_->Begin(TransactionMode::Write);
            tx->DeleteExpiredSessions(now);
            tx->DeleteExpiredAccountTokens(now);
            tx->DeleteExpiredNonces(now);
            tx->DeleteActivityBefore(now - 7 * 24 * 3600);
            tx->DeleteStaleTrainingChecks(now - HoundTraining::kCheckLifetime);
            tx->Commit();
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
    auto tx = storage_->Begin(TransactionMode::Write);
    if (tx->FindAccountByEmail(email)) {
        return;
    }
    const auto hash = hasher_->Hash(settings.devAccountPassword);
    if (!hash) {
        throw std::runtime_error("cannot hash the development account's password");
    }
    std::string name = "Developer";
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
    if (HouseStuds::Ensure(*tx, config_.settings, clock_.Now()) > 0) {
        tx->Commit();
        log_.Line("house studs created");
    }
}

void GameServer::TickLoop() {
    std::unique_lock lock(tickMutex_);
    while (!stopping_) {
        tickWake_.wait_for(lock, std::chrono::seconds(1));
        if (stopping_) {
            break;
        }
        lock.unlock();
        Tick();
        lock.lock();
    }
}

}  // namespace mw::server

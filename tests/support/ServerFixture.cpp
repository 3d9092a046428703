/*
 * Runs a real game server on a loopback port and talks to it over HTTP, so a test sees what a
 * client would: replies, web pages, the mails written to the outbox and the log. Construction
 * fixes the settings a test depends on, then starts the server, its log and one keep-alive client;
 * Restart swaps all three while keeping the configuration and clock. Requests go through Post for
 * the game's scripts and Page for other paths. A link that LastLink takes from a mail can be
 * passed straight to Page.
 */
#include "tests/support/ServerFixture.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

namespace mw::server::testing {

ServerFixture::ServerFixture(GameServerConfig config)
    : ServerFixture(std::move(config), ownClock_) {}

ServerFixture::ServerFixture(GameServerConfig config, ManualClock& clock)
    : config_(std::move(config)), clock_(clock) {
    // These five settings replace whatever the caller passed. Port 0 lets the system pick a free
    // port, so StartServer has to read the real one back from Start().
    config_.dbPath = DbPath();
    config_.bind = "127.0.0.1";
    config_.port = 0;
    config_.threads = 4;
    config_.backgroundTick = false;
    StartServer();
}

ServerFixture::~ServerFixture() {
    // The client goes first, closing its kept-alive connection before the server shuts down.
    client_.reset();
    server_.reset();
}

void ServerFixture::StartServer() {
    log_ = std::make_unique<Logger>((dir_.Path() / "server.log").string());
    server_ = std::make_unique<GameServer>(config_, clock_, *log_);
    port_ = server_->Start();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    client_->set_keep_alive(true);
    // Paths are sent as written, so a caller must pass special characters through Encode first.
    client_->set_url_encode(false);
}

// The server object stays, but client_ is now null: Post and Page can't be used until Restart.
void ServerFixture::StopServer() {
    client_.reset();
    server_->Stop();
}

// The old server holds a reference to the old log, so it must be gone before StartServer replaces
// log_. The port may change, which leaves clients from an earlier NewClient pointing at the old
// one.
void ServerFixture::Restart() {
    client_.reset();
    server_.reset();
    StartServer();
}

ServerFixture::Result ServerFixture::Post(const std::string& scriptAndQuery,
                                          const std::string& body, const std::string& contentType) {
    Result out;
    auto res = client_->Post(("/app/" + scriptAndQuery).c_str(), body, contentType.c_str());
    // With no response at all, the caller gets a Result with nothing filled in.
    if (!res) {
        return out;
    }
    out.status = res->status;
    out.body = res->body;
    out.json = json::Parse(res->body);
    return out;
}

// The token is inserted unencoded. "a.php" gets "?tok=...", while "a.php?x=1" gets "&tok=...".
std::string ServerFixture::WithEnvelope(const std::string& script, const std::string& token) {
    const bool hasQuery = script.find('?') != std::string::npos;
    return script + (hasQuery ? "&" : "?") + "tok=" + token + "&ver=1.6&pfrm=1&chc=12345";
}

GameServerConfig ServerFixture::Cheap() {
    GameServerConfig config;
    config.settings.cheapPasswordHashing = true;
    // Tests make many accounts from one address; the throttle's own tests set their limits.
    config.settings.guestsPerAddress = 1000;
    config.settings.registrationsPerAddress = 1000;
    return config;
}

ServerFixture::Result ServerFixture::Page(const std::string& pathAndQuery,
                                          const std::optional<std::string>& body) {
    Result out;
    // An empty string is still a body and makes a POST; only nullopt makes a GET.
    auto res = body
                   ? client_->Post(pathAndQuery.c_str(), *body, "application/x-www-form-urlencoded")
                   : client_->Get(pathAndQuery.c_str());
    if (!res) {
        return out;
    }
    out.status = res->status;
    out.body = res->body;
    return out;
}

std::vector<std::string> ServerFixture::Mails() const {
    // Lets pending work end first, so that mail it still has to write is in the folder.
    server_->FinishBackgroundWork();
    std::vector<std::filesystem::path> files;
    const std::filesystem::path dir = server_->GetOutbox().Dir();
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == ".eml") {
            files.push_back(entry.path());
        }
    }
    // Names start with the time and end with a counter; sort on the counter.
    auto counter = [](const std::filesystem::path& p) {
        const std::string stem = p.stem().string();
        // Compared as numbers, because as text "10" would sort before "9".
        return std::stoll(stem.substr(stem.rfind('-') + 1));
    };
    std::sort(files.begin(), files.end(),
              [&](const auto& a, const auto& b) { return counter(a) < counter(b); });
    std::vector<std::string> mails;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        mails.push_back(text.str());
    }
    return mails;
}

// Looks only at the newest mail and returns its first link without scheme, host and port, or "" if
// there is none.
std::string ServerFixture::LastLink() const {
    const auto mails = Mails();
    if (mails.empty()) {
        return "";
    }
    std::smatch match;
    static const std::regex kLink(R"(http://127\.0\.0\.1:[0-9]+(/account/[a-z]+\?t=[0-9a-f]{64}))");
    if (!std::regex_search(mails.back(), match, kLink)) {
        return "";
    }
    return match[1].str();
}

std::string ServerFixture::TokenOf(const std::string& link) {
    const size_t mark = link.find("?t=");
    return mark == std::string::npos ? std::string() : link.substr(mark + 3);
}

std::unique_ptr<httplib::Client> ServerFixture::NewClient() const {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
    client->set_keep_alive(true);
    client->set_url_encode(false);
    return client;
}

std::string ServerFixture::Encode(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so bytes from 128 up give a valid index into kHex: 0xC3 becomes "%C3", and a space
    // "%20".
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_') {
            out.push_back(static_cast<char>(c));
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string ServerFixture::NewGuest() {
    return json::GetString(Post(WithEnvelope("createGuest.php", "")).json, "tok");
}

std::string ServerFixture::LogText() const {
    // Buffered lines must reach the file before it is read.
    log_->Flush();
    std::ifstream in(dir_.Path() / "server.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace mw::server::testing

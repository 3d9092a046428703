/*
 * Takes a request from script name to finished JSON reply. Handle turns away what needs no
 * transaction (unknown script, bad form data, unsupported version) and catches exceptions from
 * Run. Run does the optional prepare step, opens the route's transaction, finds the session and
 * player, calls the handler, and then adds waiting messages and player changes. The session's
 * expiry is extended last, in a transaction of its own.
 */
#include "server/ApiDispatcher.h"

#include <exception>

#include "server/SessionTokens.h"
#include "server/StorageError.h"

namespace mw::server {

namespace {

constexpr const char* kFormType = "application/x-www-form-urlencoded";

// These bodies are built without a Reply, so they carry neither the server time nor messages.
ApiResponse ErrorResponse(int status, std::string_view error) {
    JSONObject body = JSONObject::object();
    body["error"] = std::string(error);
    return {status, json::Dump(body)};
}

bool IsFormBody(std::string_view contentType) {
    const size_t semicolon = contentType.find(';');
    // Parameters such as a charset are cut off. Without a semicolon, find gives npos and substr
    // keeps the whole text.
    std::string_view type = contentType.substr(0, semicolon);
    while (!type.empty() && type.back() == ' ') {
        type.remove_suffix(1);
    }
    // Equal lengths are needed before the loop below, which indexes both strings with the same i.
    if (type.size() != std::string_view(kFormType).size()) {
        return false;
    }
    for (size_t i = 0; i < type.size(); ++i) {
        const char c = type[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != kFormType[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

ApiDispatcher::ApiDispatcher(Storage& storage, const Clock& clock, const Router& router,
                             const ServerSettings& settings, Logger& log,
                             const RaceProgramme* programme, AccountServices* accounts)
    : storage_(storage),
      clock_(clock),
      router_(router),
      settings_(settings),
      log_(log),
      programme_(programme),
      accounts_(accounts) {}

ApiResponse ApiDispatcher::Handle(ScriptBase base, std::string_view script, std::string_view query,
                                  std::string_view contentType, std::string_view body,
                                  std::string_view remoteAddress) {
    const Route* route = router_.Find(base, script);
    if (!route) {
        return ErrorResponse(404, "unknown script");
    }
    // A request without a body needs no content type, so one with only a query string passes.
    if (!body.empty() && !IsFormBody(contentType)) {
        return ErrorResponse(400, "the body must be application/x-www-form-urlencoded");
    }
    const auto params = RequestParams::Parse(query, body);
    if (!params) {
        return ErrorResponse(400, "malformed form data");
    }
    // The clock is read once, so session checks, the handler and the reply all work with the same
    // time.
    const int64_t now = clock_.Now();
    if (settings_.supportedVersions.count(params->Get("ver")) == 0) {
        Reply reply;
        reply.AddMessage(
            "This version of Marrowind is no longer supported. Please update the game to keep "
            "playing.",
            "Update Required");
        reply["fatal_error"] = 1;
        return {200, reply.Finish(now)};
    }
    try {
        return Run(*route, *params, now, remoteAddress);
    } catch (const std::exception& e) {
        // The exception's text goes to the log only; the client gets a fixed message.
        log_.Line(std::string("error in ") + std::string(script) + ": " + e.what());
        return ErrorResponse(500, "internal error");
    }
}

ApiResponse ApiDispatcher::Run(const Route& route, const RequestParams& params, int64_t now,
                               std::string_view remoteAddress) {
    Reply reply;
    PreparedWork prepared;
    // Runs before the transaction opens, so slow work here does not hold one. It also runs before
    // the session is looked up, so it cannot count on a signed-in player. Returning false means
    // the reply is already complete and the handler is skipped.
    if (route.prepare) {
        PrepareContext pre{params, storage_, settings_, accounts_, now, remoteAddress, reply};
        if (!route.prepare(pre, prepared)) {
            return {200, reply.Finish(now)};
        }
    }
    auto tx = storage_.Begin(route.mode);
    RequestContext ctx{params, *tx, settings_, programme_, now,           reply,
                       {},     {},  {},        accounts_,  remoteAddress, std::move(prepared)};
    if (route.needsSession) {
        ctx.sessionHash = SessionTokens::Hash(params.Get("tok"));
        if (ctx.sessionHash) {
            ctx.session = tx->FindSession(*ctx.sessionHash);
        }
        // A session whose expiry equals now has already ended. A missing, unknown or expired token
        // and a session without a player all leave ctx.player empty and get the same answer.
        if (ctx.session && ctx.session->expiresAt > now) {
            ctx.player = tx->FindPlayer(ctx.session->uid);
        }
        if (!ctx.player) {
            // A fresh Reply is used, so nothing the prepare step wrote goes out with a lost
            // session.
            Reply lost;
            lost["sesslost"] = 1;
            return {200, lost.Finish(now)};
        }
    }
    // A copy, because the handler may change ctx.player. It is empty on routes that need no
    // session, which then skip messages and player changes.
    const auto before = ctx.player;
    route.handler(ctx);
    bool messagesWaiting = false;
    if (tx->Writable()) {
        if (before) {
            // Taking the messages in the handler's transaction makes their removal commit together
            // with its changes. The player is read again afterwards to find what changed since the
            // copy.
            DeliverMessages(*tx, before->uid, reply);
            if (const auto after = tx->FindPlayer(before->uid)) {
                reply.SetPlayerChanges(*before, *after);
            }
        }
        tx->Commit();
    } else if (before) {
        // A read transaction can only look for messages; taking them needs the write transaction
        // below.
        messagesWaiting = tx->HasPlayerMessages(before->uid);
    }
    // Closed before another is opened, so the request does not hold two transactions at once.
    tx.reset();
    if (messagesWaiting) {
        auto write = storage_.Begin(TransactionMode::Write);
        // Another request may have taken the messages in the meantime; then none are found and the
        // reply stays as it was.
        DeliverMessages(*write, before->uid, reply);
        write->Commit();
    }
    // This looks at the session as the handler left it, so a handler that clears it also prevents
    // the extension.
    if (ctx.session && ctx.sessionHash && ctx.session->expiresAt > now) {
        RefreshSession(*ctx.sessionHash, *ctx.session, now);
    }
    return {200, reply.Finish(now)};
}

// Messages left for the player (a programme race's result, a grade change) go out with the next
// reply, taken in a write transaction so that two replies at once cannot both carry them. The
// balance goes with them: the prize was paid outside this request.
void ApiDispatcher::DeliverMessages(StorageTransaction& tx, int64_t uid, Reply& reply) {
    const std::vector<PlayerMessageRecord> messages = tx.TakePlayerMessages(uid);
    if (messages.empty()) {
        return;
    }
    for (const PlayerMessageRecord& m : messages) {
        reply.AddMessage(m.msg, m.head, m.ico);
    }
    if (const auto player = tx.FindPlayer(uid)) {
        reply.SetBalance(*player);
    }
}

void ApiDispatcher::RefreshSession(const TokenHash& hash, const SessionRecord& session,
                                   int64_t now) {
    const int64_t wanted = now + settings_.sessionLifetime;
    // Saves a write on most requests. With a lifetime of 1000 and a step of 100, a session ending
    // at 1950 is left alone at time 1000 (gain 50) and extended at 1050 (gain 100).
    if (wanted - session.expiresAt < settings_.sessionRefreshStep) {
        return;
    }
    auto tx = storage_.Begin(TransactionMode::Write);
    tx->SetSessionExpiry(hash, wanted);
    tx->Commit();
}

}  // namespace mw::server

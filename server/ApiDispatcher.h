#pragma once

#include <string>
#include <string_view>

#include "server/Clock.h"
#include "server/Logger.h"
#include "server/Reply.h"
#include "server/Router.h"
#include "server/ServerSettings.h"
#include "server/Storage.h"

namespace mw::server {

struct ApiResponse {
    int status = 200;
    std::string body;
};

// The request pipeline, independent of the HTTP library: route lookup, form decoding, the
// envelope checks (rules version, session), one transaction around the handler, the generic
// player fields and the server time in the reply.
class ApiDispatcher {
public:
    ApiDispatcher(Storage& storage, const Clock& clock, const Router& router,
                  const ServerSettings& settings, Logger& log,
                  const RaceProgramme* programme = nullptr, AccountServices* accounts = nullptr);

    ApiResponse Handle(ScriptBase base, std::string_view script, std::string_view query,
                       std::string_view contentType, std::string_view body,
                       std::string_view remoteAddress = {});

private:
    ApiResponse Run(const Route& route, const RequestParams& params, int64_t now,
                    std::string_view remoteAddress);
    void RefreshSession(const TokenHash& hash, const SessionRecord& session, int64_t now);
    static void DeliverMessages(StorageTransaction& tx, int64_t uid, Reply& reply);

    Storage& storage_;
    const Clock& clock_;
    const Router& router_;
    const ServerSettings& settings_;
    Logger& log_;
    const RaceProgramme* programme_;
    AccountServices* accounts_;
};

}  // namespace mw::server

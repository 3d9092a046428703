/*
 * Sends POST requests through C functions provided by the page's JavaScript and matches replies to
 * callbacks by request id. Post stores the callback and starts the request, Poll takes in all
 * waiting replies and then runs their callbacks, and the cancel methods forget the callback and
 * tell the page. A callback therefore runs at most once, and only from Poll.
 */
#include "engine/services/BrowserHttpClient.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

extern "C" {
// web/marrowind_library.js
void mw_http_post(int id, const char* url, const char* body, int bodyLength, const char* type,
                  int timeoutMs, int maxBytes);
void mw_http_cancel(int id);
int mw_http_next(int32_t* out);
void mw_http_copy(char* body, char* error);
}

namespace mw {

BrowserHttpClient::~BrowserHttpClient() {
    CancelAll();
}

HttpClient::RequestId BrowserHttpClient::Post(HttpRequest request, Callback done) {
    const RequestId id = nextId_++;
    pending_.emplace(id, std::move(done));
    // The bridge takes ints: a limit of 3000000000 is passed as 2147483647 and does not wrap to a
    // negative number.
    const auto clampInt = [](auto value) {
        return static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(value), INT_MAX));
    };
    mw_http_post(static_cast<int>(id), request.url.c_str(), request.body.data(),
                 clampInt(request.body.size()), request.contentType.c_str(),
                 clampInt(std::max<int64_t>(1, timeout_.count())), clampInt(maxReplyBytes_));
    return id;
}

void BrowserHttpClient::Poll() {
    // Collected first, then delivered, so that a callback may post or cancel freely.
    std::vector<std::pair<Callback, HttpResponse>> finished;
    int32_t head[4] = {};
    while (mw_http_next(head) != 0) {
        HttpResponse response;
        std::string error;
        // The copy call is given no buffer sizes, so both strings must already have the lengths
        // reported in head.
        response.body.resize(static_cast<size_t>(std::max(0, head[2])));
        error.resize(static_cast<size_t>(std::max(0, head[3])));
        mw_http_copy(response.body.data(), error.data());
        auto it = pending_.find(static_cast<RequestId>(head[0]));
        // A cancelled request has no entry any more; its late reply is dropped.
        if (it == pending_.end())
            continue;
        if (!error.empty()) {
            response.error = std::move(error);
            response.body.clear();
        } else {
            response.status = head[1];
        }
        finished.emplace_back(std::move(it->second), std::move(response));
        // From here on the request no longer counts as in flight, and Cancel does not find it.
        pending_.erase(it);
    }
    for (auto& [done, response] : finished) {
        if (done)
            done(response);
    }
}

void BrowserHttpClient::Cancel(RequestId id) {
    // The page is told only about requests still pending, so a finished or unknown id does
    // nothing.
    if (pending_.erase(id) > 0)
        mw_http_cancel(static_cast<int>(id));
}

void BrowserHttpClient::CancelAll() {
    for (const auto& [id, done] : pending_)
        mw_http_cancel(static_cast<int>(id));
    pending_.clear();
}

}  // namespace mw

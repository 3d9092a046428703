/*
 * Plays the server's part in memory, with no network. Post files each request in pending_, with a
 * reply attached if the script or the default has one, and Complete attaches one later. Attaching
 * a reply also takes a number from nextReady_, which Poll uses to order delivery.
 */
#include "engine/services/FakeHttpClient.h"

#include <algorithm>
#include <utility>

namespace mw {

void FakeHttpClient::AddReply(std::string urlContains, HttpResponse reply) {
    script_.emplace_back(std::move(urlContains), std::move(reply));
}

HttpClient::RequestId FakeHttpClient::Post(HttpRequest request, Callback done) {
    RequestId id = nextId_++;
    Pending pending;
    pending.done = std::move(done);
    auto match = std::find_if(script_.begin(), script_.end(), [&](const auto& entry) {
        return request.url.find(entry.first) != std::string::npos;
    });
    if (match != script_.end()) {
        pending.reply = std::move(match->second);
        script_.erase(match);
    } else if (defaultReply_) {
        pending.reply = defaultReply_;
    }
    if (pending.reply)
        pending.readyOrder = nextReady_++;
    requests_.push_back({id, std::move(request)});
    pending_.emplace(id, std::move(pending));
    return id;
}

bool FakeHttpClient::Complete(RequestId id, HttpResponse reply) {
    auto it = pending_.find(id);
    // A request that already holds a reply is refused, so the first answer stands.
    if (it == pending_.end() || it->second.reply)
        return false;
    it->second.reply = std::move(reply);
    it->second.readyOrder = nextReady_++;
    return true;
}

void FakeHttpClient::Poll() {
    std::vector<std::pair<uint64_t, RequestId>> ready;
    for (const auto& [id, pending] : pending_) {
        if (pending.reply)
            ready.emplace_back(pending.readyOrder, id);
    }
    // pending_ iterates by id, so sorting restores answer order: if request 2 was completed before
    // request 1, it is delivered first.
    std::sort(ready.begin(), ready.end());
    std::vector<std::pair<Callback, HttpResponse>> finished;
    for (const auto& [order, id] : ready) {
        auto node = pending_.extract(id);
        finished.emplace_back(std::move(node.mapped().done), std::move(*node.mapped().reply));
    }
    // Callbacks run after their entries have left pending_, so they may Post or Cancel without
    // disturbing this loop; a reply to a new Post waits for the next Poll.
    for (auto& [done, reply] : finished) {
        if (done)
            done(reply);
    }
}

}  // namespace mw

/*
 * Runs POST requests side by side on one curl multi handle; they move forward when Poll is called.
 * Post fills a Transfer, which owns the buffers curl points into, and adds it to the handle. Poll
 * drives curl, turns finished transfers into responses and then runs the callbacks. A request that
 * cannot start waits in failedEarly_, so its failure also arrives through Poll and not from inside
 * Post. Wait only blocks until there is network activity or its timeout passes; Poll must follow
 * to deliver anything.
 */
#include "engine/services/CurlHttpClient.h"

#include <curl/curl.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace mw {

namespace {

// curl_global_init is not thread-safe and must run once per process: the first client does it
// under this function-local static, which C++ guarantees to initialise exactly once. There is
// no matching cleanup; the process end releases it.
bool InitCurlOnce() {
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}

// The body as curl hands it over, already decompressed. Past the limit the transfer stops at
// once (a short count makes curl abort), so a small compressed reply that inflates without end
// never costs more than the limit.
struct ReplyBuffer {
    std::string body;
    size_t limit = HttpClient::kDefaultMaxReplyBytes;
    bool tooLarge = false;
};

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto& reply = *static_cast<ReplyBuffer*>(user);
    const size_t bytes = size * count;
    // The body never exceeds the limit, so the subtraction cannot wrap, while adding the sizes
    // could. With a limit of 1000 and 900 bytes held, 100 more fit and 101 are refused.
    if (bytes > reply.limit - reply.body.size()) {
        // Tells Poll the real reason, since curl reports the stop just as a write error.
        reply.tooLarge = true;
        reply.body.clear();
        // Clearing alone would keep the buffer's capacity; this asks for the memory back.
        reply.body.shrink_to_fit();
        return 0;
    }
    reply.body.append(data, bytes);
    return bytes;
}

std::string TooLargeError(size_t limit) {
    return "reply larger than " + std::to_string(limit) + " bytes, refused";
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

// Stays at one address for its whole life, because curl holds pointers to requestBody, reply,
// errorText and the Transfer itself. It must leave the multi handle before it is destroyed.
struct CurlHttpClient::Transfer {
    RequestId id = 0;
    std::unique_ptr<CURL, EasyDeleter> easy;
    std::unique_ptr<curl_slist, ListDeleter> headers;
    std::string requestBody;
    ReplyBuffer reply;
    char errorText[CURL_ERROR_SIZE] = {};
    Callback done;
};

void CurlHttpClient::MultiDeleter::operator()(void* multi) const {
    curl_multi_cleanup(static_cast<CURLM*>(multi));
}

// On failure multi_ stays empty and the client remains usable: each Post then ends in an error
// delivered by Poll.
CurlHttpClient::CurlHttpClient() {
    if (!InitCurlOnce()) {
        Log::Error("HTTP: libcurl could not be initialised");
        return;
    }
    multi_.reset(curl_multi_init());
    if (!multi_)
        Log::Error("HTTP: libcurl multi handle could not be created");
}

// Takes the transfers off the multi handle while both still exist; their callbacks are dropped
// without being called.
CurlHttpClient::~CurlHttpClient() {
    CancelAll();
}

HttpClient::RequestId CurlHttpClient::Post(HttpRequest request, Callback done) {
    RequestId id = nextId_++;
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->done = std::move(done);
    transfer->requestBody = std::move(request.body);
    // An empty easy handle covers both cases, no multi handle and a failed curl_easy_init.
    transfer->easy.reset(multi_ ? curl_easy_init() : nullptr);
    CURL* easy = transfer->easy.get();
    if (!easy) {
        failedEarly_.emplace(id, std::make_pair(std::move(transfer->done),
                                                HttpResponse{"HTTP client unavailable", 0, ""}));
        return id;
    }
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // Curl keeps this pointer and does not copy the data, so the body has to live in the transfer;
    // request is gone once Post returns. The URL above is copied by curl.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->requestBody.data());
    // With the size given, curl does not look for a terminating zero, so the body may contain zero
    // bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(transfer->requestBody.size()));
    // Without a type of our own, send none rather than curl's form default.
    std::string typeHeader = "Content-Type: " + request.contentType;
    // A header name with nothing after the colon makes curl leave that header out.
    if (request.contentType.empty())
        typeHeader = "Content-Type:";
    // Curl does not copy the list either, so the transfer owns it.
    transfer->headers.reset(curl_slist_append(nullptr, typeHeader.c_str()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
    // Copied for each request, so a later change of maxReplyBytes_ does not affect those under
    // way.
    transfer->reply.limit = maxReplyBytes_;
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->reply);
    // Refuses early when the announced length is already too long.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxReplyBytes_));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    // Lets Poll find the transfer from the easy handle in a curl message.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    // Keeps curl from using signals for timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Covers the whole request, from connecting to the last byte; curl takes 0 as no limit.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout_.count()));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name, besides the check of its chain
    // above.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects have their own list, so a reply cannot send curl on to another scheme such as
    // file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_.get()), easy) != CURLM_OK) {
        // Only the callback is kept; the transfer and its easy handle are freed on return.
        failedEarly_.emplace(id, std::make_pair(std::move(transfer->done),
                                                HttpResponse{"request could not start", 0, ""}));
        return id;
    }
    // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to curl stay
    // valid.
    transfers_.emplace(id, std::move(transfer));
    return id;
}

void CurlHttpClient::Poll() {
    // Reports first collected, then delivered, so that a callback may post or cancel freely.
    std::vector<std::pair<Callback, HttpResponse>> finished;
    // Requests that never started are reported ahead of the transfers that finish in this call.
    for (auto& [id, failure] : failedEarly_)
        finished.push_back(std::move(failure));
    failedEarly_.clear();
    if (multi_) {
        CURLM* multi = static_cast<CURLM*>(multi_.get());
        int running = 0;
        // Does what can be done now without blocking, so Poll must be called repeatedly for
        // transfers to progress.
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            if (!transfer)
                continue;
            HttpResponse response;
            CURLcode code = message->data.result;
            // An HTTP error such as 404 also arrives here, with its status and body; the other
            // branches are for transfers that failed.
            if (code == CURLE_OK) {
                long status = 0;
                curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
                response.status = static_cast<int>(status);
                response.body = std::move(transfer->reply.body);
            } else if (transfer->reply.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                response.error = TooLargeError(transfer->reply.limit);
            } else {
                // The buffer starts empty and curl may leave it so; the general text for the code
                // then stands in.
                response.error =
                    transfer->errorText[0] != '\0' ? transfer->errorText : curl_easy_strerror(code);
            }
            // Callback and id are taken out first, since erasing destroys the transfer. Removing
            // the handle also invalidates message, so nothing may be read from it afterwards.
            Callback done = std::move(transfer->done);
            RequestId id = transfer->id;
            Remove(*transfer);
            transfers_.erase(id);
            finished.emplace_back(std::move(done), std::move(response));
        }
    }
    for (auto& [done, response] : finished) {
        if (done)
            done(response);
    }
}

void CurlHttpClient::Wait(std::chrono::milliseconds timeout) {
    // Without transfers curl_multi_poll would still sleep for the full timeout.
    if (!multi_ || transfers_.empty())
        return;
    int events = 0;
    curl_multi_poll(static_cast<CURLM*>(multi_.get()), nullptr, 0,
                    static_cast<int>(timeout.count()), &events);
}

// Curl requires an easy handle to leave the multi handle before it is cleaned up, so this comes
// before each erase.
void CurlHttpClient::Remove(Transfer& transfer) {
    if (multi_ && transfer.easy)
        curl_multi_remove_handle(static_cast<CURLM*>(multi_.get()), transfer.easy.get());
}

// The callback is dropped uncalled, whether the request is running or waits in failedEarly_; an
// unknown id has no effect.
void CurlHttpClient::Cancel(RequestId id) {
    failedEarly_.erase(id);
    auto it = transfers_.find(id);
    if (it == transfers_.end())
        return;
    Remove(*it->second);
    transfers_.erase(it);
}

void CurlHttpClient::CancelAll() {
    failedEarly_.clear();
    // Each handle is detached first, because clearing the map cleans them all up.
    for (auto& [id, transfer] : transfers_)
        Remove(*transfer);
    transfers_.clear();
}

}  // namespace mw

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/HttpClient.h"
#include "json/JSONObject.h"

namespace mw {

// The values of one build that are not code: where the game server is, the store and support
// addresses and the development account. Read from "marrowind.json"; a file in the data folder
// overrides, key by key, the one beside the executable, which overrides the built-in defaults.
struct BuildAddresses {
    static constexpr std::string_view fileName = "marrowind.json";

    std::string appURL;   // prefix of every relative script name, ends in "/app/"
    std::string baseURL;  // the server itself, ends in "/"
    std::string chatAPI;  // chat scripts, ends in "/chat/"
    std::string storePackageID;
    std::string storeRatingURL;  // the store's page of the game
    std::string webSiteURL;
    std::string supportEmail;
    std::string devAccountEmail;
    std::string devAccountPassword;  // only ever in the settings file, never in code
    // Longest server reply accepted, decompressed ("maxReplyBytes"); a longer one fails like a
    // network error.
    size_t maxReplyBytes = HttpClient::kDefaultMaxReplyBytes;
    static constexpr size_t kMinReplyBytes = size_t{64} << 10;
    static constexpr size_t kMaxReplyBytes = size_t{256} << 20;
    // Every key read from the files, merged in the same order, for settings that only one
    // service reads (store products, advertising ids).
    JSONObject values = JSONObject::object();

    // Points at a server on this machine; no account.
    static BuildAddresses Defaults();

    // Applies the keys of one file's text over these settings. A text that is not a JSON
    // object, or a key of the wrong type, leaves the settings (or that key) as they were and
    // adds a line to errors naming the source.
    void Merge(std::string_view text, std::string_view source, std::vector<std::string>& errors);

    // "--server URL": the app and chat addresses become URL/app/ and URL/chat/. False (and
    // nothing changed) for anything but an http or https address.
    bool ApplyServer(std::string_view url);

    // Defaults, then the file beside the executable, then the one in the data folder (either
    // folder may be empty to skip it). Errors are logged; a bad file never stops the game.
    static BuildAddresses Load(const std::filesystem::path& exeDir,
                               const std::filesystem::path& dataDir);
};

}  // namespace mw

/*
 * Builds the settings of one run in layers and reports bad input instead of throwing. Load starts
 * from the built-in defaults and passes the text of each file it finds to Merge, which overwrites
 * only the keys that pass their checks, so the later file wins key by key. ApplyServer derives the
 * three server addresses from one root. The string settings are driven by a table, so reading,
 * checking and copying into the JSON object all follow the same list.
 */
#include "core/BuildAddresses.h"

#include <fstream>
#include <sstream>

#include "core/Utils.h"

namespace mw {

namespace {

bool IsWebAddress(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

bool IsLocalAddress(std::string_view url) {
    url.remove_prefix(url.find("://") + 3);
    return url.starts_with("127.") || url.starts_with("localhost") || url.starts_with("[::1]");
}

std::string WithTrailingSlash(std::string url) {
    if (url.empty() || url.back() != '/')
        url += '/';
    return url;
}

std::string TrimTrailingSlashes(std::string_view url) {
    while (!url.empty() && url.back() == '/')
        url.remove_suffix(1);
    return std::string(url);
}

// One row per string setting: the JSON key, the member it fills, and whether the text must be a
// web address. Address rows also gain a closing slash; the others are stored as written.
struct StringKey {
    std::string_view key;
    std::string BuildAddresses::*field;
    bool address;
};

constexpr StringKey kStringKeys[] = {
    {"appURL", &BuildAddresses::appURL, true},
    {"baseURL", &BuildAddresses::baseURL, true},
    {"chatAPI", &BuildAddresses::chatAPI, true},
    {"storePackageID", &BuildAddresses::storePackageID, false},
    {"storeRatingURL", &BuildAddresses::storeRatingURL, false},
    {"webSiteURL", &BuildAddresses::webSiteURL, false},
    {"supportEmail", &BuildAddresses::supportEmail, false},
    {"devAccountEmail", &BuildAddresses::devAccountEmail, false},
    {"devAccountPassword", &BuildAddresses::devAccountPassword, false},
};

// Nothing means there is no readable file, which Load skips without a word. An empty file still
// returns an empty text, which Merge then reports as not being a JSON object.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code form keeps a missing or unreachable path from throwing.
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

BuildAddresses BuildAddresses::Defaults() {
    BuildAddresses s;
    s.ApplyServer("http://127.0.0.1:8080");
    s.webSiteURL = "http://127.0.0.1:8080/";
    s.storeRatingURL = "http://127.0.0.1:8080/store/";
    return s;
}

void BuildAddresses::Merge(std::string_view text, std::string_view source,
                           std::vector<std::string>& errors) {
    // Comments are allowed: people edit this file by hand.
    JSONObject parsed = JSONObject::parse(text.begin(), text.end(), nullptr, false, true);
    // Parsing runs with exceptions off, so broken text comes back as a discarded value. A valid
    // array or number at the top level is refused as well.
    if (parsed.is_discarded() || !parsed.is_object()) {
        errors.push_back(std::string(source) + ": not a JSON object, ignored");
        return;
    }
    for (const StringKey& k : kStringKeys) {
        const JSONObject* value = json::Find(parsed, k.key);
        if (value == nullptr)
            continue;
        if (!value->is_string()) {
            errors.push_back(std::string(source) + ": \"" + std::string(k.key) +
                             "\" must be a text, ignored");
            continue;
        }
        std::string v = value->get<std::string>();
        if (k.address) {
            if (!IsWebAddress(v)) {
                errors.push_back(std::string(source) + ": \"" + std::string(k.key) +
                                 "\" must be an http or https address, ignored");
                continue;
            }
            v = WithTrailingSlash(std::move(v));
        }
        this->*k.field = std::move(v);
    }
    if (const JSONObject* value = json::Find(parsed, "maxReplyBytes")) {
        // Anything but a whole number becomes -1, which lies below the minimum, so one range test
        // covers both mistakes. 65536 is the smallest value accepted; 65535 is refused.
        const int64_t bytes = value->is_number_integer() ? json::AsInt64(*value, -1) : -1;
        if (bytes < static_cast<int64_t>(kMinReplyBytes) ||
            bytes > static_cast<int64_t>(kMaxReplyBytes)) {
            errors.push_back(std::string(source) +
                             ": \"maxReplyBytes\" must be a whole number of bytes from " +
                             std::to_string(kMinReplyBytes) + " to " +
                             std::to_string(kMaxReplyBytes) + ", ignored");
        } else {
            maxReplyBytes = static_cast<size_t>(bytes);
        }
    }
    // Keys outside the table are copied as they are. The table's keys and maxReplyBytes are then
    // written from the members, so values holds the accepted setting and not a refused text from
    // the file.
    for (const auto& [key, value] : parsed.items()) {
        bool known = false;
        for (const StringKey& k : kStringKeys)
            known = known || k.key == key;
        if (!known)
            values[key] = value;
    }
    for (const StringKey& k : kStringKeys)
        values[std::string(k.key)] = this->*k.field;
    values["maxReplyBytes"] = maxReplyBytes;
}

bool BuildAddresses::ApplyServer(std::string_view url) {
    if (!IsWebAddress(url))
        return false;
    // Closing slashes go first, so a root given with none, one or several leads to the same three
    // addresses.
    std::string root = TrimTrailingSlashes(url);
    baseURL = root + "/";
    appURL = root + "/app/";
    chatAPI = root + "/chat/";
    return true;
}

BuildAddresses BuildAddresses::Load(const std::filesystem::path& exeDir,
                                    const std::filesystem::path& dataDir) {
    BuildAddresses s = Defaults();
    std::vector<std::string> errors;
    for (const std::filesystem::path& dir : {exeDir, dataDir}) {
        // An empty folder would otherwise leave the bare file name, looked up in the working
        // directory.
        if (dir.empty())
            continue;
        std::filesystem::path path = dir / fileName;
        std::optional<std::string> text = ReadWholeFile(path);
        if (!text)
            continue;
        Utils::Log("Reading settings from " + path.string());
        s.Merge(*text, path.string(), errors);
    }
    for (const std::string& e : errors)
        Utils::LogError("BuildAddresses: " + e +
                        " (other settings and built-in defaults still apply)");
    // Checked after both files are merged, so an address that the second file replaced causes no
    // warning.
    for (const std::string* url : {&s.appURL, &s.chatAPI}) {
        if (url->starts_with("http://") && !IsLocalAddress(*url))
            Utils::LogWarning("BuildAddresses: " + *url + " is not a secure address");
    }
    return s;
}

}  // namespace mw

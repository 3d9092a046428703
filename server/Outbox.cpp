#include "server/Outbox.h"

#include "server/OwnerOnlyFile.h"

#include <sstream>
#include <stdexcept>

namespace mw::server {

namespace {

// Header values come from the server's own texts and checked addresses; line breaks are dropped
// anyway so nothing can add a header.
std::string HeaderValue(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != '\r' && c != '\n') {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

Outbox::Outbox(std::filesystem::path dir) : dir_(std::move(dir)) {
    std::filesystem::create_directories(dir_);
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
}

std::filesystem::path Outbox::Send(int64_t now, std::string_view kind, std::string_view to,
                                   std::string_view subject, std::string_view body) {
    std::filesystem::path target;
    {
        std::lock_guard lock(mutex_);
        do {
            ++sequence_;
            target = dir_ / (std::to_string(now) + "-" + std::string(kind) + "-" +
                             std::to_string(sequence_) + ".eml");
        } while (std::filesystem::exists(target));
    }
    std::ostringstream text;
    text << "To: " << HeaderValue(to) << "\r\n"
         << "Subject: " << HeaderValue(subject) << "\r\n"
         << "Content-Type: text/plain; charset=utf-8\r\n\r\n"
         << body;
    // The mails carry live links: owner-only, written whole before they appear.
    try {
        WriteOwnerOnly(target.string(), text.str());
    } catch (const std::runtime_error&) {
        throw std::runtime_error("cannot write the e-mail " + target.string());
    }
    return target;
}

}  // namespace mw::server

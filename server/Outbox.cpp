#include "server/Outbox.h"

#include <fstream>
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
    std::filesystem::path temp = target;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << "To: " << HeaderValue(to) << "\r\n"
            << "Subject: " << HeaderValue(subject) << "\r\n"
            << "Content-Type: text/plain; charset=utf-8\r\n\r\n"
            << body;
        out.flush();
        if (!out) {
            throw std::runtime_error("cannot write the e-mail " + temp.string());
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        throw std::runtime_error("cannot write the e-mail " + target.string());
    }
    return target;
}

}  // namespace mw::server

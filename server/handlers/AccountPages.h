#pragma once

#include <string>
#include <string_view>

#include "server/Clock.h"
#include "server/PasswordHasher.h"
#include "server/RequestParams.h"
#include "server/Storage.h"

namespace mw::server {

// The small HTML pages behind the e-mailed links. GET shows a form for the link's token, POST
// does the work (so a mail scanner that opens links uses nothing up): activation turns the
// account on, reset sets a new password. A token works once and only before its expiry; each
// POST is one transaction. Everything written into the HTML is escaped.
class AccountPages {
public:
    struct Page {
        int status = 200;
        std::string html;
    };

    AccountPages(Storage& storage, const Clock& clock, const PasswordHasher& hasher);

    Page Activate(bool post, const RequestParams& params);
    Page Reset(bool post, const RequestParams& params);

    static std::string Escape(std::string_view text);

private:
    Storage& storage_;
    const Clock& clock_;
    const PasswordHasher& hasher_;
};

}  // namespace mw::server

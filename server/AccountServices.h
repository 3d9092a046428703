#pragma once

#include "server/BackgroundWork.h"
#include "server/HashGate.h"
#include "server/LoginThrottle.h"
#include "server/Outbox.h"
#include "server/PasswordHasher.h"

namespace mw::server {

// What the account scripts need beyond storage: the password hasher, the sign-in throttles and
// the outbox. Owned by the server; handlers reach it through their request context.
struct AccountServices {
    const PasswordHasher& hasher;
    LoginThrottle& accountThrottle;  // keyed by e-mail, whether or not an account has it
    LoginThrottle& addressThrottle;  // keyed by the client's address
    // Counters of other purposes live apart, so that one can never fill another's.
    LoginThrottle& resetThrottle;         // reset mails, keyed by uid
    LoginThrottle& registrationThrottle;  // createUser.php, keyed by the client's address
    LoginThrottle& guestThrottle;         // createGuest.php, keyed by the client's address
    HashGate& hashGate;
    BackgroundWork& background;
    Outbox& outbox;
};

}  // namespace mw::server

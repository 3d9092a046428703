#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace mw::server {

// Values the handlers and the race programme share; filled from the command line.
struct ServerSettings {
    // Rules versions the server still speaks; any other `ver` is told to update.
    std::set<std::string> supportedVersions = {"1.6"};
    int64_t startingCash = 1000;
    int32_t startingTokens = 10;
    // Sessions live this long after their last use; the expiry moves on at most once a day.
    int64_t sessionLifetime = 90LL * 24 * 3600;
    int64_t sessionRefreshStep = 24 * 3600;

    // The race programme.
    int64_t raceInterval = 60;
    int64_t resultLead = 5;
    // Races this close to their start take bets and have their field fixed; later ones are open
    // for entry.
    int64_t betWindow = 1800;
    // How far ahead of now the programme is kept filled, and how far back lists reach.
    int64_t programmeAhead = 2 * 3600;
    int64_t programmeBehind = 3600;

    // Accounts.
    // Key of the platform sign-in codes. Empty: the server's own random key, made at the first
    // start and kept beside the database. The development stand-in's public key is taken only
    // when asked for (--dev-signing-key).
    std::string signingKey;
    // A code is refused when its expiry lies further ahead than this, whatever it says: the
    // stand-in's ten minutes and a few minutes of clock difference.
    int64_t authCodeMaxLifetime = 900;
    // Where the links in e-mails point; empty means http://127.0.0.1:<port>.
    std::string publicBaseUrl;
    // libsodium's minimum hashing limits instead of the interactive ones: test runs only.
    bool cheapPasswordHashing = false;
    // Failed sign-ins allowed per e-mail and per client address in each window.
    int64_t loginWindow = 60;
    size_t loginFailuresPerAccount = 10;
    size_t loginFailuresPerAddress = 30;
    // Accounts made per client address in each window: registrations and guests.
    int64_t creationWindow = 600;
    size_t registrationsPerAddress = 10;
    size_t guestsPerAddress = 30;
    // Password hashes at once (0: what the machine's memory allows) and how long a request waits
    // for one before it is told to try again.
    size_t maxConcurrentHashes = 0;
    int64_t hashWaitMs = 3000;
    int64_t activationLifetime = 3 * 24 * 3600;
    int64_t resetLifetime = 3600;
    // A development account made at start when both are set (and the e-mail is free).
    std::string devAccountEmail;
    std::string devAccountPassword;
};

}  // namespace mw::server

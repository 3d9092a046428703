#pragma once

#include <cstdint>
#include <optional>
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
    // Races this close to their start have their entries frozen and take bets; later ones are
    // open for entry.
    int64_t entryClose = 180;
    // How many races ahead of the current one the programme is kept filled; a programme that
    // fell further behind than programmeBehind starts again from now.
    int64_t racesAhead = 320;
    int64_t programmeBehind = 3600;
    // Seeds the server's random source (race seeds, private race offers, material finds) so that
    // scripted runs repeat; unset, the system's secure source is used.
    std::optional<uint64_t> randomSeed;

    // Hounds: the length of a game day in seconds (their age counts these).
    int64_t daySeconds = 24 * 3600;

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
    // Problem reports from the game go to this address (through the outbox).
    std::string supportEmail = "support@marrowind.example";
    // Reports one player may send in an hour; more would only fill the support inbox.
    int64_t bugReportsPerHour = 10;
    // A deletion request is carried out this long after it was made (--process-deletions).
    int64_t deletionDelay = 14LL * 24 * 3600;
    // A development account made at start when both are set (and the e-mail is free).
    std::string devAccountEmail;
    std::string devAccountPassword;
};

}  // namespace mw::server

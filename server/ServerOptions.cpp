/*
 * Turns the command line into a ServerOptions and prints the help text. Parse walks the arguments
 * once and stores values as it goes, so a repeated option takes its last value. The checks that
 * compare options or ask for required ones run after the loop, since options may come in any
 * order. Parse writes into the caller's struct even when it later fails, so the struct is fit for
 * use only after it returns true, and a set help flag means that the final checks were skipped.
 */
#include "server/ServerOptions.h"

#include <fstream>
#include <sstream>

#include "platform/DevelopmentKey.h"

#include "json/JSONObject.h"

namespace mw::server {

namespace {

// Reads a whole number between min and max, both included. The range is tested only once the text
// has parsed, and out is written only on success. A port of 70000 gives "--port needs a whole
// number from 0 to 65535, not '70000'".
bool ReadInt(const std::string& flag, const std::string& text, int64_t min, int64_t max,
             int64_t& out, std::string& error) {
    int64_t value = 0;
    if (!json::ParseInt64(text, value) || value < min || value > max) {
        error = flag + " needs a whole number from " + std::to_string(min) + " to " +
                std::to_string(max) + ", not '" + text + "'";
        return false;
    }
    out = value;
    return true;
}

}  // namespace

bool ServerOptionsParser::Parse(const std::vector<std::string>& args, ServerOptions& out,
                                std::string& error) {
    bool havePort = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Help ends the parsing at once and counts as success, so neither later arguments nor
        // required options are looked at. An error in an earlier argument still wins.
        if (flag == "--help" || flag == "-h") {
            out.help = true;
            return true;
        }
        // Options that take no value are handled before the value is read, and continue skips the
        // rest of the turn; otherwise they would swallow the next argument.
        if (flag == "--process-deletions") {
            out.processDeletions = true;
            continue;
        }
        // rfind with position 0 matches only at the front, so this asks whether the argument
        // begins with "--". It comes after the help test, as "-h" would be refused here.
        if (flag.rfind("--", 0) != 0) {
            error = "unexpected argument '" + flag + "' (see --help)";
            return false;
        }
        if (flag == "--dev-signing-key") {
            // Shares its setting with --signing-key-file, so whichever of the two stands later on
            // the line decides the key.
            out.server.settings.signingKey = std::string(platform::kDevelopmentSigningKey);
            continue;
        }
        // A missing value reads as empty: an unknown option is still named as unknown, and a
        // known one says that it needs a value.
        const bool hasValue = i + 1 < args.size();
        // Stepping i here uses up the value, so the loop goes on with the next option: in "--db x
        // --port 0" the first turn takes arguments 0 and 1, and the second starts at 2.
        const std::string value = hasValue ? args[++i] : std::string();
        int64_t number = 0;
        if (flag == "--db") {
            out.server.dbPath = value;
        } else if (flag == "--port") {
            // 0 is allowed and asks for a free port, so havePort, not the number, records that the
            // option was given.
            if (!ReadInt(flag, value, 0, 65535, number, error)) {
                return false;
            }
            out.server.port = static_cast<int>(number);
            havePort = true;
        } else if (flag == "--bind") {
            out.server.bind = value;
        } else if (flag == "--port-file") {
            out.portFile = value;
        } else if (flag == "--outbox") {
            out.server.outboxDir = value;
        } else if (flag == "--web-root") {
            out.server.webRoot = value;
        } else if (flag == "--log") {
            out.logFile = value;
        } else if (flag == "--threads") {
            if (!ReadInt(flag, value, 1, 1024, number, error)) {
                return false;
            }
            out.server.threads = static_cast<int>(number);
        } else if (flag == "--max-hashes") {
            if (!ReadInt(flag, value, 1, 64, number, error)) {
                return false;
            }
            out.server.settings.maxConcurrentHashes = static_cast<size_t>(number);
        } else if (flag == "--log-max-mib") {
            if (!ReadInt(flag, value, 1, 1 << 20, number, error)) {
                return false;
            }
            // Shifting by 20 turns MiB into bytes: 64 becomes 67'108'864.
            out.logMaxBytes = static_cast<size_t>(number) << 20;
        } else if (flag == "--log-keep") {
            if (!ReadInt(flag, value, 0, 1000, number, error)) {
                return false;
            }
            out.logKeep = static_cast<size_t>(number);
        } else if (flag == "--request-deadline-ms") {
            if (!ReadInt(flag, value, 50, 600'000, number, error)) {
                return false;
            }
            out.server.http.requestDeadlineMs = number;
        } else if (flag == "--idle-timeout-ms") {
            if (!ReadInt(flag, value, 50, 600'000, number, error)) {
                return false;
            }
            out.server.http.idleTimeoutMs = number;
        } else if (flag == "--max-headers") {
            if (!ReadInt(flag, value, 8, 10'000, number, error)) {
                return false;
            }
            out.server.http.maxHeaders = static_cast<size_t>(number);
        } else if (flag == "--max-header-kib") {
            if (!ReadInt(flag, value, 1, 1024, number, error)) {
                return false;
            }
            out.server.http.maxHeaderBytes = static_cast<size_t>(number) * 1024;
        } else if (flag == "--clock-offset") {
            // Both signs are allowed. 2^40 seconds is about 1.1 trillion, so adding it to a
            // present-day time in seconds stays far inside 64 bits.
            if (!ReadInt(flag, value, -(1LL << 40), 1LL << 40, number, error)) {
                return false;
            }
            out.clockOffset = number;
        } else if (flag == "--race-interval") {
            if (!ReadInt(flag, value, 10, 86400, number, error)) {
                return false;
            }
            out.server.settings.raceInterval = number;
        } else if (flag == "--result-lead") {
            if (!ReadInt(flag, value, 1, 600, number, error)) {
                return false;
            }
            out.server.settings.resultLead = number;
        } else if (flag == "--entry-close") {
            if (!ReadInt(flag, value, 1, 86400, number, error)) {
                return false;
            }
            out.server.settings.entryClose = number;
        } else if (flag == "--random-seed") {
            // The range has no negative numbers, so the cast to unsigned keeps the seed as typed.
            if (!ReadInt(flag, value, 0, 1LL << 62, number, error)) {
                return false;
            }
            out.server.settings.randomSeed = static_cast<uint64_t>(number);
        } else if (flag == "--day-seconds") {
            if (!ReadInt(flag, value, 60, 10LL * 24 * 3600, number, error)) {
                return false;
            }
            out.server.settings.daySeconds = number;
        } else if (flag == "--public-url") {
            std::string url = value;
            while (!url.empty() && url.back() == '/') {
                url.pop_back();
            }
            if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
                error = "--public-url needs an http:// or https:// address, not '" + value + "'";
                return false;
            }
            out.server.settings.publicBaseUrl = url;
        } else if (flag == "--signing-key-file") {
            // Binary mode hands over the file's bytes unchanged, so a Windows line ending arrives
            // as \r\n and the loop below takes both off.
            std::ifstream in(value, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            std::string key = text.str();
            while (!key.empty() &&
                   (key.back() == '\n' || key.back() == '\r' || key.back() == ' ')) {
                key.pop_back();
            }
            // A file that did not open leaves in failed. The length is taken after trimming, so 15
            // characters and a newline, 16 bytes in all, are too few; spaces at the front count.
            if (!in || key.size() < 16) {
                error =
                    "--signing-key-file needs a readable file holding a key of 16 or more "
                    "characters";
                return false;
            }
            out.server.settings.signingKey = key;
        } else if (flag == "--support-email") {
            // Asks only for an '@' and no line break; a line break in an address could begin a new
            // header line in a mail.
            if (value.find('@') == std::string::npos ||
                value.find_first_of("\r\n") != std::string::npos) {
                error = "--support-email needs an e-mail address, not '" + value + "'";
                return false;
            }
            out.server.settings.supportEmail = value;
        } else if (flag == "--dev-account") {
            // The first colon splits the value, so a password may hold colons: E:P:Q gives e-mail
            // E and password P:Q. Both sides must hold at least one character.
            const size_t colon = value.find(':');
            if (colon == std::string::npos || colon == 0 || colon + 1 == value.size()) {
                error = "--dev-account needs EMAIL:PASSWORD";
                return false;
            }
            out.server.settings.devAccountEmail = value.substr(0, colon);
            out.server.settings.devAccountPassword = value.substr(colon + 1);
        } else {
            error = "unknown option " + flag + " (see --help)";
            return false;
        }
        // Catches options such as --db and --log that stored their text unchecked. The empty text
        // is already in out, but the false return marks it as not to be used.
        if (value.empty()) {
            error = flag + " needs a value";
            return false;
        }
    }
    if (out.server.dbPath.empty()) {
        error = "--db PATH is required";
        return false;
    }
    // Deleting accounts needs the database but no listening port, so that mode goes without one.
    if (!havePort && !out.processDeletions) {
        error = "--port N is required (0 picks a free port)";
        return false;
    }
    // With the interval of 60 that the help text gives as default, a lead of 59 passes and 60 is
    // refused. Either side may be a default, so changing one option alone can fail here.
    if (out.server.settings.resultLead >= out.server.settings.raceInterval) {
        error = "--result-lead must be shorter than --race-interval";
        return false;
    }
    // Equal values pass, so entries close no later than the result seed comes out.
    if (out.server.settings.entryClose < out.server.settings.resultLead) {
        error = "--entry-close must not be shorter than --result-lead";
        return false;
    }
    return true;
}

void ServerOptionsParser::PrintUsage(std::ostream& out) {
    // The defaults are written out as plain text, not taken from the settings, so a change to an
    // option or its default has to be made here as well.
    out << "usage: marrowind-server --db PATH --port N [options]\n"
           "       marrowind-server --db PATH --process-deletions\n"
           "       marrowind-server race ...   (race tools; see marrowind-server race --help)\n"
           "\n"
           "The reference game server: scripts under /app/, chat under /chat/, SQLite storage.\n"
           "\n"
           "  --db PATH             database file (created, and migrated, at start)\n"
           "  --port N              TCP port; 0 picks a free one\n"
           "  --bind ADDR           address to listen on (default 127.0.0.1)\n"
           "  --port-file FILE      write the port in use to FILE once listening\n"
           "  --outbox DIR          folder for outgoing e-mails (created if missing)\n"
           "  --web-root DIR        serve the files of a web build from DIR to GET requests\n"
           "                        outside /app/, /chat/ and /account/\n"
           "  --log FILE            append the log to FILE instead of standard error\n"
           "  --log-max-mib M       start a new log file past M MiB (default 64)\n"
           "  --log-keep N          old log files kept as FILE.1 to FILE.N (default 5)\n"
           "  --threads N           workers for the slow scripts, password hashing (default: one\n"
           "                        per processor); the rest run on the I/O threads, and\n"
           "                        open connections cost no thread\n"
           "  --request-deadline-ms T  a whole request (headers and body) must arrive within T\n"
           "                        milliseconds (default 10000)\n"
           "  --idle-timeout-ms T   close a kept-alive connection idle for T ms (default 5000)\n"
           "  --max-headers N       most request header fields (default 100; more: 431)\n"
           "  --max-header-kib K    most KiB of request headers (default 16; more: 431)\n"
           "  --clock-offset S      run the server clock S seconds ahead (negative: behind)\n"
           "  --race-interval S     seconds between races (default 60)\n"
           "  --result-lead S       seconds before the start that a result seed is published\n"
           "                        (default 5)\n"
           "  --entry-close S       seconds before the start at which entries close and bets\n"
           "                        open (default 180)\n"
           "  --random-seed N       repeatable race seeds and chances, for scripted runs\n"
           "  --day-seconds S       length of a game day, by which hounds age (default 86400)\n"
           "  --public-url URL      address the e-mailed links point to\n"
           "                        (default http://127.0.0.1:PORT)\n"
           "  --signing-key-file F  key of the platform sign-in codes (default: a random key\n"
           "                        made at the first start, kept in DB.signing-key)\n"
           "  --dev-signing-key     take the public development key of the desktop stand-in\n"
           "                        instead (development only: anyone can forge a sign-in)\n"
           "  --max-hashes N        password hashes at once, 64 MiB each (default: what the\n"
           "                        memory allows, at most 8)\n"
           "  --dev-account E:P     make an activated account with e-mail E and password P at\n"
           "                        start if E is not registered (development only)\n"
           "  --support-email ADDR  where problem reports from the game are e-mailed\n"
           "                        (default support@marrowind.example)\n"
           "  --process-deletions   carry out the account deletions asked for 14 or more days\n"
           "                        ago, print how many, and exit (with --db; no --port)\n"
           "  --help                this text\n";
}

}  // namespace mw::server

/*
 * Runs the race model once from command-line options and prints the race as JSON. RunRaceCommand
 * collects the options as text, checks them one after another, reads the optional hounds file, and
 * then builds a race JSON for RaceData to populate. Results go to one stream and complaints to the
 * other, so nothing is printed as output when a check fails. The exit code is 0 for success or
 * help, 2 for wrong options and 1 for a hounds file that cannot be used.
 */
#include "server/RaceCommand.h"

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "json/JSONObject.h"
#include "race/RaceData.h"
#include "race/RaceHooks.h"
#include "race/RaceOutput.h"
#include "race/RaceUtils.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"

namespace {

using mw::JSONObject;

constexpr const char* kUsage =
    "usage: marrowind-server race --did D --grade G --version V [--rid R] [--player-hounds FILE]";

// While the command runs, warnings and errors of the race model go to the command's error
// stream; routine log lines are dropped so that the output stays one JSON object.
class CommandHooks : public mw::RaceHooks {
public:
    explicit CommandHooks(std::ostream& err) : err_(err) {}
    void Log(const std::string&) override {}
    void LogWarning(const std::string& text) override { err_ << "warning: " << text << "\n"; }
    void LogError(const std::string& text) override { err_ << "error: " << text << "\n"; }
    void ShowMessage(const std::string& header, const std::string& body) override {
        err_ << header << ": " << body << "\n";
    }

private:
    // Only a reference, so the stream must outlive the time these hooks stay installed.
    std::ostream& err_;
};

// Swaps the process-wide race hooks for the length of a scope and puts the previous ones back on
// any way out, including an exception. It cannot be copied, since a second copy would restore the
// hooks twice.
class ScopedHooks {
public:
    // The initialiser list runs before the body, so previous_ holds the old hooks and not the ones
    // being installed.
    explicit ScopedHooks(std::shared_ptr<mw::RaceHooks> hooks)
        : previous_(mw::RaceHooks::Installed()) {
        mw::RaceHooks::Install(std::move(hooks));
    }
    ~ScopedHooks() { mw::RaceHooks::Install(previous_); }
    ScopedHooks(const ScopedHooks&) = delete;
    ScopedHooks& operator=(const ScopedHooks&) = delete;

private:
    std::shared_ptr<mw::RaceHooks> previous_;
};

// Parses into 64 bits first so that a number out of range is refused and not cut short: 2147483648
// parses but fails the check. On failure `out` is left as it was.
bool ParseInt32(const std::string& text, int32_t& out) {
    int64_t wide = 0;
    if (!mw::json::ParseInt64(text, wide) || wide < INT32_MIN || wide > INT32_MAX)
        return false;
    out = static_cast<int32_t>(wide);
    return true;
}

}  // namespace

int RunRaceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The leading command word is optional, so the arguments may be passed with or without it.
    size_t start = !args.empty() && args[0] == "race" ? 1 : 0;
    // Help is recognised only as the sole argument; next to other options it is reported as
    // unknown.
    if (args.size() == start + 1 && (args[start] == "--help" || args[start] == "-h")) {
        out << kUsage << "\n"
            << "Prints one generated race as JSON: the field, odds and scenery from the details\n"
               "seed D at grade G (1 to 6; 6 is the maiden grade) and rules version V, and with\n"
               "--rid R the result drawn from that seed. --player-hounds FILE enters players'\n"
               "hounds (a JSON array of the race JSON's `b` entries).\n";
        return 0;
    }
    std::map<std::string, std::string> values;
    // Options and values alternate, so each step takes two arguments. The value is taken as it
    // stands, even when it begins with a dash, which lets a negative seed such as -5 through.
    for (size_t i = start; i < args.size(); i += 2) {
        const std::string& key = args[i];
        if (key != "--did" && key != "--grade" && key != "--version" && key != "--rid" &&
            key != "--player-hounds") {
            err << "race: unknown option '" << key << "'; " << kUsage << "\n";
            return 2;
        }
        if (i + 1 >= args.size()) {
            err << "race: " << key << " needs a value; " << kUsage << "\n";
            return 2;
        }
        // emplace does not replace an existing key, so its false result reveals a repeated option.
        if (!values.emplace(key, args[i + 1]).second) {
            err << "race: " << key << " given twice\n";
            return 2;
        }
    }
    // Once this loop has passed, looking up these three with values[...] finds what the user typed
    // and cannot insert an empty entry.
    for (const char* required : {"--did", "--grade", "--version"}) {
        if (!values.count(required)) {
            err << "race: " << required << " is required; " << kUsage << "\n";
            return 2;
        }
    }
    int32_t did = 0;
    int32_t grade = 0;
    int32_t rid = 0;
    float version = 0.0f;
    if (!ParseInt32(values["--did"], did)) {
        err << "race: --did must be a 32-bit integer, got '" << values["--did"] << "'\n";
        return 2;
    }
    if (!ParseInt32(values["--grade"], grade) || grade < 1 || grade > 6) {
        err << "race: --grade must be a whole number from 1 to 6, got '" << values["--grade"]
            << "'\n";
        return 2;
    }
    if (!mw::RaceUtils::ParseFloat(values["--version"], version)) {
        err << "race: --version must be a decimal number, got '" << values["--version"] << "'\n";
        return 2;
    }
    if (version > mw::RaceData::kSupportedVersion) {
        err << "race: version " << values["--version"]
            << " is newer than this build supports (1.6)\n";
        return 2;
    }
    // count comes first because values[...] would add a missing --rid as an empty text; without
    // the option, rid stays 0.
    if (values.count("--rid") && !ParseInt32(values["--rid"], rid)) {
        err << "race: --rid must be a 32-bit integer, got '" << values["--rid"] << "'\n";
        return 2;
    }

    // Stays an empty array when no file is given, so the race JSON has its `b` list in either
    // case.
    JSONObject hounds = JSONObject::array();
    if (values.count("--player-hounds")) {
        const std::string& path = values["--player-hounds"];
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            err << "race: cannot read hounds file '" << path << "'\n";
            return 1;
        }
        std::stringstream text;
        text << file.rdbuf();
        // The last argument turns off parse exceptions; broken JSON comes back as a discarded
        // value, which the next check catches.
        hounds = JSONObject::parse(text.str(), nullptr, false);
        if (hounds.is_discarded() || !hounds.is_array()) {
            err << "race: hounds file '" << path << "' is not a JSON array\n";
            return 1;
        }
        if (hounds.size() > 8) {
            err << "race: hounds file '" << path << "' lists " << hounds.size()
                << " hounds; a race has 8 boxes\n";
            return 1;
        }
        for (size_t i = 0; i < hounds.size(); ++i) {
            // Each entry is tried with the model's own reader and the result is thrown away, so a
            // bad element is reported by its index, counted from 0, before a race is built.
            if (!mw::RunnerData::GetPlayerRunnerRaceData(hounds[i])) {
                err << "race: hounds file '" << path << "': element " << i
                    << " is not [id, name, ownerID, owner, gender, colour1, colour2, colour3, "
                       "reflexes, score(, weight)]\n";
                return 1;
            }
        }
    }

    // Needs a name to live until the function returns; an unnamed temporary would restore the old
    // hooks at once. The checks above still ran with the hooks installed before.
    ScopedHooks scoped(std::make_shared<CommandHooks>(err));
    // Built as the race JSON the client receives, so that the same reading path is checked.
    JSONObject race = {{"g", std::to_string(grade)},
                       {"v", values["--version"]},
                       {"st", "2"},
                       {"b", hounds},
                       {"did", did}};
    // Zero stands for no result seed, so --rid 0 prints the same as leaving the option out.
    if (rid != 0)
        race["rid"] = rid;
    // Not shared, so it stays out of the process's race cache.
    mw::RaceData record;
    // Populate has to come first, as the exotics are calculated on the record it fills.
    record.Populate(race);
    record.CalculateExotics();
    out << mw::json::Dump(mw::RaceOutput(record), 2) << "\n";
    return 0;
}

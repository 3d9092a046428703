/*
 * Turns the argument list into RunOptions in one pass from left to right, then checks the options
 * against each other. An argument that starts with "--" is split at its first '=', matched against
 * the known flags and, failing that, offered to the fallback. The first error ends the parse
 * without a result, so a caller does not get half-filled options. Repeated clicks and screenshots
 * add up, while a repeated flag with a single value replaces the earlier one.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace mw {

namespace {
// Copies the text first because strtod needs a terminating NUL, which a string_view does not
// promise. The end pointer must reach the end of the copy, so "1.5s" fails, and the finite check
// turns away "inf", "nan" and overflow. out changes only on success.
bool ParseNumber(std::string_view text, double& out) {
    if (text.empty()) {
        return false;
    }
    std::string copy(text);
    char* end = nullptr;
    double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(v)) {
        return false;
    }
    out = v;
    return true;
}

// Empty text, a leading '+' or space, and values beyond int all fail. With trailing text, as in
// "720p", out already holds 720 although the result is false, so callers must test the result.
bool ParseInt(std::string_view text, int& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && ptr == text.data() + text.size();
}

std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}
}  // namespace

std::string CommandLine::Usage(std::string_view program) {
    return "usage: " + std::string(program) +
           " [options]\n"
           "  --engine-demo          run the engine demo scene\n"
           "  --controls-demo        run the controls demo scene\n"
           "  --toolkit-demo         run the interface toolkit demo scene\n"
           "  --headless             no window; draw off-screen (software)\n"
           "  --no-draw              no window and no drawing (fast logic runs)\n"
           "  --size WxH             window or off-screen size in pixels (default 1280x720)\n"
           "  --seconds S            run S simulated seconds at 60 frames per second, then exit\n"
           "  --realtime             pace frames to the wall clock (headless runs)\n"
           "  --click NAME@T         click the centre of the named object at time T (repeatable)\n"
           "  --screenshot T:FILE    save a PNG screenshot at time T (repeatable)\n"
           "  --data-dir DIR         the private data folder\n"
           "  --server URL           the game server's base address\n"
           "  --log FILE             also write the log to FILE\n"
           "  --help                 show this help\n";
}

std::optional<RunOptions> CommandLine::Parse(const std::vector<std::string>& args,
                                             std::string* error, const Fallback& fallback) {
    RunOptions o;
    std::string why;
    auto fail = [&](std::string message) -> std::optional<RunOptions> {
        if (error) {
            *error = std::move(message);
        }
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view flag = arg, inlineValue;
        bool hasInline = false;
        // Only the first '=' splits, so a value may contain more of them: "--server=a=b" gives the
        // value "a=b".
        if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            flag = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
            hasInline = true;
        }
        // A switch written with a value fails this test and drops to the last branch:
        // "--headless=1" reaches the fallback as "--headless" with "1".
        auto noValue = [&]() { return !hasInline; };
        // The value of a flag that needs one.
        auto value = [&](std::string_view& out) {
            if (hasInline) {
                out = inlineValue;
                return !out.empty();
            }
            if (i + 1 >= args.size()) {
                return false;
            }
            // Moving i here keeps the loop from reading the value again as a flag. An empty value
            // counts as missing.
            out = args[++i];
            return !out.empty();
        };
        std::string_view v;
        if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--engine-demo" && noValue()) {
            o.engineDemo = true;
        } else if (flag == "--headless" && noValue()) {
            o.headless = true;
        } else if (flag == "--no-draw" && noValue()) {
            // Sets headless too, so code that tests only that flag also sees a run without a
            // window.
            o.noDraw = true;
            o.headless = true;
        } else if (flag == "--realtime" && noValue()) {
            o.realtime = true;
        } else if (flag == "--size") {
            if (!value(v)) {
                return fail("--size needs a value like 1280x720");
            }
            size_t x = v.find('x');
            int w = 0, h = 0;
            // The search for 'x' must be tested first, since the substr calls rely on its
            // position. "1280x" fails because the height is empty, and both sides must lie within
            // 1 to 16384.
            if (x == std::string_view::npos || !ParseInt(v.substr(0, x), w) ||
                !ParseInt(v.substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384) {
                return fail("bad --size " + Quote(v) + ": expected WxH, e.g. 1280x720");
            }
            o.width = w;
            o.height = h;
        } else if (flag == "--seconds") {
            double s = 0;
            if (!value(v) || !ParseNumber(v, s) || s < 0) {
                return fail("bad --seconds " + Quote(v) + ": expected a number of seconds >= 0");
            }
            o.seconds = s;
        } else if (flag == "--click") {
            size_t at = value(v) ? v.rfind('@') : std::string_view::npos;
            double t = 0;
            if (at == std::string_view::npos || at == 0 || !ParseNumber(v.substr(at + 1), t) ||
                t < 0) {
                return fail("bad --click " + Quote(v) + ": expected NAME@SECONDS, e.g. Play@1.5");
            }
            o.clicks.push_back({std::string(v.substr(0, at)), t});
        } else if (flag == "--screenshot") {
            // Splits at the first ':', so the path may contain more: "2:C:/shot.png" writes
            // "C:/shot.png" at 2 seconds.
            size_t colon = value(v) ? v.find(':') : std::string_view::npos;
            double t = 0;
            if (colon == std::string_view::npos || colon + 1 >= v.size() ||
                !ParseNumber(v.substr(0, colon), t) || t < 0) {
                return fail("bad --screenshot " + Quote(v) +
                            ": expected SECONDS:FILE.png, e.g. 2:out/shot.png");
            }
            o.screenshots.push_back({t, std::string(v.substr(colon + 1))});
        } else if (flag == "--data-dir" || flag == "--server" || flag == "--log") {
            if (!value(v)) {
                return fail(std::string(flag) + " needs a value");
            }
            (flag == "--data-dir" ? o.dataDir : flag == "--server" ? o.server : o.logFile) = v;
        } else {
            std::string_view fv = inlineValue;
            bool takesNext = false;
            // The next argument is only offered at this point: "--flag on" passes "on", while
            // "--flag --headless" passes an empty value and leaves "--headless" for the next
            // round.
            if (!hasInline && i + 1 < args.size() &&
                !std::string_view(args[i + 1]).starts_with("--")) {
                fv = args[i + 1];
                takesNext = true;
            }
            if (!arg.starts_with("--") || !fallback || !fallback(flag, fv)) {
                return fail("unknown option " + Quote(arg) + " (see --help)");
            }
            // Skips the offered argument only once the fallback has accepted the flag.
            if (takesNext) {
                ++i;
            }
        }
    }
    if (o.noDraw && !o.screenshots.empty()) {
        return fail("--screenshot needs drawing: it cannot be used with --no-draw");
    }
    // These checks wait until the loop is done because flags may come in any order. The test is
    // for a given limit, so 0 seconds counts as one, and a time equal to the limit is allowed.
    if (o.seconds) {
        for (const auto& c : o.clicks) {
            if (c.time > *o.seconds) {
                return fail("--click " + c.target + " is after the end of the run (--seconds)");
            }
        }
        for (const auto& s : o.screenshots) {
            if (s.time > *o.seconds) {
                return fail("--screenshot " + s.path + " is after the end of the run (--seconds)");
            }
        }
    }
    return o;
}

}  // namespace mw

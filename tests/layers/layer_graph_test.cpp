#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace mw {
namespace {

namespace fs = std::filesystem;

// Which layer may include which, as in the architecture's layer graph: an arrow is "may
// include", and what a layer may include it hands on to the layers above it. json/ and base/
// are one bottom layer.
const std::map<std::string, std::set<std::string>>& Arrows() {
    static const std::map<std::string, std::set<std::string>> arrows = {
        {"base", {}},
        {"race", {"base"}},
        {"platform", {"base"}},
        {"engine", {"platform", "base"}},
        {"ui", {"engine"}},
        {"core", {"ui", "race"}},
        {"screens", {"core"}},
        {"app", {"screens", "core"}},
        {"server", {"race", "platform", "base"}},
    };
    return arrows;
}

// The layer of a top-level folder; empty for a folder outside the graph (tests, bench, ...).
std::string LayerOf(const std::string& folder) {
    static const std::map<std::string, std::string> layers = {
        {"json", "base"},         {"base", "base"},         {"race", "race"},
        {"platform", "platform"}, {"engine", "engine"},     {"ui", "ui"},
        {"core", "core"},         {"race_view", "screens"}, {"betting", "screens"},
        {"kennel", "screens"},    {"minigames", "screens"}, {"social", "screens"},
        {"shop", "screens"},      {"app", "app"},           {"server", "server"},
    };
    auto it = layers.find(folder);
    return it == layers.end() ? std::string() : it->second;
}

bool IsScreenFolder(const std::string& folder) {
    return LayerOf(folder) == "screens";
}

// A layer, and every layer below it.
std::set<std::string> Reachable(const std::string& layer) {
    std::set<std::string> seen = {layer};
    std::vector<std::string> todo = {layer};
    while (!todo.empty()) {
        const std::string at = todo.back();
        todo.pop_back();
        for (const std::string& next : Arrows().at(at)) {
            if (seen.insert(next).second) {
                todo.push_back(next);
            }
        }
    }
    return seen;
}

// Whether a file under `from` may include a header under `to` (both top-level folders).
bool Allowed(const std::string& from, const std::string& to) {
    const std::string a = LayerOf(from), b = LayerOf(to);
    if (a.empty() || b.empty()) {
        return true;
    }
    // Screens reach each other only through core's navigation interface.
    if (IsScreenFolder(from) && IsScreenFolder(to)) {
        return from == to;
    }
    return Reachable(a).count(b) > 0;
}

// "core/GameManager.cpp:5 includes race_view/RaceScene.h" for every forbidden #include under
// root, in path order.
std::vector<std::string> ForbiddenIncludes(const fs::path& root) {
    std::vector<std::string> found;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(root)) {
        const std::string folder = entry.path().filename().string();
        if (!entry.is_directory() || LayerOf(folder).empty()) {
            continue;
        }
        for (const auto& file : fs::recursive_directory_iterator(entry.path())) {
            const std::string ext = file.path().extension().string();
            if (file.is_regular_file() && (ext == ".h" || ext == ".cpp")) {
                files.push_back(file.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const fs::path relative = fs::relative(file, root);
        const std::string from = relative.begin()->string();
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const size_t hash = line.find_first_not_of(" \t");
            if (hash == std::string::npos || line.compare(hash, 1, "#") != 0) {
                continue;
            }
            const size_t word = line.find_first_not_of(" \t", hash + 1);
            if (word == std::string::npos || line.compare(word, 7, "include") != 0) {
                continue;
            }
            const size_t open = line.find('"', word);
            const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
            if (close == std::string::npos) {
                continue;  // <system> headers
            }
            const std::string header = line.substr(open + 1, close - open - 1);
            const size_t slash = header.find('/');
            if (slash == std::string::npos) {
                continue;
            }
            if (!Allowed(from, header.substr(0, slash))) {
                found.push_back(relative.generic_string() + ":" + std::to_string(number) +
                                " includes " + header);
            }
        }
    }
    return found;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line + "\n";
    }
    return out;
}

TEST(LayerGraph, NoSourceIncludesAFolderItsLayerMayNotUse) {
    const std::vector<std::string> found = ForbiddenIncludes(MARROWIND_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << Joined(found);
}

// A small tree with one file per case shows that the scan finds what it must.
TEST(LayerGraph, FindsEachForbiddenIncludeInATree) {
    const fs::path root = fs::temp_directory_path() / ("mw_layers_" + std::to_string(::getpid()));
    fs::remove_all(root);
    struct Case {
        const char* file;
        const char* include;
        bool forbidden;
    };
    const Case cases[] = {
        {"core/GameManager.cpp", "race_view/RaceScene.h", true},  // core knows no screen
        {"core/screens/SignIn.cpp", "betting/BettingPanel.h", true},
        {"betting/RaceResults.cpp", "race_view/RaceScene.h", true},  // screen to screen
        {"ui/Countdown.cpp", "core/Utils.h", true},                  // toolkit on the engine only
        {"engine/Store.cpp", "race/RaceData.h", true},               // the engine knows no game
        {"race/Race.cpp", "engine/core/Engine.h", true},
        {"server/Bets.cpp", "engine/log/Log.h", true},
        {"json/Reader.cpp", "race/RaceUtils.h", true},
        {"race_view/RaceScene.cpp", "core/GameManager.h", false},
        {"race_view/Ticker.cpp", "race_view/art/SkyArt.h", false},
        {"ui/QLVerticalList.h", "json/JSONObject.h", false},
        {"engine/math/Color.cpp", "base/HexDigits.h", false},
        {"app/GameScenes.cpp", "betting/BettingScreens.h", false},
        {"server/Reply.cpp", "race/RaceData.h", false},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        const fs::path file = root / c.file;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "#pragma once\n#include <string>\n  #  include \"" << c.include
                            << "\"  // why\n";
        if (c.forbidden) {
            expected.push_back(std::string(c.file) + ":3 includes " + c.include);
        }
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ForbiddenIncludes(root), expected);
    fs::remove_all(root);
}

}  // namespace
}  // namespace mw

#pragma once

#include <filesystem>

namespace mw {

class Application;

// Makes the `marrowind` process run the game: the settings (the build's file, the data
// folder's file, then --server), the desktop services, the game's scenes, start at "_preload".
class GameApp {
public:
    static constexpr const char* kOrg = "Marrowind";
    static constexpr const char* kApp = "Marrowind";

    static void Install(Application& app, std::filesystem::path exeDir);
};

}  // namespace mw

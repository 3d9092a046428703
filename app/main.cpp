#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/ControlsDemo.h"
#include "app/EngineDemo.h"
#include "app/GameApp.h"
#include "app/ToolkitDemo.h"
#include "engine/app/Application.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Art is baked into large pixel buffers that come and go with races. A fixed threshold
    // keeps every such buffer in its own mapping, returned to the system when freed; the
    // default threshold rises with each freed buffer and leaves them fragmenting the heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    mw::Application app("Marrowind", "marrowind");
    bool demo = false;
    for (int i = 1; i < argc; ++i) {
        demo = demo || std::string_view(argv[i]) == "--engine-demo";
    }
    if (demo) {
        app.RegisterScene(std::string(mw::EngineDemo::kSceneName), mw::EngineDemo::Build);
        app.SetStartScene(std::string(mw::EngineDemo::kSceneName));
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    if (mw::ControlsDemo::TakeFlag(args)) {
        app.RegisterScene(std::string(mw::ControlsDemo::kSceneName), mw::ControlsDemo::Build);
        app.SetStartScene(std::string(mw::ControlsDemo::kSceneName));
    }
    if (mw::ToolkitDemo::TakeFlag(args)) {
        app.RegisterScene(std::string(mw::ToolkitDemo::kSceneName), mw::ToolkitDemo::Build);
        app.SetStartScene(std::string(mw::ToolkitDemo::kSceneName));
    }
    if (app.StartScene().empty()) {
        mw::GameApp::Install(app, std::filesystem::absolute(argv[0]).parent_path());
    }
    return app.Run(args);
}

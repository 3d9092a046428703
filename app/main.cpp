#include <string>
#include <string_view>

#include "engine/app/Application.h"
#include "engine/app/EngineDemo.h"

int main(int argc, char** argv) {
    mw::Application app;
    bool demo = false;
    for (int i = 1; i < argc; ++i) {
        demo = demo || std::string_view(argv[i]) == "--engine-demo";
    }
    if (demo) {
        app.RegisterScene(std::string(mw::EngineDemo::kSceneName), mw::EngineDemo::Build);
        app.SetStartScene(std::string(mw::EngineDemo::kSceneName));
    }
    // The game registers its scenes and start scene here.
    return app.Run(argc, argv);
}

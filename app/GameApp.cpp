#include "app/GameApp.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "core/BuildAddresses.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/Utils.h"
#include "engine/app/Application.h"
#include "engine/services/Analytics.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/DataFolder.h"
#include "engine/services/LocalGameServices.h"
#include "engine/services/LocalPushNotifications.h"
#include "engine/services/MixerAudioSystem.h"
#include "engine/services/SdlHaptics.h"
#include "engine/services/SdlUrlOpener.h"

namespace mw {

void GameApp::Install(Application& app, std::filesystem::path exeDir) {
    app.SetStartScene(std::string(GameScenes::kPreload));
    // Time spent in the background still counts for the race and wheel countdowns.
    app.OnFocusChanged([](bool hasFocus) {
        if (GameManager::instance) {
            GameManager::instance->OnApplicationFocus(hasFocus);
        }
    });
    app.OnPauseChanged([](bool paused) {
        if (GameManager::instance) {
            GameManager::instance->OnApplicationPause(paused);
        }
    });
    // A bad --server is a bad option, told before any window opens.
    app.OnCheckOptions([](const RunOptions& options) -> std::string {
        BuildAddresses probe = BuildAddresses::Defaults();
        if (!options.server.empty() && !probe.ApplyServer(options.server)) {
            return "--server needs an http or https address, not '" + options.server + "'";
        }
        return "";
    });
    app.OnEngineReady([exeDir = std::move(exeDir)](Application& a) {
        const RunOptions& options = a.Options();
        const auto dataDir = DataFolder::ChooseRoot(options.dataDir, kOrg, kApp);
        // Without its folder the game could keep neither the session nor the settings.
        auto folder = std::make_shared<DataFolder>(dataDir);
        constexpr std::string_view kProbe = "write-check.tmp";
        if (!folder->Usable() || !folder->WriteFile(kProbe, "") || !folder->Remove(kProbe)) {
            std::fprintf(stderr, "marrowind: cannot use '%s' as the data folder\n",
                         dataDir.string().c_str());
            return false;
        }
        BuildAddresses settings = BuildAddresses::Load(exeDir, dataDir);
        if (!options.server.empty()) {
            settings.ApplyServer(options.server);  // checked with the options
        }
        Config::Apply(settings);
        Utils::Log("game server: " + Config::appURL());
        GameServices services;
        services.http = std::make_shared<CurlHttpClient>();
        services.dataFolder = std::move(folder);
        services.urlOpener = std::make_shared<SdlUrlOpener>();
        services.audio = std::make_shared<MixerAudioSystem>();
        // Only a device that can rumble offers the vibrations switch.
        if (auto rumble = std::make_shared<SdlHaptics>(); rumble->HasRumble()) {
            services.haptics = rumble;
        }
        // The desktop stand-ins for the phone's push and game services, set by their flags.
        services.push = std::make_shared<LocalPushNotifications>(a.Platform());
        services.gameServicesSignIn = std::make_shared<LocalGameServices>(a.Platform());
        services.analytics = std::make_shared<Analytics>(services.dataFolder.get());
        RegisterGameScenes(*a.GetEngine(), std::move(services));
        return true;
    });
}

}  // namespace mw

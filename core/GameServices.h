#pragma once

#include <cstdint>
#include <memory>

namespace mw {

class Analytics;
class AudioSystem;
class DataFolder;
class GameServicesSignIn;
class Haptics;
class HttpClient;
class Navigation;
class PushNotifications;
class UrlOpener;

// The platform services the game manager is handed when the preload scene is built.
struct GameServices {
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<DataFolder> dataFolder;
    std::shared_ptr<UrlOpener> urlOpener;
    // Where the sound effects play; none: the game is silent.
    std::shared_ptr<AudioSystem> audio;
    // The device's vibration; none on a device without it (no vibrations switch then).
    std::shared_ptr<Haptics> haptics;
    // The sign-in screen's platform services; each may be missing on a platform without it.
    std::shared_ptr<PushNotifications> push;
    std::shared_ptr<GameServicesSignIn> gameServicesSignIn;
    std::shared_ptr<Analytics> analytics;
    // The screens as the app composed them; none: every screen is "not built yet".
    std::shared_ptr<Navigation> navigation;
    // Seeds the cache-buster numbers of requests; 0 takes one from the device.
    uint32_t requestSeed = 0;
};

}  // namespace mw

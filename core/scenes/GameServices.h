#pragma once

#include <cstdint>
#include <memory>

namespace mw {

class AudioSystem;
class DataFolder;
class HttpClient;
class UrlOpener;

// The platform services the game manager is handed when the preload scene is built.
struct GameServices {
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<DataFolder> dataFolder;
    std::shared_ptr<UrlOpener> urlOpener;
    // Where the sound effects play; none: the game is silent.
    std::shared_ptr<AudioSystem> audio;
    // Seeds the cache-buster numbers of requests; 0 takes one from the device.
    uint32_t requestSeed = 0;
};

}  // namespace mw

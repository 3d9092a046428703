#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/PlatformServiceOptions.h"
#include "engine/services/StorePresenter.h"
#include "engine/services/VideoPresenter.h"

namespace mw {

class Engine;
class Sprite;

// Which presenter the store and rewarded-video stand-ins use in a run. A normal run asks the
// player on screen; a run whose command line forces an outcome (--store, --ads) answers by
// itself as that flag says, so tests and scripted runs need no clicks.
class OverlayPresenters {
public:
    // True when the arguments (argv without the program name) give the flag, as "--flag value"
    // or "--flag=value".
    static bool FlagGiven(const std::vector<std::string>& args, std::string_view flag);

    // The engine must outlive the presenter.
    static std::unique_ptr<StorePresenter> ForStore(Engine& engine,
                                                    const PlatformServiceOptions& options,
                                                    bool outcomeForced);
    // runner: the picture of the advertisement's runners (ScreenVideoPresenter).
    static std::unique_ptr<VideoPresenter> ForVideo(
        Engine& engine, const PlatformServiceOptions& options, bool outcomeForced,
        std::function<std::shared_ptr<const Sprite>(Engine&, int)> runner = {});
};

}  // namespace mw

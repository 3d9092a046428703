#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/PlatformServiceOptions.h"
#include "engine/services/StorePresenter.h"
#include "engine/services/VideoPresenter.h"

namespace mw {

class Engine;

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
    static std::unique_ptr<VideoPresenter> ForVideo(Engine& engine,
                                                    const PlatformServiceOptions& options,
                                                    bool outcomeForced);
};

}  // namespace mw

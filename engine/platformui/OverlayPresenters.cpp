/*
 * Picks who answers a store or video request: a presenter that draws on screen, or one that
 * answers by itself. ForStore and ForVideo do not read the command line; they take the caller's
 * outcomeForced, and only when it is true do they look at the options. The returned presenter
 * belongs to the caller.
 */
#include "engine/platformui/OverlayPresenters.h"

#include <utility>

#include "engine/platformui/ScreenStorePresenter.h"
#include "engine/platformui/ScreenVideoPresenter.h"
#include "engine/services/AutoStorePresenter.h"
#include "engine/services/AutoVideoPresenter.h"

namespace mw {

bool OverlayPresenters::FlagGiven(const std::vector<std::string>& args, std::string_view flag) {
    for (const std::string& arg : args) {
        std::string_view a = arg;
        // Matches "--store" and "--store=cancel" but not "--stores", whose next character is not
        // '='. The size test comes first so that the index stays inside the argument.
        if (a == flag || (a.size() > flag.size() && a.starts_with(flag) && a[flag.size()] == '='))
            return true;
    }
    return false;
}

std::unique_ptr<StorePresenter> OverlayPresenters::ForStore(Engine& engine,
                                                            const PlatformServiceOptions& options,
                                                            bool outcomeForced) {
    if (!outcomeForced)
        return std::make_unique<ScreenStorePresenter>(engine);
    // Every forced outcome but cancel goes through a confirmed purchase (defer and fail are
    // the store's answers to it; unavailable never gets this far).
    return std::make_unique<AutoStorePresenter>(options.store !=
                                                PlatformServiceOptions::StoreOutcome::Cancel);
}

std::unique_ptr<VideoPresenter> OverlayPresenters::ForVideo(
    Engine& engine, const PlatformServiceOptions& options, bool outcomeForced,
    std::function<std::shared_ptr<const Sprite>(Engine&, int)> runner) {
    if (!outcomeForced)
        return std::make_unique<ScreenVideoPresenter>(engine, std::move(runner));
    // Passes true for every outcome except Skipped, so a value added to AdOutcome later would
    // count with those.
    return std::make_unique<AutoVideoPresenter>(options.ads !=
                                                PlatformServiceOptions::AdOutcome::Skipped);
}

}  // namespace mw

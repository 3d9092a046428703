#pragma once

#include <memory>
#include <string_view>

namespace mw {

class Engine;
struct Sprite;

// The sign-in screen's backdrop, drawn once: a day sky over the home straight, with the sand
// track, its white rail and the striped turf in front.
class SignInArt {
public:
    static constexpr std::string_view kBackdrop = "SignIn/backdrop";
    static constexpr std::string_view kHound = "SignIn/hound";

    static std::shared_ptr<const Sprite> Backdrop(Engine& engine);
    // A hound in full stride on the straight, in the game's gold and slate.
    static std::shared_ptr<const Sprite> RunningHound(Engine& engine);
};

}  // namespace mw

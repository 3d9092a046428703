#pragma once

#include <string_view>

namespace mw {

class Engine;

// The training game's pictures, drawn by our own code: the bell that rings on a won game and
// the rounded pieces of the pass/fail bar.
class TrainingArt {
public:
    static constexpr std::string_view kBell = "Training/bell";
    static constexpr std::string_view kBar = "Training/bar";
    // The disc behind the ring: one picture, cheaper to fill than a fan of triangles.
    static constexpr std::string_view kDisc = "Training/disc";

    // Bakes them (and the shared interface art) once per engine.
    static void Ensure(Engine& engine);
};

}  // namespace mw

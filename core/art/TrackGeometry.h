#pragma once

namespace mw {

// Where things sit on the race screen, in world units (y up from the bottom of the view). The
// camera shows 1634 units of height; the ground strip repeats every 4096 units and one metre
// of track is 180 units.
struct TrackGeometry {
    static constexpr float kViewHeight = 1634.0f;
    static constexpr float kTileWidth = 4096.0f;
    static constexpr float kUnitsPerMetre = 180.0f;

    // The track background tile: bottom of the view up to the distant skyline.
    static constexpr float kTileHeight = 1320.0f;
    static constexpr float kHorizon = 1180.0f;  // where the far field meets the skyline
    static constexpr float kFarRail = 1000.0f;  // top edge of the racing surface
    static constexpr float kNearRail = 130.0f;  // bottom edge of the racing surface
    static constexpr float kSignBase = 985.0f;  // the distance sign stands at the far rail

    // Sorting orders behind the hounds (which use 1 + 3 i, their box gates 2 + 3 i).
    static constexpr int kSkyOrder = -100;
    static constexpr int kSkyTintOrder = -95;
    static constexpr int kFarSceneryOrder = -60;  // hung from the top, feet behind the skyline
    static constexpr int kTrackOrder = -50;
    static constexpr int kNearSceneryOrder = -40;  // standing on the field behind the far rail
    static constexpr int kSignOrder = -35;
    static constexpr int kFinishOrder = -30;
    static constexpr int kBarrierBackOrder = -20;
    static constexpr int kRainOrder = 100;
};

}  // namespace mw

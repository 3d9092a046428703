#pragma once

#include <array>
#include <cstddef>
#include <list>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "race_view/art/HoundArt.h"
#include "race_view/art/HoundLook.h"
#include "race_view/art/HoundPose.h"

namespace mw {

class Engine;
struct Sprite;

// Every picture of one hound look: the gallop cycle, standing and sitting.
struct HoundFrames {
    std::array<std::shared_ptr<const Sprite>, HoundArt::kGallopFrames> gallop;
    std::shared_ptr<const Sprite> stand;
    std::shared_ptr<const Sprite> sit;

    const std::shared_ptr<const Sprite>& For(HoundPose pose, int frame) const;
};

// The hound art baked once per look (colours and number) and kept for the looks used most
// recently, on a persistent object of its own. Without a drawing renderer the sprites carry
// only their size, so logic runs bake nothing.
class HoundArtCache : public Component {
public:
    static constexpr std::string_view kObjectName = "marrowind.hound-art";
    // A field of hounds and a couple of portraits; each look is about 4 MB of textures.
    static constexpr size_t kCapacity = 10;

    // The engine's cache, made on first use.
    static HoundArtCache& For(Engine& engine);

    std::shared_ptr<const HoundFrames> Get(const HoundLook& look);
    size_t Count() const { return entries_.size(); }
    // How many looks have been baked so far.
    int Bakes() const { return bakes_; }

private:
    std::shared_ptr<const HoundFrames> Bake(const HoundLook& look);

    std::list<std::pair<HoundLook, std::shared_ptr<const HoundFrames>>> entries_;  // newest first
    int bakes_ = 0;
};

}  // namespace mw

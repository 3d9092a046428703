#pragma once

#include <array>
#include <cstddef>
#include <list>
#include <memory>
#include <string_view>

#include "core/art/HoundArt.h"
#include "core/art/HoundLook.h"
#include "core/art/HoundPose.h"
#include "engine/core/Component.h"

namespace mw {

class Engine;
struct Sprite;

// Every picture of one hound look: the gallop cycle, standing and sitting. A slot stays
// empty until its picture is baked.
struct HoundFrames {
    HoundLook look;
    std::array<std::shared_ptr<const Sprite>, HoundArt::kGallopFrames> gallop;
    std::shared_ptr<const Sprite> stand;
    std::shared_ptr<const Sprite> sit;
    // Whether its pictures not yet asked for are baked over the next frames: a look in a race
    // is, a look only shown as a portrait, in one pose, is not.
    bool background = true;

    std::shared_ptr<const Sprite>& Slot(HoundPose pose, int frame);
    bool Complete() const;
};

// The hound art baked once per look (colours and number) and kept for the looks used most
// recently, on a persistent object of its own. A new look gets its standing picture at once
// and the others a few per frame, so a new field in the boxes does not stall a frame; a
// picture asked for before its turn is baked there and then. Without a drawing renderer the
// sprites carry only their size, so logic runs bake nothing.
class HoundArtCache : public Component {
public:
    static constexpr std::string_view kObjectName = "marrowind.hound-art";
    // A field of hounds and a couple of portraits; each look is 14 pictures of about 300 kB at
    // full detail (a ninth of that on a 720-pixel screen).
    static constexpr size_t kCapacity = 10;
    // Time given to baking in the background each frame.
    static constexpr double kBudgetSeconds = 0.004;

    // The engine's cache, made on first use.
    static HoundArtCache& For(Engine& engine);

    std::shared_ptr<HoundFrames> Get(const HoundLook& look);
    // A look's one picture in a pose, baked now if it is not yet; its other pictures wait until
    // something asks for them.
    std::shared_ptr<const Sprite> Still(const HoundLook& look, HoundPose pose);
    // The picture, baked now if it is not yet.
    std::shared_ptr<const Sprite> Picture(HoundFrames& frames, HoundPose pose, int frame);
    size_t Count() const { return entries_.size(); }
    // Looks taken up so far, and pictures baked so far.
    int Looks() const { return looks_; }
    int Pictures() const { return pictures_; }
    // Bakes every waiting picture now.
    void Finish();

protected:
    void Update() override;

private:
    bool Draws() const;
    // The look's entry, made the newest; a new one is empty.
    std::shared_ptr<HoundFrames> Entry(const HoundLook& look, bool background);
    std::shared_ptr<const Sprite> Bake(const HoundLook& look, HoundPose pose, int frame);
    // Bakes the next waiting picture; false when none waits.
    bool BakeNext();

    std::list<std::shared_ptr<HoundFrames>> entries_;  // newest first
    float detail_ = 1.0f;                              // of the pictures held
    int looks_ = 0;
    int pictures_ = 0;
};

}  // namespace mw

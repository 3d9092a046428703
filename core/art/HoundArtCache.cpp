/*
 * Bakes the pictures of hound looks, on request or a few per frame, and hands them out as shared
 * sprites. Get and Still go through Entry, which moves or adds the look to the front of entries_,
 * and then through Picture, which fills an empty slot with Bake. Update works off what Get left
 * over by calling BakeNext until the frame's time is spent. Entry sets detail_ and Bake reads it,
 * so a changed screen size takes effect at the next Get or Still, not before.
 */
#include "core/art/HoundArtCache.h"

#include <chrono>

#include "core/art/ArtDetail.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/draw/ShapeBaker.h"
#include "engine/draw/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/text/FontLibrary.h"

namespace mw {

namespace {

constexpr int kPictures = HoundArt::kGallopFrames + 2;

// Baking order: standing first (the boxes), then the gallop, then sitting.
std::pair<HoundPose, int> PictureAt(int index) {
    if (index == 0) {
        return {HoundPose::Stand, 0};
    }
    // Index 1 is gallop frame 0 and index 12 is frame 11, which leaves 13 for sitting.
    if (index <= HoundArt::kGallopFrames) {
        return {HoundPose::Gallop, index - 1};
    }
    return {HoundPose::Sit, 0};
}

}  // namespace

std::shared_ptr<const Sprite>& HoundFrames::Slot(HoundPose pose, int frame) {
    switch (pose) {
        case HoundPose::Gallop:
            // The remainder is taken twice because % keeps the sign: frame -1 gives -1, then 11
            // after the addition, while frame 12 wraps to 0.
            return gallop[static_cast<size_t>(
                ((frame % HoundArt::kGallopFrames) + HoundArt::kGallopFrames) %
                HoundArt::kGallopFrames)];
        case HoundPose::Sit:
            return sit;
        case HoundPose::Stand:
        default:
            return stand;
    }
}

bool HoundFrames::Complete() const {
    if (!stand || !sit) {
        return false;
    }
    for (const auto& g : gallop) {
        if (!g) {
            return false;
        }
    }
    return true;
}

HoundArtCache& HoundArtCache::For(Engine& engine) {
    Scene& persistent = engine.PersistentScene();
    for (size_t i = 0; i < persistent.RootCount(); ++i) {
        GameObject* o = persistent.Root(i);
        // A holder waiting to be destroyed is passed over, since the reference returned would soon
        // dangle.
        if (o->Name() == kObjectName && !o->DestroyPending()) {
            if (auto* cache = o->GetComponent<HoundArtCache>()) {
                return *cache;
            }
        }
    }
    GameObject* holder = engine.CreateObject(std::string(kObjectName));
    engine.DontDestroyOnLoad(holder);
    return *holder->AddComponent<HoundArtCache>();
}

std::shared_ptr<HoundFrames> HoundArtCache::Entry(const HoundLook& look, bool background) {
    // Pictures baked for another screen size are dropped; hounds showing them keep theirs.
    if (const float detail =
            ArtDetail::Bake(GetEngine(), HoundArt::kPixelsPerUnit) / HoundArt::kPixelsPerUnit;
        detail != detail_) {
        entries_.clear();
        detail_ = detail;
    }
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if ((*it)->look == look) {
            // Splicing relinks the node without copying it, so the handle stays the same and the
            // look becomes the last to be dropped.
            entries_.splice(entries_.begin(), entries_, it);
            // The flag can turn on but not off here: a portrait look that enters a race starts
            // background baking, and a later Still does not stop it.
            entries_.front()->background = entries_.front()->background || background;
            return entries_.front();
        }
    }
    // A look that was dropped and comes back counts again.
    ++looks_;
    auto frames = std::make_shared<HoundFrames>();
    frames->look = look;
    frames->background = background;
    entries_.push_front(frames);
    // Hounds still showing a dropped look keep its pictures through their own handle.
    while (entries_.size() > kCapacity) {
        entries_.pop_back();
    }
    return frames;
}

std::shared_ptr<HoundFrames> HoundArtCache::Get(const HoundLook& look) {
    std::shared_ptr<HoundFrames> frames = Entry(look, true);
    const bool draws = Draws();
    // Without drawing, a picture costs next to nothing, so all 14 slots are filled at once and
    // nothing is left for Update.
    for (int i = 0; i < (draws ? 1 : kPictures); ++i) {
        auto [pose, frame] = PictureAt(i);
        Picture(*frames, pose, frame);
    }
    return frames;
}

std::shared_ptr<const Sprite> HoundArtCache::Still(const HoundLook& look, HoundPose pose) {
    std::shared_ptr<HoundFrames> frames = Entry(look, false);
    return Picture(*frames, pose, 0);
}

// Also serves handles whose look has left entries_; BakeNext no longer reaches those, so their
// empty slots are filled here alone.
std::shared_ptr<const Sprite> HoundArtCache::Picture(HoundFrames& frames, HoundPose pose,
                                                     int frame) {
    auto& slot = frames.Slot(pose, frame);
    if (!slot) {
        slot = Bake(frames.look, pose, frame);
    }
    return slot;
}

void HoundArtCache::Finish() {
    while (BakeNext()) {
    }
}

void HoundArtCache::Update() {
    // At least one picture a frame, more while another of the same cost still fits.
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    while (BakeNext()) {
        const auto now = Clock::now();
        const double used = std::chrono::duration<double>(now - start).count();
        const double one = std::chrono::duration<double>(now - last).count();
        // The last picture's time predicts the next one's. At 1.5 ms each, 3.0 ms is forecast
        // after the first and 4.5 ms after the second, so two are baked.
        if (used + one > kBudgetSeconds) {
            break;
        }
        last = now;
    }
}

// Searches from the start on each call, keeping no position, because entries_ may be reordered or
// trimmed in between.
bool HoundArtCache::BakeNext() {
    // The newest look first: it is the one about to be shown.
    for (auto& frames : entries_) {
        if (!frames->background) {
            continue;
        }
        for (int i = 0; i < kPictures; ++i) {
            auto [pose, frame] = PictureAt(i);
            if (!frames->Slot(pose, frame)) {
                frames->Slot(pose, frame) = Bake(frames->look, pose, frame);
                return true;
            }
        }
    }
    return false;
}

bool HoundArtCache::Draws() const {
    const Renderer* renderer = GetEngine().GetRenderer();
    return renderer && renderer->Draws();
}

std::shared_ptr<const Sprite> HoundArtCache::Bake(const HoundLook& look, HoundPose pose,
                                                  int frame) {
    ++pictures_;
    Sprite sprite;
    if (Draws()) {
        const Font* font = nullptr;
        if (const FontLibrary* fonts = GetEngine().Fonts()) {
            font = &fonts->Face(true, false);
        }
        // The same detail_ factor goes into pixelsPerUnit below, so a coarser picture still covers
        // the same 278 or so world units in width.
        const float scale = HoundArt::kScale * detail_;
        ShapeBaker baker(GetEngine().GetRenderer(), scale);
        sprite = *baker.FromCanvas(HoundArt::Draw(look, pose, frame, font, scale));
    } else {
        sprite.size = {HoundArt::kCanvasWidth * HoundArt::kScale,
                       HoundArt::kCanvasHeight * HoundArt::kScale};
    }
    sprite.pixelsPerUnit = HoundArt::kPixelsPerUnit * detail_;
    sprite.pivot = HoundArt::Pivot();
    sprite.name = "hound";
    return std::make_shared<const Sprite>(std::move(sprite));
}

}  // namespace mw

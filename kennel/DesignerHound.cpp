/*
 * Animates a galloping hound on an image. ColorDog fetches a new set of frames only when the
 * colours differ from the last ones, while Update moves the cycle on and Show puts up the matching
 * frame.
 */
#include "kennel/DesignerHound.h"

#include <cmath>

#include "core/art/HoundArtCache.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/UIImage.h"
#include "race/RunnerData.h"

namespace mw {

void DesignerHound::ColorDog(const RunnerData& runner) {
    HoundLook look;
    look.color1 = HoundLook::ToColor(runner.color1);
    look.color2 = HoundLook::ToColor(runner.color2);
    look.color3 = HoundLook::ToColor(runner.color3);
    look.number = 1;
    if (!frames_ || !(look == look_)) {
        look_ = look;
        frames_ = HoundArtCache::For(GetEngine()).Get(look_);
    }
    Show();
}

int DesignerHound::Frame() const {
    const int frame = static_cast<int>(cycle_ * HoundArt::kGallopFrames);
    return frame >= HoundArt::kGallopFrames ? HoundArt::kGallopFrames - 1 : frame;
}

void DesignerHound::Update() {
    cycle_ += kCyclesPerSecond * GetEngine().GetTime().deltaTime;
    // Keeps only the fraction, so a long frame that takes the cycle to 2.3 carries on at 0.3 and
    // Frame stays in range.
    cycle_ -= std::floor(cycle_);
    Show();
}

void DesignerHound::Show() {
    UIImage* picture = image.Get();
    if (!picture || !frames_) {
        return;
    }
    picture->sprite = HoundArtCache::For(GetEngine()).Picture(*frames_, HoundPose::Gallop, Frame());
    picture->preserveAspect = true;
}

}  // namespace mw

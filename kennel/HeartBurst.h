#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"

namespace mw {

class UIImage;

// Hearts flying out from the centre and fading, each time the object is shown.
class HeartBurst : public Component {
public:
    static constexpr float kSeconds = 1.0f;

    std::vector<WeakRef<UIImage>> hearts;
    float radius = 220.0f;

    // Where the burst is, 0 (all at the centre) to 1 (spread out and gone).
    void Place(float progress);

protected:
    void OnEnable() override;
};

}  // namespace mw

#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/draw/Sprite.h"

namespace mw {

class Toggle;

// Shows selectedSprite on a switch's image while it is on (instead of its tint transition),
// and the image's own picture while it is off.
class ToggleSpriteSwap : public Component {
public:
    WeakRef<Toggle> targetToggle;
    std::shared_ptr<const Sprite> selectedSprite;

protected:
    void Start() override;
    void OnDestroy() override;
    virtual void OnChanged(bool on);

private:
    int listener_ = 0;
    std::shared_ptr<const Sprite> own_;
    bool haveOwn_ = false;
};

}  // namespace mw

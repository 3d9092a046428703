#pragma once

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/tween/Tween.h"

namespace mw {

class GameObject;
class UIImage;
class Text;

// The race scene: the game's main screen while the player is signed in. For now it carries
// what the session core touches: the cash and token displays with the coin shine, the screen
// transition switch, the pending race timers and hiding everything on a fatal error.
class RaceScene : public Component {
public:
    static RaceScene* instance;

    WeakRef<Text> cashText;
    WeakRef<Text> tokensText;
    WeakRef<UIImage> coinShine;
    // The full-screen transition effect; switched off when the session ends.
    WeakRef<GameObject> screenTransition;
    // Start countdown and result-seed wait; advanced by the time spent in the background.
    Tween countdownTween;
    Tween getRaceWinTween;

    // Hides every child of the scene's object and every root object of the scene without a
    // camera, then shows keepActive and its parent again.
    void HideRaceElements(GameObject* keepActive);
    void SetTransitionEnabled(bool enabled);
    bool TransitionEnabled() const;
    // The coin shine: shown opaque, faded out linearly over 1.5 s ("CoinShine"), then hidden.
    void ShineCoin();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace mw

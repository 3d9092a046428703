#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace mw {

class GameObject;

// The scene's loading overlay. Show and Hide pair up: the overlay stays while any Show is
// still open, so overlapping modal requests hold it until the last one ends.
class Loading : public Component {
public:
    static Loading* current;
    static GameObject* go;
    static int32_t loadCount;

    // Nothing when the scene has no overlay.
    static void Show();
    static void Hide();
    static bool IsShown();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace mw

#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace mw {

class RaceData;

// Keeps the results of a finished race back while the player is betting (the betting panel,
// the stake panel, the amount picker or the bet slips open), so that they never open over
// those panels and take their taps and typing; they open once all of them are closed. Lives
// on the betting screens' canvas, which stays active.
class HeldResults : public Component {
public:
    static HeldResults* current;

    // Opens the results panel for the race now, or once the panels are closed (the latest
    // race held wins).
    void Show(std::shared_ptr<RaceData> race);
    // Forgets a held race (the scene has moved to another one by itself).
    void Drop();
    const std::shared_ptr<RaceData>& Held() const { return held_; }
    // True while one of the panels that hold the results is open.
    static bool PanelsOpen();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<RaceData> held_;
};

}  // namespace mw

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/math/Color.h"

namespace mw {

class Graphic;
class RunnerRaceData;
class Text;
class UIImage;

// One finisher in the results panel: medal with the place, the hound's portrait with its box,
// name, finishing time, and the odds (public race) or prize money (player's race).
class ResultItem : public Component {
public:
    static constexpr Color kPublicRow = Color::FromRGB(0xB3A98F);
    static constexpr Color kOwnRow = Color::FromRGB(0xBAFF82);
    static constexpr Color kOtherPlayerRow = Color::FromRGB(0xFF3232);

    std::shared_ptr<RunnerRaceData> runner;
    int32_t position = 0;  // 1-based
    int32_t prize = 0;
    int32_t bonusCash = 0;
    bool playerRace = false;

    WeakRef<Graphic> background;
    WeakRef<UIImage> medal;
    WeakRef<Text> positionText;
    WeakRef<UIImage> portrait;
    WeakRef<Graphic> portraitBlanket;
    WeakRef<Text> boxText;
    WeakRef<Text> nameText;
    WeakRef<Text> timeText;
    WeakRef<Text> oddsText;

    // "1st", "2nd", "3rd", "4th"...; and the medal's colour for a place.
    static std::string PositionText(int32_t position);
    static Color MedalColor(int32_t position);
    // What the odds text of a row reads.
    std::string OddsText() const;

    // Fills the row from its fields.
    void Init();
    void ClickRunner();

private:
    // The signed-in player's hound.
    bool IsOwn() const;
};

}  // namespace mw

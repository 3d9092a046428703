#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "ui/BackClosable.h"

namespace mw {

class GameObject;
class Slider;
class Text;
class TextField;

// The stake of a bet: a slider and a number field for the stake per combination between the
// smallest stake for the player's cash and the most the cash and bet limit allow, the total
// for all combinations and the rank's bet limit. One per scene, reached through current.
class BetAmountPanel : public Component, public BackClosable {
public:
    static BetAmountPanel* current;
    static GameObject* go;

    WeakRef<GameObject> popup;
    WeakRef<Text> headingText;
    WeakRef<Text> rankText;
    WeakRef<Text> totalText;
    WeakRef<Text> noteText;  // why the typed stake cannot be placed
    WeakRef<Slider> slider;
    WeakRef<TextField> field;

    int multiplier = 1;
    int64_t smallestStake = 0;
    int64_t largestStake = 0;

    void Init(int multiplier, std::string selection);
    void MakeBet();
    void Close(bool closedByAffirmative);
    void CloseFromBack() override { Close(false); }

    void SliderChanged(float value);
    void FieldChanged(const std::string& text);

    // The field's stake: nothing for an empty field, 0 or a number past 32 bits.
    static std::optional<int32_t> ReadAmount(const std::string& text);
    // The field's digits as a number, whatever its size (nothing for an empty field).
    static std::optional<int64_t> ReadDigits(const std::string& text);
    // Keeps the digits only (pasted text, a minus sign).
    static std::string DigitsOnly(const std::string& text);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowTotal();

    float totalSize_ = 0.0f;
};

}  // namespace mw

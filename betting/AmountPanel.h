#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "ui/BackClosable.h"

namespace mw {

class GameObject;
class Slider;
class Text;
class TextField;

// A general amount picker in the stake panel's design (the shop's quantities): a title, a
// slider from 1 to what the cash or tokens allow, a number field and the total price. One per
// scene, reached through current.
class AmountPanel : public Component, public BackClosable {
public:
    using Callback = std::function<void(int)>;

    static AmountPanel* current;
    static GameObject* go;

    WeakRef<GameObject> popup;
    WeakRef<Text> titleText;
    WeakRef<Text> totalText;
    WeakRef<Slider> slider;
    WeakRef<TextField> field;

    int multiplier = 1;
    Callback callback;
    bool inTokens = false;
    int64_t top = 0;

    // multiplier is the price of one; max caps the amount (0: no cap).
    void Init(int multiplier, std::string title, Callback callback, int max, bool inTokens);
    void Confirmed();
    void Close(bool closedByAffirmative);
    void CloseFromBack() override { Close(false); }

    void SliderChanged(float value);
    void FieldChanged(const std::string& text);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowTotal();
};

}  // namespace mw

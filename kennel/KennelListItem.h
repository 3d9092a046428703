#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Color.h"
#include "json/JSONObject.h"

namespace mw {

class GameObject;
class RunnerData;
class RunnerPortrait;
class Text;
class UIImage;

// One kennel in the yard: a hound's (portrait, name, status icons and bars), an empty one
// inviting a hound from the market, or the slot that offers one more kennel. Items dropped
// on it are given to its hound.
class KennelListItem : public Component, public DropHandler, public PointerClickHandler {
public:
    static constexpr const char* kReturnQuestionEnd = "\nBring them back to your kennels?";

    // --- scene content
    WeakRef<Text> runnerName;
    WeakRef<RunnerPortrait> portrait;
    WeakRef<UIImage> kennelRoof;
    WeakRef<GameObject> house;  // the kennel itself; the buy slot has none
    WeakRef<GameObject> dogStats;
    WeakRef<UIImage> healthSlider;
    WeakRef<UIImage> happySlider;
    WeakRef<UIImage> happySliderBonus;
    WeakRef<UIImage> fatigueSlider;
    WeakRef<GameObject> buyButton;
    WeakRef<GameObject> buyKennelButton;
    WeakRef<Text> icons;
    WeakRef<Text> textPopup;

    bool empty = false;
    bool toBuy = false;
    int32_t health = 0;
    int32_t fatigue = 0;
    int32_t happy = 0;
    int32_t position = 0;
    Color color1;
    Color color2;
    Color color3;
    int32_t gender = 0;
    std::shared_ptr<RunnerData> runner;
    bool showBarAnimation = false;

    void Init();
    void UpdateBars();
    void UpdateIcons();
    void Click();
    void ClickBuy();
    void ReturnDog();
    void ReturnDogConfirm(const JSONObject& reply);
    static void ShowIconHelp();
    static void ShowStatusBarHelp();
    void ShowTextPopup(const std::string& text);

    // The question a tap on an away hound asks; empty when the tap asks nothing.
    std::string ReturnQuestion() const;
    // The bars' targets and fill colours as last set.
    float HealthTarget() const;
    float HappyTarget() const;
    float HappyBonusTarget() const;
    float FatigueTarget() const;

    void OnDrop(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

private:
    void TweenBar(const WeakRef<UIImage>& bar, const char* name, float target, float duration);
};

}  // namespace mw

#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"

namespace mw {

class GameObject;
class RunnerData;
class RunnerPortrait;
class Text;
class UIImage;

// A hound card: name and grade, portrait, blanket, bars and whatever else its template has.
// Used in the hound selection list and inside its confirmation box.
class DogSelect : public Component {
public:
    std::shared_ptr<RunnerData> runner;
    WeakRef<Text> runnerName;
    WeakRef<Text> weight;
    WeakRef<Text> age;
    WeakRef<Text> ownerName;
    WeakRef<Text> statsRaces;
    WeakRef<Text> statsPrizeMoney;
    WeakRef<RunnerPortrait> portrait;
    WeakRef<UIImage> happySlider;
    WeakRef<UIImage> fatigueSlider;
    WeakRef<UIImage> blanket;
    WeakRef<Text> blanketNumber;
    int32_t index = 0;
    int32_t blanketNo = 1;
    bool showGender = false;
    std::function<void(std::shared_ptr<RunnerData>)> callback;

    void Populate();
    void UpdateBars();
    void OnClick();

    // "Puppy", "1 Day Old", "n Days Old"; empty before birth.
    static std::string AgeText(int32_t age);

protected:
    void Start() override;
};

}  // namespace mw

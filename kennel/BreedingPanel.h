#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/math/Vec2.h"
#include "json/JSONObject.h"
#include "ui/BackClosable.h"

namespace mw {

class Dropdown;
class GameObject;
class MersenneTwister;
class RunnerData;
class RunnerPortrait;
class SwipeHandler;
class Text;

// The stud browser, opened from a female's profile: one stud card at a time in a price band,
// swiped left to pass and right to breed her with him for his fee.
class BreedingPanel : public Component, public BackClosable {
public:
    // The card slides out to here on a pass.
    static constexpr float kSwipeOutX = -1000.0f;
    static constexpr float kAppearSeconds = 0.2f;
    static constexpr float kSwipeOutSeconds = 0.3f;

    // A price band of the drop-down: fees from r1 up to (not including) r2.
    struct Band {
        int64_t r1 = 0;
        int64_t r2 = 0;
    };
    // What every card shows of a stud beyond his record, drawn from his id.
    struct Extras {
        int32_t distance = 0;     // kilometres
        int32_t activity = 0;     // seconds since last active
        int32_t description = 0;  // index of the description table
    };

    static BreedingPanel* current;
    static GameObject* go;

    // --- scene content
    WeakRef<RunnerPortrait> portrait;
    WeakRef<Text> line1;
    WeakRef<Text> line2;
    WeakRef<Text> line3;
    WeakRef<Text> line4;
    WeakRef<Text> line5;
    WeakRef<Text> line6;
    WeakRef<GameObject> panel;  // the card
    WeakRef<SwipeHandler> swipe;
    WeakRef<Dropdown> priceFilter;

    std::shared_ptr<RunnerData> runner;  // the stud shown
    std::vector<std::shared_ptr<RunnerData>> studs;
    int32_t currentStud = 0;
    // The card's resting place, taken when it first shows.
    std::optional<Vec2> panelStart;
    // The player's female to be bred.
    std::shared_ptr<RunnerData> female;

    // Entries 0, 1, 2; any other entry is {0, 0}.
    static Band PriceBand(int32_t entry);
    // The entry the drop-down opens on for the player's cash.
    static int32_t BandForCash(int64_t cash);
    static Extras StudExtras(int64_t studID);
    static std::string GetRandomDescription(MersenneTwister& mt);

    void Init(std::shared_ptr<RunnerData> hound);
    void GetList();
    void priceChanged(int32_t val);
    void GotList(const JSONObject& reply);
    void NoDogsAvailable();
    void Populate();
    void Next();
    void SwipeRight();
    void AcceptStud();
    void AcceptStudReturn(const JSONObject& reply);
    void Close();
    void CloseFromBack() override { Close(); }

    bool Showing() const;
    // The card shows at rest and takes swipes.
    bool Settled() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void DropIn();
    // The card back at rest after a swipe right that bred nothing.
    void BackToRest();
    void SetCardX(float x);
    void SetSwipe(bool on);
};

}  // namespace mw

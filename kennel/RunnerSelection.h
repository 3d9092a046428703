#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "json/JSONObject.h"
#include "ui/BackClosable.h"

namespace mw {

class DogSelect;
class GameObject;
class RaceData;
class RunnerData;
class Text;

// The hound selection screen: a list of hound cards, with the race's card on top when a race is
// being entered; a tapped card is confirmed in a yes/no box showing the same hound and handed
// to the callback. Race entry is its own use of it.
class RunnerSelection : public Component, public BackClosable {
public:
    using Callback = std::function<void(std::shared_ptr<RunnerData>)>;
    using CardTemplate = std::function<DogSelect*(GameObject& parent)>;

    static RunnerSelection* current;
    static GameObject* gameObject;

    WeakRef<Text> title;
    WeakRef<GameObject> listContainer;
    WeakRef<GameObject> infoContainer;
    WeakRef<GameObject> closeButton;
    // The card templates: portrait with energy, happiness and grade; the confirmation's card.
    CardTemplate listItem;
    CardTemplate dogSelectPortEnergyHappyGradePrefab;
    CardTemplate dogConfirmRacePrefab;
    // The race card on top: fills itself from the race.
    std::function<GameObject*(GameObject& parent, const RaceData& race)> mainRaceInfoPrefab;

    std::vector<std::shared_ptr<RunnerData>> runners;
    Callback callback;
    std::shared_ptr<RunnerData> chosenRunner;
    std::string confirmHeader;
    std::string confirmBody;
    std::shared_ptr<RaceData> raceSelected;
    std::shared_ptr<RunnerData> runnerSelected;

    void Init(std::vector<std::shared_ptr<RunnerData>> list, Callback chosen);
    void Init(Callback chosen, const std::string& titleText, bool closeEnabled,
              const std::string& confirmText);
    void ShowChallengeInfo(const RaceData& race);
    void Populate();
    void ClearChildren();
    void SelectionMade(std::shared_ptr<RunnerData> runner);
    void ConfirmRunner();
    void Close(bool silent);
    void CloseFromBack() override { Close(false); }
    bool Showing() const;

    // --- race entry
    // Sets the race and the fee question, then asks for the player's hounds.
    void EnterRace(std::shared_ptr<RaceData> race);
    // "" for a free race or the player's own; else "Pay <sprite=0>fee to enter sweepstakes?".
    static std::string EntryQuestion(const RaceData& race, int64_t playerID);
    void GotRunners(const JSONObject& reply);
    void RunnerChosen(std::shared_ptr<RunnerData> runner);
    void RunnerEntered(const JSONObject& reply);

    const std::vector<WeakRef<DogSelect>>& Cards() const { return cards_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Show();
    std::vector<WeakRef<DogSelect>> cards_;
    std::vector<WeakRef<GameObject>> infoCards_;
};

}  // namespace mw

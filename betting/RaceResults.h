#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "betting/BettingSounds.h"
#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "ui/BackClosable.h"

namespace mw {

class GameObject;
class RaceData;
class ScrollView;
class Text;
class UIImage;
struct Sprite;

// The results panel: the finishers of a race with their times and odds or prize money, the
// exotic dividends and the big-bets text of a public race; it pays and celebrates the
// player's own race, shows a challenge's outcome and offers a replay.
class RaceResults : public Component, public BackClosable {
public:
    static constexpr float kRowGap = 12.0f;

    static RaceResults* current;
    static GameObject* go;

    std::shared_ptr<RaceData> raceData;
    // Closing a player's race moves the scene on to the programme (set at each opening).
    bool loadNextRace = false;
    // Set by the race-choice screen when it starts a player's race.
    bool rankedUp = false;
    int32_t promoted = 0;  // new grade of the player's hound, 0 for none
    int32_t demoted = 0;
    bool scrapEarned = false;

    // --- scene content
    WeakRef<GameObject> list;  // the scroll view's content
    WeakRef<ScrollView> scroll;
    WeakRef<GameObject> headerLine;
    WeakRef<Text> raceNumberText;
    WeakRef<Text> headerText;
    WeakRef<Text> gradeText;
    WeakRef<UIImage> conditionIcon;
    std::shared_ptr<const Sprite> wetIcon;
    std::shared_ptr<const Sprite> dryIcon;
    WeakRef<GameObject> replayButton;
    // Row, dividends row and banner templates: each makes one object under the list.
    std::function<GameObject*(GameObject& list)> rowTemplate;
    std::function<GameObject*(GameObject& list)> exoticsTemplate;
    std::function<GameObject*(GameObject& list)> winBanner;
    std::function<GameObject*(GameObject& list)> loseBanner;
    std::function<GameObject*(GameObject& list)> scrapBanner;

    BettingSounds sounds;

    // Where the player's hound and the first hound of another player finished (0: not in
    // the race), as the last filling found them.
    int32_t myPos = 0;
    int32_t oPos = 0;

    void Init(std::shared_ptr<RaceData> race);
    // Opens the results of a race by its id (the "ViewResults" link): the cached record or a new
    // one, always refreshed from "getRace.php".
    void Init(int64_t raceID);
    void Close(bool silent);
    void CloseFromBack() override { Close(false); }
    void ReplayRace();
    void Populate();
    // The list's objects from the top: banners, dividends, finishers.
    const std::vector<WeakRef<GameObject>>& Rows() const { return rows_; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // askServer: fetch the race even when the record could be shown as it is.
    void Open(std::shared_ptr<RaceData> race, bool askServer);
    void RemoveRows();
    void PlaceHeader();
    GameObject* AddRow(const std::function<GameObject*(GameObject&)>& make, bool atTop);
    void LayoutRows();

    std::vector<WeakRef<GameObject>> rows_;
    float laidOutWidth_ = 0.0f;
};

}  // namespace mw

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "json/JSONObject.h"
#include "ui/BackClosable.h"

namespace mw {

class GameObject;
class QLVerticalList;
class RaceData;
class Text;

// The race list: the public programme around the current race (results, races taking bets,
// races open for entry) or, in its sweepstakes mode, the races far ahead. Rows run on the
// recycling list, one row object per visible race.
class RaceList : public Component, public BackClosable {
public:
    static constexpr int32_t kPastRaces = 50;
    static constexpr int32_t kNextRaces = 39;
    static constexpr int32_t kFutureFirstOwned = 4;
    static constexpr int32_t kFutureFirstHouse = 41;
    static constexpr int32_t kFutureLast = 319;

    static RaceList* current;
    static GameObject* gameObject;

    WeakRef<Text> title;
    WeakRef<Text> tip;
    WeakRef<QLVerticalList> list;
    WeakRef<GameObject> sweepstakesButton;
    WeakRef<GameObject> challengeButton;
    bool future = false;

    void Init();
    void InitFuture();
    void Close();
    void CloseFromBack() override { Close(); }
    bool Showing() const;

    // Fills the list from a getRaces.php reply (the programme or, with future, the races ahead).
    void Populate(const JSONObject& reply);
    void PopulateFuture(const JSONObject& reply);
    // The rows again from the cache: the entered icons follow the races' entries.
    void RefreshEntered();

    // One row's data from a cached race.
    static JSONObject CreateJSONFromRaceData(const RaceData& race);
    // The programme's rows: cached races from current − 50 to current + 39, in id order.
    static std::vector<JSONObject> ProgrammeRows(int64_t currentID);
    // The sweepstakes rows: players' races from current + 4, then house races from + 41, to
    // + 319, each in id order.
    static std::vector<JSONObject> FutureRows(int64_t currentID);

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void Request(bool future);
    void Show(std::vector<JSONObject> rows, int centreOn);
    std::vector<JSONObject> pendingRows_;
    int pendingCentre_ = 0;
    bool hasPending_ = false;
};

}  // namespace mw

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "json/JSONObject.h"
#include "ui/BackClosable.h"

namespace mw {

class GameObject;
class RaceChoiceListItem;
class RunnerData;

// The private races offered to one of the player's hounds (from its detail panel): three
// choices from the server's kept seeds and, when due, a challenge. Choosing one has the server
// run it at once and the race scene shows it.
class RaceSelection : public Component, public BackClosable {
public:
    static RaceSelection* current;
    static GameObject* gameObject;

    WeakRef<GameObject> listContainer;
    std::function<RaceChoiceListItem*(GameObject& list)> listItem;
    std::function<GameObject*(GameObject& list)> pvpItem;

    std::shared_ptr<RunnerData> runner;

    // For the hound shown in the detail panel.
    void Init(std::shared_ptr<RunnerData> hound);
    void InitPVP(std::shared_ptr<RunnerData> hound);
    void Refresh();
    void Close(bool silent);
    void CloseFromBack() override { Close(false); }
    bool Showing() const;

    void Populate(const JSONObject& reply);
    void RaceDog(int32_t index);
    void RaceDogReturn(const JSONObject& reply);
    void ClickPVP();
    const std::vector<WeakRef<RaceChoiceListItem>>& Choices() const { return choices_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Open();
    void RemoveRows();
    std::vector<WeakRef<RaceChoiceListItem>> choices_;
    std::vector<WeakRef<GameObject>> rows_;
};

}  // namespace mw

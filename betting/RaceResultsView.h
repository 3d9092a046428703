#pragma once

namespace mw {

class GameObject;
class PassFail;
class RaceResults;

// The look of the results panel, its rows and banners, and of the pass-or-fail pop-up.
class RaceResultsView {
public:
    // The hidden panel "RaceResults" under parent, wired to its component and templates.
    static RaceResults* Build(GameObject& parent);
    static GameObject* BuildRow(GameObject& list);
    static GameObject* BuildExotics(GameObject& list);
    enum class Banner { Win, Lose, Scrap };
    static GameObject* BuildBanner(GameObject& list, Banner kind);
    // The hidden pop-up "PassFail" under parent.
    static PassFail* BuildPassFail(GameObject& parent);
};

}  // namespace mw

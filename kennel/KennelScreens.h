#pragma once

namespace mw {

class Canvas;
class Engine;
class GameObject;
class ItemIcon;
class KennelListItem;
class MarketListItem;

// Builds the kennel screens over the race screen, hidden until opened: the kennels with
// their yard and item strip, the market, the full and the short hound profile.
class KennelScreens {
public:
    // Above the betting screens, below the message boxes.
    static constexpr int kSortOrder = 550;

    // The canvas "KennelScreens" with every panel (once per scene).
    static Canvas* Build(Engine& engine);

    static void BuildKennels(GameObject& root);
    static void BuildMarket(GameObject& root);
    static void BuildRunnerDetail(GameObject& root);
    static void BuildRunnerDetailShort(GameObject& root);

    // One kennel of the yard, one market offer, one equipment slot.
    static KennelListItem* BuildKennel(GameObject& list);
    static MarketListItem* BuildOffer(GameObject& list);
    static ItemIcon* BuildSlot(GameObject& container);
};

}  // namespace mw

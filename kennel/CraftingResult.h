#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "race/ItemData.h"
#include "ui/BackClosable.h"

namespace mw {

class ConfettiBurst;
class GameObject;
class ItemInfo;
class UIImage;

// The reveal of a newly crafted piece: three seconds of hammering ("in progress"), then the
// piece's card scales in with its rarity's sound; from uncommon on, sparks in its glow colour,
// and from rare on, a chat line telling everyone what was crafted.
class CraftingResult : public Component, public BackClosable {
public:
    static constexpr float kHammering = 3.0f;
    static constexpr float kHammerBeat = 0.75f;

    static CraftingResult* current;
    static GameObject* go;

    // --- scene content
    WeakRef<ConfettiBurst> craftingResultPS;
    WeakRef<ItemInfo> itemInfo;
    WeakRef<GameObject> craftingInProgress;
    WeakRef<GameObject> craftingResultInfo;
    WeakRef<GameObject> craftingResultInfoContainer;
    WeakRef<UIImage> hammer;

    std::optional<ItemData> item;

    // The chat line a rare or better piece is announced with.
    static std::string ChatLine(ItemData piece);

    void Init(const ItemData& piece);
    void Populate();
    void DoHammerHit();
    void ShowResult();
    void Close();

    // The back key closes it as its close button would.
    void CloseFromBack() override { Close(); }

    bool Showing() const;
    bool ResultShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    float hammerTime_ = 0.0f;
};

}  // namespace mw

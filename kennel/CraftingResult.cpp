/*
 * Runs the reveal of a crafted piece as a chain of timed steps. Init stores the piece and Populate
 * shows the hammering, starts the timer that ends in ShowResult and, if vibrations are on, a
 * repeating haptic hit. ShowResult swaps the hammering for the card and scales it in. Which of the
 * two objects is active is the state the steps share: the hits stop once the result shows, and
 * Update swings the hammer only during the hammering. Close may come at any point and cancels the
 * pending steps.
 */
#include "kennel/CraftingResult.h"

#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/GameSettings.h"
#include "core/Navigation.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "core/art/ConfettiBurst.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/UIImage.h"
#include "engine/tween/TweenManager.h"
#include "kennel/EquipmentPanel.h"
#include "kennel/ItemIcon.h"
#include "kennel/ItemInfo.h"
#include "kennel/KennelRoutes.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

CraftingResult* CraftingResult::current = nullptr;
GameObject* CraftingResult::go = nullptr;

namespace {

SoundEffectPlayer* Sounds() {
    return SoundEffectPlayer::current;
}

bool Active(const WeakRef<GameObject>& ref) {
    GameObject* o = ref.Get();
    return o && o->ActiveSelf();
}

void SetActive(const WeakRef<GameObject>& ref, bool on) {
    if (GameObject* o = ref.Get()) {
        o->SetActive(on);
    }
}

}  // namespace

void CraftingResult::Awake() {
    current = this;
    go = &Owner();
}

void CraftingResult::OnDestroy() {
    // A newer instance may already have taken over, and its pointers must survive this one's end.
    if (current == this) {
        current = nullptr;
        go = nullptr;
    }
}

bool CraftingResult::Showing() const {
    return Owner().ActiveSelf();
}

bool CraftingResult::ResultShown() const {
    return Active(craftingResultInfo);
}

// ShowResult puts the same words together itself, so a change of wording has to be made in both
// places.
std::string CraftingResult::ChatLine(ItemData piece) {
    return Utils::StripNBSP("crafted " + piece.GetItemProcName() + " " + piece.GetEffects(", "));
}

void CraftingResult::Init(const ItemData& piece) {
    item = piece;
    Populate();
}

void CraftingResult::Populate() {
    if (!item) {
        return;
    }
    if (Sounds()) {
        Sounds()->PlayCrafting();
    }
    KennelRoutes::Analytics("EquipmentCraft");
    ItemInfo* info = itemInfo.Get();
    if (info) {
        info->Init(*item);
    }
    if (ConfettiBurst* sparks = craftingResultPS.Get()) {
        // Sparks left over from an earlier reveal are stopped first. Their object is switched off
        // for rarity 1, and ShowResult's tween plays them only above 1.
        sparks->Stop();
        sparks->Owner().SetActive(item->rarity != 1);
        ItemIcon* icon = info ? info->itemIcon.Get() : nullptr;
        UIImage* glow = icon ? icon->rarityBlur.Get() : nullptr;
        if (glow) {
            // Read after the card has been filled in for this piece. Full alpha keeps a faint glow
            // from making faint sparks.
            sparks->sparkColor = glow->color.WithAlpha(1.0f);
        }
    }
    SetActive(craftingInProgress, true);
    // Must come before DoHammerHit below: a result still showing from the last piece would end the
    // haptic hits at the first one.
    SetActive(craftingResultInfo, false);
    Owner().SetActive(true);
    Owner().SetAsLastSibling();
    hammerTime_ = 0.0f;
    WeakRef<CraftingResult> self(this);
    // Serves purely as a three-second timer: the tweened value goes nowhere and the work is in the
    // completion. The name "next" lets Close stop it.
    GetEngine().Tweens().Start(Owner().Id(), "next", 0.0f, 1.0f, kHammering, Easing::Linear, {},
                               [self] {
                                   if (CraftingResult* r = self.Get()) {
                                       r->ShowResult();
                                   }
                               });
    GameManager* gm = GameManager::instance;
    if (gm && gm->gameSettings && gm->gameSettings->vibrations) {
        DoHammerHit();
    }
}

void CraftingResult::DoHammerHit() {
    if (ResultShown()) {
        return;
    }
    GameManager::Nav().PlayHaptic(Haptics::Preset::HeavyImpact);
    WeakRef<CraftingResult> self(this);
    GetEngine().Tweens().DelayedCall(Owner().Id(), "hammerHit", kHammerBeat, [self] {
        if (CraftingResult* r = self.Get()) {
            r->DoHammerHit();
        }
    });
}

void CraftingResult::ShowResult() {
    if (!item) {
        return;
    }
    SetActive(craftingResultInfo, true);
    SetActive(craftingInProgress, false);
    if (Sounds()) {
        // Rarity 2 and anything higher have their own sounds; below 2 the card appears without
        // one.
        if (item->rarity == 2) {
            Sounds()->PlayCraftingSuccess();
        } else if (item->rarity > 2) {
            Sounds()->PlayCraftingEpicSuccess();
        }
    }
    if (item->rarity > 2) {
        ItemData piece = *item;
        JSONObject line = JSONObject::object();
        line["type"] = "crafting";
        line["message"] =
            Utils::StripNBSP("crafted " + piece.GetItemProcName() + " " + piece.GetEffects(", "));
        GameManager::Nav().Populate("Chat", line);
    }
    GameObject* card = craftingResultInfoContainer.Get();
    if (!card) {
        return;
    }
    // The completion runs a second later, so it takes its own copy of the rarity and weak
    // references instead of reading the members then.
    const int32_t rarity = item->rarity;
    WeakRef<GameObject> cardRef(card);
    WeakRef<ConfettiBurst> sparksRef = craftingResultPS;
    card->GetRect()->SetLocalScale({0.0f, 0.0f});
    GetEngine().Tweens().Start(
        card->Id(), "popup", Vec2{0.0f, 0.0f}, Vec2{1.0f, 1.0f}, 1.0f, Easing::CubicOut,
        [cardRef](Vec2 v) {
            if (GameObject* c = cardRef.Get()) {
                c->GetRect()->SetLocalScale(v);
            }
        },
        [sparksRef, rarity] {
            ConfettiBurst* sparks = sparksRef.Get();
            if (sparks && rarity > 1) {
                sparks->Play();
            }
        });
}

void CraftingResult::Close() {
    if (ConfettiBurst* sparks = craftingResultPS.Get()) {
        sparks->Stop();
        sparks->Owner().SetActive(false);
    }
    // Without these stops a reveal closed during the hammering could still reach ShowResult, with
    // its sound and chat line.
    GetEngine().Tweens().Stop(Owner().Id(), "next");
    GetEngine().Tweens().Stop(Owner().Id(), "hammerHit");
    Owner().SetActive(false);
    GameManager* gm = GameManager::instance;
    // Exactly one piece owned means this was the first, so the equipping hint is given now.
    if (gm && gm->player && gm->player->equipment.size() == 1) {
        GameMessage::AddMessage(
            "Drag your newly created equipment to one of the 3 empty equipment slots on your "
            "hound to equip.",
            "Equipping", "", "OK", nullptr, "", nullptr);
    }
    if (EquipmentPanel* panel = EquipmentPanel::current) {
        panel->ShowItems();
    }
}

void CraftingResult::Update() {
    // The hammer swings on the beat of the haptic hits while the piece is being made.
    UIImage* picture = hammer.Get();
    if (!picture || !Active(craftingInProgress)) {
        return;
    }
    // Unscaled time keeps the hammer moving at the same pace whatever the game's time scale.
    hammerTime_ += GetEngine().GetTime().unscaledDeltaTime;
    const float beat = std::fmod(hammerTime_, kHammerBeat) / kHammerBeat;
    // The hammer rises for 70% of the beat and drops in the remaining 30%. At 0.525 seconds the
    // beat is 0.7 and the lift 1, or 40 units; at 0.6375 it is 0.85 and the lift 0.5, or 20 units.
    // It is down at the start of each beat.
    const float lift = beat < 0.7f ? beat / 0.7f : 1.0f - (beat - 0.7f) / 0.3f;
    picture->GetRect()->SetAnchoredPosition({0.0f, 40.0f * lift});
}

}  // namespace mw

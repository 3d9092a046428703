/*
 * Fills and runs the short profile of a hound, and the feeding of a friend's hound. Opening by id
 * sends a request whose reply goes through Populate into the Init that takes a hound; that Init
 * stores it in runner, writes the texts, rebuilds the slots and then shows the window. ClickUser,
 * ShowDNA and the feeding read runner, which stays set after Close. Feeding is a round trip too:
 * GiveBuddyBite sends the request, and GiveBuddyBiteReturn updates count, tip and effects once the
 * reply reports success.
 */
#include "kennel/RunnerDetailShort.h"

#include <cmath>
#include <utility>

#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Player.h"
#include "core/UserData.h"
#include "core/Utils.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/Text.h"
#include "engine/tween/TweenManager.h"
#include "kennel/HoundTexts.h"
#include "kennel/ItemIcon.h"
#include "kennel/KennelRoutes.h"
#include "kennel/Kennels.h"
#include "kennel/RunnerPortrait.h"
#include "race/RaceUtils.h"
#include "race/RunnerData.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

RunnerDetailShort* RunnerDetailShort::current = nullptr;
GameObject* RunnerDetailShort::gameObject = nullptr;

namespace {

// The item type of the treat, used to find it both in the player's inventory and in the kennel's
// item strip.
constexpr int32_t kBuddyBites = 17;

// A form text with its spaces kept together.
std::string NoBreak(const std::optional<std::string>& form) {
    // The no-break space stops a form such as "6 4-2-0" from wrapping in the middle; a missing
    // form becomes an empty string.
    return form ? RaceUtils::ReplaceAll(*form, " ", "\u00A0") : std::string();
}

}  // namespace

void RunnerDetailShort::Awake() {
    current = this;
    gameObject = &Owner();
}

void RunnerDetailShort::OnDestroy() {
    // A newer profile may have registered itself in Awake already, so the statics are cleared just
    // when they still point here.
    if (current == this) {
        current = nullptr;
        gameObject = nullptr;
    }
}

bool RunnerDetailShort::Showing() const {
    return Owner().ActiveSelf();
}

void RunnerDetailShort::Init(int64_t runnerID) {
    GameManager* gm = GameManager::instance;
    if (runnerID <= 0 || !gm) {
        return;
    }
    // The profile can be destroyed before the reply arrives, so the callback holds a weak
    // reference and does nothing if it is gone.
    WeakRef<RunnerDetailShort> self(this);
    gm->RequestAPI(
        "getRunner.php?id=" + std::to_string(runnerID),
        [self](const JSONObject& reply) {
            if (RunnerDetailShort* d = self.Get()) {
                d->Populate(reply);
            }
        },
        {}, true, std::nullopt, false);
}

void RunnerDetailShort::Populate(const JSONObject& reply) {
    const JSONObject* dog = json::Find(reply, "dog");
    // A reply without a dog leaves the window as it was, whether closed or showing another hound.
    if (!dog) {
        return;
    }
    if (std::shared_ptr<RunnerData> hound = RunnerData::GetRunnerData(*dog)) {
        Init(std::move(hound));
    }
}

void RunnerDetailShort::Init(std::shared_ptr<RunnerData> hound) {
    if (!hound) {
        return;
    }
    runner = std::move(hound);
    runner->GetAllItemBonuses();
    HoundTexts::ShowProfile(runner,
                            {runnerName, age, weight, raceStats, prizeMoney, lastFive, portrait});
    HoundTexts::Set(status, runner->GetStatus());
    HoundTexts::Set(owner, runner->owner);
    if (Text* form = raceStatsExt.Get()) {
        // The wet form alone decides whether there is public form: without it the other four are
        // not looked at, and with it a missing one leaves its label with nothing after it.
        if (runner->statsWet) {
            form->SetText(
                "Wet: " + NoBreak(runner->statsWet) + "\nDry: " + NoBreak(runner->statsDry) +
                "\nShort: " + NoBreak(runner->statsShort) +
                "\nMed: " + NoBreak(runner->statsMedium) + "\nLong: " + NoBreak(runner->statsLong));
            form->alignment = TextAlign::Left;
        } else {
            form->SetText(kNoStats);
            form->alignment = TextAlign::Center;
        }
    }
    if (GameObject* dna = dnaButton.Get()) {
        // The family tree is offered when both parents are known; one id of 0 is enough to hide
        // the button.
        dna->SetActive(runner->sire > 0 && runner->dam > 0);
    }
    ShowEquipment();
    ShowMyInventory();
    // Shown after the texts, slots and inventory are set, so the previous hound's details don't
    // appear first.
    Owner().SetActive(true);
    if (GameObject* box = panel.Get()) {
        HoundTexts::PopIn(*box, "popup", 0.2f, 0.3f, Easing::CubicOut);
    }
}

void RunnerDetailShort::ShowEquipment() {
    // Runs again for each hound opened, so the icons of the last one are destroyed before three
    // new ones are made.
    for (const auto& ref : slots_) {
        if (ItemIcon* icon = ref.Get()) {
            icon->Owner().Destroy();
        }
    }
    slots_.clear();
    GameObject* container = equipedItemsContainer.Get();
    if (!container || !equipmentPrefab || !runner) {
        return;
    }
    const int32_t seeds[3] = {runner->slot1, runner->slot2, runner->slot3};
    for (int32_t slot = 1; slot <= 3; ++slot) {
        ItemIcon* icon = equipmentPrefab(*container);
        if (!icon) {
            continue;
        }
        icon->Owner().SetName("Slot" + std::to_string(slot));
        icon->showFlat = true;
        icon->overrideDrag = true;
        const int32_t seed = seeds[slot - 1];
        // A seed below 1 means an empty slot, drawn as a placeholder for its slot number. Slots
        // count from 1 and seeds from 0, so slot 3 reads seeds[2].
        if (seed >= 1) {
            const ItemData piece = ItemData::CreateEquipment(0, seed, slot, 0, 0);
            icon->Init(&piece);
            WeakRef<RunnerDetailShort> self(this);
            icon->alternateOnClick = [self](const std::optional<ItemData>& item) {
                if (RunnerDetailShort* d = self.Get(); d && item) {
                    d->ClickItem(*item);
                }
            };
        } else {
            icon->Init(nullptr);
            icon->ShowSlot(slot);
            icon->alternateOnClick = [](const std::optional<ItemData>&) {};
        }
        icon->DisableDrag();
        slots_.push_back(icon);
    }
}

void RunnerDetailShort::ShowMyInventory() {
    // Both pieces are hidden first, so each early return below leaves them hidden. The owner is
    // looked up in the cache, and one not found there is treated as no friend.
    if (GameObject* doggo = goodDoggoAdded.Get()) {
        doggo->SetActive(false);
    }
    GameObject* inventory = myFriendInventory.Get();
    if (inventory) {
        inventory->SetActive(false);
    }
    if (!runner) {
        return;
    }
    std::shared_ptr<UserData> user = UserData::GetCached(runner->ownerID);
    if (!user || !user->isFriend) {
        return;
    }
    GameManager* gm = GameManager::instance;
    // Stands in when the player or the item can't be found, so the icon still has something to
    // show.
    ItemData bites = ItemData::Create(kBuddyBites, 0, 0);
    if (gm && gm->player) {
        if (ItemData* own = gm->player->GetItem(kBuddyBites)) {
            bites = *own;
        }
    }
    if (ItemIcon* icon = buddyBitesIcon.Get()) {
        icon->Init(&bites);
        icon->UpdateQuantity(bites.quantity, true);
        if (bites.quantity == 0) {
            icon->DisableDrag();
        }
    }
    const int32_t now = Utils::GetSyncTime();
    HoundTexts::Set(treatTipText,
                    runner->nextTreat < now
                        ? std::string("DRAG TO FEED HOUND")
                        : "CAN FEED IN " + Utils::TimeUntilShort(runner->nextTreat - now));
    if (inventory) {
        inventory->SetActive(true);
    }
}

// Sends the player's own item id with the hound's id. The count isn't touched here; it drops when
// the reply confirms the treat.
void RunnerDetailShort::GiveBuddyBite() {
    ItemIcon* icon = buddyBitesIcon.Get();
    GameManager* gm = GameManager::instance;
    if (!icon || !icon->item || !runner || !gm) {
        return;
    }
    WeakRef<RunnerDetailShort> self(this);
    gm->RequestAPI(
        "runnerFriendFeed.php?id=" + std::to_string(icon->item->itemUserID) +
            "&runner=" + std::to_string(runner->id),
        [self](const JSONObject& reply) {
            if (RunnerDetailShort* d = self.Get()) {
                d->GiveBuddyBiteReturn(reply);
            }
        },
        {}, true, std::nullopt, false);
}

void RunnerDetailShort::GiveBuddyBiteReturn(const JSONObject& reply) {
    // Without success the count, tip and next treat time stay as they were.
    if (!json::Has(reply, "success") || !runner) {
        return;
    }
    if (GameObject* hearts = heartShower.Get()) {
        hearts->SetActive(true);
    }
    if (GameObject* doggo = goodDoggoAdded.Get()) {
        doggo->SetActive(true);
        WeakRef<GameObject> target(doggo);
        // The angle runs evenly from 0 to pi in 3 seconds and its sine is the alpha: 0 at the
        // start, 1 after 1.5 seconds, 0 again at the end. The object stays active but invisible
        // until it is next hidden.
        GetEngine().Tweens().Start(doggo->Id(), "goodDoggoAddedFade", 0.0f, 3.14159265f, 3.0f,
                                   Easing::Linear, [target](float t) {
                                       if (GameObject* o = target.Get()) {
                                           if (auto* g = o->GetComponent<CanvasGroup>()) {
                                               g->alpha = std::sin(t);
                                           }
                                       }
                                   });
    }
    runner->nextTreat = json::GetInt(reply, "next_treat");
    if (ItemIcon* icon = buddyBitesIcon.Get()) {
        // The count is lowered locally instead of being fetched again, and an open kennel's strip
        // gets the same number: 5 becomes 4 in both.
        icon->UpdateQuantity(icon->quantity - 1, true);
        if (Kennels::current && Kennels::current->Showing()) {
            if (ItemIcon* strip = Kennels::current->FindItemIconFromType(kBuddyBites)) {
                strip->UpdateQuantity(icon->quantity, true);
            }
        }
    }
    HoundTexts::Set(treatTipText, "NEXT TREAT " + Utils::TimeUntilShort(runner->nextTreat -
                                                                        Utils::GetSyncTime()));
    if (SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlaySound(SoundEffectPlayer::kFriendDing);
    }
}

void RunnerDetailShort::ClickItem(const ItemData& item) {
    ItemData piece = item;
    GameMessage::AddMessage(piece.GetItemProcName() + "\n" + piece.GetEffects(", "), "", "", "OK",
                            nullptr, "", nullptr);
}

void RunnerDetailShort::ClickUser() {
    if (!runner || runner->ownerID <= 0) {
        return;
    }
    KennelRoutes::OpenUserDetail(runner->ownerID);
    Close(false);
}

void RunnerDetailShort::ClickStatsHelp() {
    GameMessage::AddMessage(
        "The statistics on the left and Last 5 Runs are from instant & public races.\n\nThe "
        "statistics on the right are from public (betting) races only.\n\nWet: 6 4-2-0 means of "
        "6 Wet starts the hound came 1st 4 times, 2nd twice and never 3rd.",
        "Race Statistics", "", "OK", nullptr, "", nullptr);
}

void RunnerDetailShort::ShowDNA() {
    // Close leaves runner set, so it can still be passed on afterwards.
    Close(false);
    KennelRoutes::OpenDNA(runner);
}

void RunnerDetailShort::Close(bool silent) {
    if (!silent && SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayClose();
    }
    Owner().SetActive(false);
    // The hearts are switched off nowhere else in this class; left on, they would show over the
    // next hound opened.
    if (GameObject* hearts = heartShower.Get()) {
        hearts->SetActive(false);
    }
    if (GameObject* doggo = goodDoggoAdded.Get()) {
        doggo->SetActive(false);
    }
}

}  // namespace mw

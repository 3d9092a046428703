/*
 * Loads the player's hounds and items from the server and shows them as a row of kennels above a
 * strip of item icons. Init sends the request, and Populate stores the reply in the player and
 * then builds rows and icons, or stops after storing when silent. A row's position doubles as the
 * index into player->runners, which ties feeding, playing and the detail view to the right hound.
 * LateUpdate switches rows and icons on and off as the two views scroll. Server callbacks hold a
 * WeakRef, so a reply that arrives after the component is gone is dropped.
 */
#include "kennel/Kennels.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "engine/controls/ScrollView.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TweenManager.h"
#include "kennel/DragHandler.h"
#include "kennel/HoundTexts.h"
#include "kennel/ItemIcon.h"
#include "kennel/KennelListItem.h"
#include "kennel/KennelRoutes.h"
#include "race/ItemData.h"
#include "race/RunnerData.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

// Both are set in Awake and cleared in OnDestroy, so they are null while no yard exists.
Kennels* Kennels::current = nullptr;
GameObject* Kennels::go = nullptr;

namespace {

// Null as long as there is no GameManager or it has no player; callers have to check.
Player* ThePlayer() {
    GameManager* gm = GameManager::instance;
    return gm ? gm->player.get() : nullptr;
}

// Without a GameManager nothing is sent and done is never called, so callers must not count on a
// reply.
void Request(const std::string& script, std::function<void(const JSONObject&)> done) {
    if (GameManager* gm = GameManager::instance) {
        gm->RequestAPI(script, std::move(done), {}, true, std::nullopt, false);
    }
}

}  // namespace

void Kennels::Awake() {
    current = this;
    go = &Owner();
}

void Kennels::OnDestroy() {
    // Clears the statics only if they still point here; if a newer instance has already run Awake,
    // its pointers must survive the end of the old one.
    if (current == this) {
        current = nullptr;
        go = nullptr;
    }
}

void Kennels::LateUpdate() {
    ShowRowsInView();
}

// Runs each frame but does work only when a scroll offset or the yard's width has changed since
// the last pass. Without a viewport it returns before storing anything, so the next frame tries
// again.
void Kennels::ShowRowsInView() {
    ScrollView* view = scrollView.Get();
    GameObject* window = view ? view->viewport.Get() : nullptr;
    if (!window) {
        return;
    }
    const float from = view->Offset().x;
    const float width = window->GetRect()->Size().x;
    const float stripFrom = itemsScroll.Get() ? itemsScroll.Get()->Offset().x : 0.0f;
    // ClearLists sets the stored values to -1. A real width is never negative, so the first pass
    // after a rebuild cannot match and the new rows get sorted into shown and hidden.
    if (from == shownFrom_ && width == shownWidth_ && stripFrom == shownStripFrom_) {
        return;
    }
    shownStripFrom_ = stripFrom;
    shownFrom_ = from;
    shownWidth_ = width;
    for (const auto& ref : rows_) {
        if (KennelListItem* row = ref.Get()) {
            ShowIfInView(row->Owner(), kKennelStep, from, width);
        }
    }
    ScrollView* strip = itemsScroll.Get();
    GameObject* shelf = strip ? strip->viewport.Get() : nullptr;
    if (shelf) {
        const float stripWidth = shelf->GetRect()->Size().x;
        for (const auto& ref : icons_) {
            // Icons without an item or with itemType 0 are left out, so their active state stays
            // as it is.
            if (ItemIcon* icon = ref.Get(); icon && icon->item && icon->item->itemType != 0) {
                ShowIfInView(icon->Owner(), kIconStep, stripFrom, stripWidth);
            }
        }
    }
}

// Treats an object as step wide from its left edge. With step 330, an offset of 400 and a window
// of 900, the row at 10 ends at 340 and is switched off, the row at 340 reaches 670 and stays on,
// and the row at 1330 starts beyond 1300 and is off. SetActive is called only on a change.
void Kennels::ShowIfInView(GameObject& o, float step, float from, float width) {
    const float x = o.GetRect()->AnchoredPosition().x;
    const bool inView = x + step > from && x < from + width;
    if (o.ActiveSelf() != inView) {
        o.SetActive(inView);
    }
}

bool Kennels::Showing() const {
    return Owner().ActiveSelf();
}

// Empties the lists at once, so old rows are gone while the request runs. The panel itself is
// switched on by Populate, once a usable reply is in.
void Kennels::Init() {
    ClearLists();
    WeakRef<Kennels> self(this);
    Request("getKennels.php", [self](const JSONObject& result) {
        if (Kennels* k = self.Get()) {
            k->Populate(result, false);
        }
    });
}

// Takes a reply that was fetched elsewhere and updates the player's data without building or
// showing the yard. The tutorial is started before the data is read.
void Kennels::PopulateSilent(const JSONObject& result) {
    if (json::Has(result, "tutorial")) {
        if (Player* player = ThePlayer()) {
            player->StartTutorial();
        }
        KennelRoutes::TutorialTrigger("TutorialKeyword");
    }
    Populate(result, true);
}

void Kennels::Populate(const JSONObject& result, bool silent) {
    const JSONObject* kennels = json::Find(result, "kennels");
    const JSONObject* storage = json::Find(result, "storage");
    const JSONObject* dogs = json::Find(result, "dogs");
    Player* player = ThePlayer();
    // An incomplete reply, or a missing player, leaves the sizes, the player's data and the
    // current rows untouched.
    if (!kennels || !storage || !dogs || !dogs->is_array() || !player) {
        return;
    }
    kennelSize = json::AsInt(*kennels);
    storageSize = json::AsInt(*storage);
    // A hound the server sent incomplete is left out; the others still show.
    player->ReadKennels(result);
    if (!silent) {
        ClearLists();
    }
    // i runs on through three groups: hounds, empty kennels, then the slot for sale. With 2 hounds
    // and a kennelSize of 3, rows 0 and 1 hold hounds, row 2 is empty, row 3 is for sale, and
    // FitContainer gets 4.
    int32_t i = 0;
    for (const std::shared_ptr<RunnerData>& hound : player->runners) {
        if (!silent) {
            if (KennelListItem* row = AddRow(i)) {
                // The row shares the player's RunnerData rather than a copy. These fields must be
                // set before Init, and the colours are forced to full opacity.
                row->runner = hound;
                row->happy = hound->happiness;
                row->health = hound->health;
                row->fatigue = hound->fatigue;
                row->gender = hound->gender;
                row->color1 = Color(hound->color1.r, hound->color1.g, hound->color1.b, 1.0f);
                row->color2 = Color(hound->color2.r, hound->color2.g, hound->color2.b, 1.0f);
                row->color3 = Color(hound->color3.r, hound->color3.g, hound->color3.b, 1.0f);
                row->Init();
            }
        }
        ++i;
    }
    if (silent) {
        return;
    }
    for (; i < kennelSize; ++i) {
        if (KennelListItem* row = AddRow(i)) {
            row->empty = true;
            row->Init();
        }
    }
    // One more kennel is offered only while a place is left under kMaxKennels: at i = 4 the fifth
    // row is for sale, at i = 5 there is none.
    if (i <= kMaxKennels - 1) {
        if (KennelListItem* row = AddRow(i)) {
            row->empty = true;
            row->toBuy = true;
            row->Init();
        }
        ++i;
    }
    FitContainer(i);
    AddItems();
    Owner().SetActive(true);
    if (GameObject* box = panel.Get()) {
        HoundTexts::PopIn(*box, "kennelPopup", 0.3f, 0.5f, Easing::BackInOut);
    }
    KennelRoutes::TutorialTrigger("KennelOpen");
}

// Returns null if the list or the factory is missing, or if the factory makes nothing; callers
// then skip the row but still count its place.
KennelListItem* Kennels::AddRow(int32_t i) {
    GameObject* list = listContainer.Get();
    if (!list || !listItem) {
        return nullptr;
    }
    KennelListItem* row = listItem(*list);
    if (!row) {
        return nullptr;
    }
    row->Owner().SetName("Kennel" + std::to_string(i));
    row->position = i;
    RectTransform* rect = row->Owner().GetRect();
    // Anchored to the list's left edge over its full height, so only x differs between rows: row 2
    // sits at 2 * 330 + 10 = 670. ShowIfInView relies on this left pivot.
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    rect->SetPivot({0.0f, 0.0f});
    rect->SetAnchoredPosition({static_cast<float>(i) * kKennelStep + kKennelX, 0.0f});
    rows_.push_back(row);
    return row;
}

void Kennels::FitContainer(int32_t rows) {
    GameObject* list = listContainer.Get();
    if (!list) {
        return;
    }
    RectTransform* rect = list->GetRect();
    // The yard goes on beyond the last kennel to the window's edge.
    float width = static_cast<float>(rows) * kKennelStep + kKennelX;
    if (ScrollView* view = scrollView.Get(); view && view->viewport.Get()) {
        width = std::max(width, view->viewport.Get()->GetRect()->Size().x);
    }
    rect->SetSizeDelta({width, rect->SizeDelta().y});
    if (ScrollView* view = scrollView.Get()) {
        view->Refresh();
    }
}

void Kennels::Close(bool silent) {
    if (!silent && SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayClose();
    }
    Owner().SetActive(false);
    ClearLists();
}

// Destroys the rows and icons and drops the references to them. The "Grass" child belongs to the
// scene and has to survive, as nothing here would create it again.
void Kennels::ClearLists() {
    if (GameObject* list = listContainer.Get()) {
        for (size_t i = 0; i < list->ChildCount(); ++i) {
            GameObject* child = list->Child(i);
            if (child->Name() != "Grass") {
                child->Destroy();
            }
        }
    }
    if (GameObject* strip = itemsList.Get()) {
        for (size_t i = 0; i < strip->ChildCount(); ++i) {
            strip->Child(i)->Destroy();
        }
    }
    rows_.clear();
    icons_.clear();
    currentKennel = nullptr;
    shownFrom_ = shownWidth_ = shownStripFrom_ = -1.0f;
}

// Runs Init again on the existing rows without asking the server, so it shows whatever their data
// holds now.
void Kennels::RefreshKennels() {
    for (const auto& ref : rows_) {
        if (KennelListItem* row = ref.Get()) {
            row->Init();
        }
    }
}

// Rebuilds the strip from player->items. Old icons are destroyed first, so it can be called again
// without doubling them.
void Kennels::AddItems() {
    GameObject* strip = itemsList.Get();
    Player* player = ThePlayer();
    if (!strip || !player || !itemsListItem) {
        return;
    }
    for (size_t i = 0; i < strip->ChildCount(); ++i) {
        strip->Child(i)->Destroy();
    }
    icons_.clear();
    for (const ItemData& item : player->items) {
        ItemIcon* icon = itemsListItem(*strip);
        if (!icon) {
            continue;
        }
        icon->Owner().SetName("Item" + std::to_string(item.itemUserID));
        // The place comes from the icons made so far, so an item whose icon could not be created
        // leaves no gap. The third icon sits at 12 + 150 * 2 = 312.
        icon->Owner().GetRect()->Place(
            {0.0f, 0.5f}, {kIconX + kIconStep * static_cast<float>(icons_.size()), 0.0f},
            {kIconSize, kIconSize});
        icon->showFlat = false;
        icon->Init(&item);
        if (kennel::DragHandler* drag = icon->drag.Get()) {
            drag->dragParent = dragLayer;
            drag->scrollInstead = itemsScroll;
        }
        // Item 17 and items of type 6 stay visible in the strip but cannot be dragged onto a
        // kennel.
        if (item.itemID == 17 || item.itemType == 6) {
            icon->DisableDrag();
        }
        icons_.push_back(icon);
    }
    RectTransform* rect = strip->GetRect();
    // The left margin is counted twice to leave room at the end: four icons give 24 + 600 = 624.
    rect->SetSizeDelta(
        {kIconX * 2 + kIconStep * static_cast<float>(icons_.size()), rect->SizeDelta().y});
    if (ScrollView* view = itemsScroll.Get()) {
        view->Refresh();
    }
}

// First of two steps: this call carries no confirm, and a reply with a quote leads to the price
// question. BuyKennelConfirmed then sends confirm=1, and both replies end in BuyKennelConfirm.
void Kennels::BuyKennel() {
    WeakRef<Kennels> self(this);
    Request("buyKennel.php", [self](const JSONObject& reply) {
        if (Kennels* k = self.Get()) {
            k->BuyKennelConfirm(reply);
        }
    });
}

void Kennels::BuyKennelConfirmed() {
    WeakRef<Kennels> self(this);
    Request("buyKennel.php?confirm=1", [self](const JSONObject& reply) {
        if (Kennels* k = self.Get()) {
            k->BuyKennelConfirm(reply);
        }
    });
}

void Kennels::BuyKennelConfirm(const JSONObject& reply) {
    // A quote is handled before success is looked at, so such a reply only asks the player and
    // changes nothing yet.
    if (const JSONObject* quote = json::Find(reply, "quote")) {
        WeakRef<Kennels> self(this);
        GameMessage::AddConfirmMessage(
            "Buy an additional kennel for " + Utils::NiceNumber(json::AsInt64(*quote)) + "?", "",
            "",
            [self] {
                if (Kennels* k = self.Get()) {
                    k->BuyKennelConfirmed();
                }
            },
            nullptr);
        return;
    }
    if (json::Has(reply, "success")) {
        // Reloads the whole yard from the server, so the new kennel appears through the new
        // kennelSize and not by a local count.
        Init();
        KennelRoutes::Analytics("KennelsExpanded");
        if (Player* player = ThePlayer(); player && !player->hasRated) {
            KennelRoutes::RateGame();
        }
    }
}

// hungry is the moment from which the hound may eat again, on the clock of GetSyncTime. With
// hungry at 1000 and now at 940 the player is told the wait for 60; at exactly 1000 feeding is
// allowed.
bool Kennels::CheckFeed(const RunnerData& runner) {
    const int32_t now = Utils::GetSyncTime();
    if (now >= runner.hungry) {
        return true;
    }
    GameMessage::AddMessage("Your dog can be fed in " + Utils::TimeUntil(runner.hungry - now), "",
                            "", "OK", nullptr, "", nullptr);
    return false;
}

// Works like CheckFeed, but against playtime, so feeding and playing have separate waits.
bool Kennels::CheckPlay(const RunnerData& runner) {
    const int32_t now = Utils::GetSyncTime();
    if (now >= runner.playtime) {
        return true;
    }
    GameMessage::AddMessage("Your dog can play in " + Utils::TimeUntil(runner.playtime - now), "",
                            "", "OK", nullptr, "", nullptr);
    return false;
}

void Kennels::GiveItem(const ItemData& item, const std::shared_ptr<RunnerData>& runner) {
    if (!runner) {
        return;
    }
    // Kept for GiveItemResult, which picks the sound by this ID once the reply is in.
    tempItemID = item.itemID;
    std::string script;
    // Type 2 is played with and type 1 is fed, each behind its own waiting time; other types are
    // ignored without a message.
    if (item.itemType == 2) {
        KennelRoutes::InteractHaptic();
        if (!CheckPlay(*runner)) {
            return;
        }
        script = "runnerPlay.php?id=";
    } else if (item.itemType == 1) {
        KennelRoutes::InteractHaptic();
        if (!CheckFeed(*runner)) {
            return;
        }
        script = "runnerFeed.php?id=";
    } else {
        return;
    }
    WeakRef<Kennels> self(this);
    // The request names the player's own copy of the item by itemUserID, not the kind of item by
    // itemID.
    Request(script + std::to_string(item.itemUserID) + "&runner=" + std::to_string(runner->id),
            [self](const JSONObject& reply) {
                if (Kennels* k = self.Get()) {
                    k->GiveItemResult(reply);
                }
            });
}

// Applies a successful reply in place, without reloading the yard. Item, hound and sound are
// handled separately, so a reply without "dog" still lowers the count and plays the sound.
void Kennels::GiveItemResult(const JSONObject& reply) {
    if (!json::Has(reply, "success")) {
        return;
    }
    const JSONObject* dog = json::Find(reply, "dog");
    std::shared_ptr<RunnerData> given = dog ? RunnerData::GetRunnerData(*dog) : nullptr;
    if (const JSONObject* item = json::Find(reply, "item")) {
        if (ItemIcon* icon = FindItemIcon(json::AsInt64(*item))) {
            icon->UpdateQuantity(icon->quantity - 1, false);
        }
    }
    if (given) {
        Player* player = ThePlayer();
        KennelListItem* row = FindKennel(given->id);
        // The position has to be checked against the current number of hounds before it is used as
        // an index.
        if (row && player && row->position >= 0 &&
            row->position < static_cast<int32_t>(player->runners.size())) {
            const std::shared_ptr<RunnerData>& own =
                player->runners[static_cast<size_t>(row->position)];
            // Copies just these five values into the player's existing record instead of replacing
            // it, so others sharing that record see the change too.
            own->hungry = given->hungry;
            own->playtime = given->playtime;
            own->fatigue = given->fatigue;
            own->happiness = given->happiness;
            own->health = given->health;
            row->runner = own;
            if (const JSONObject* gain = json::Find(reply, "hgain")) {
                row->ShowTextPopup("+" + std::to_string(json::AsInt64(*gain)));
            }
            row->UpdateBars();
            row->UpdateIcons();
        }
    }
    if (const char* clip = ItemSound(tempItemID); clip && SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlaySound(clip);
    }
}

// Maps an itemID to its clip; several items share one, such as 1, 3 and 4. Unknown items give
// null, and the caller then plays nothing.
const char* Kennels::ItemSound(int32_t itemID) {
    switch (itemID) {
        case 2:
            return kItemFX[0];
        case 1:
        case 3:
        case 4:
            return kItemFX[1];
        case 5:
        case 6:
            return kItemFX[2];
        case 7:
            return kItemFX[3];
        case 8:
            return kItemFX[4];
        case 9:
            return kItemFX[5];
        case 10:
            return kItemFX[6];
        default:
            return nullptr;
    }
}

// Looks for one particular owned item, skipping icons that are destroyed or have no item.
ItemIcon* Kennels::FindItemIcon(int64_t itemUserID) const {
    for (const auto& ref : icons_) {
        if (ItemIcon* icon = ref.Get();
            icon && icon->item && icon->item->itemUserID == itemUserID) {
            return icon;
        }
    }
    return nullptr;
}

// Compares itemID, the kind of item, and returns the first match in strip order.
ItemIcon* Kennels::FindItemIconFromType(int32_t itemID) const {
    for (const auto& ref : icons_) {
        if (ItemIcon* icon = ref.Get(); icon && icon->item && icon->item->itemID == itemID) {
            return icon;
        }
    }
    return nullptr;
}

KennelListItem* Kennels::FindKennel(int64_t runnerID) const {
    for (const auto& ref : rows_) {
        if (KennelListItem* row = ref.Get(); row && row->runner && row->runner->id == runnerID) {
            return row;
        }
    }
    return nullptr;
}

// Empty kennels and the slot for sale have positions past the last hound, so the range check makes
// them do nothing here.
void Kennels::ViewKennelDog(KennelListItem& kennel) {
    Player* player = ThePlayer();
    if (!player || kennel.position < 0 ||
        kennel.position >= static_cast<int32_t>(player->runners.size())) {
        return;
    }
    currentKennel = &kennel;
    KennelRoutes::OpenRunnerDetail(player->runners[static_cast<size_t>(kennel.position)]);
}

void Kennels::GoToShop() {
    // Closes silently, so no closing sound plays on the way to the shop.
    Close(true);
    KennelRoutes::GoToShop();
}

}  // namespace mw

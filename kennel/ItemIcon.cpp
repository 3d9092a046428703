/*
 * Builds an item cell, draws items or placeholders in it, and handles its taps and drops. Showing
 * an item stores a copy first, then sets background and dragging, then the badge, and last the
 * picture with its recolouring, glow and padlock; the later steps read the stored copy. A drop
 * changes nothing locally at first: it sends a request, and the reply updates the player's
 * equipment and redraws the open runner detail and equipment panel. Scene parts are held by weak
 * references and checked before use, so a cell lacking some of them still works.
 */
#include "kennel/ItemIcon.h"

#include <utility>

#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "core/art/ArtStyle.h"
#include "core/art/EquipmentArt.h"
#include "core/art/IconArt.h"
#include "core/art/UiArt.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "kennel/DragHandler.h"
#include "kennel/EquipmentPanel.h"
#include "kennel/KennelArt.h"
#include "kennel/KennelRoutes.h"
#include "kennel/RunnerDetail.h"
#include "race/RunnerData.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

std::optional<ItemData> ItemIcon::lastSelectedItem;

namespace {

// The raised backgrounds by item type - 1: food, toys, equipment, boosters, materials,
// pickaxes; the flat look is one slate for all.
constexpr Color kRaised[] = {Color::FromRGB(0xE8A33D), Color::FromRGB(0x5BB6F0),
                             Color::FromRGB(0x8E6BD9), Color::FromRGB(0x3FB950),
                             Color::FromRGB(0x8A8F99), Color::FromRGB(0xB36BB3)};
constexpr Color kFlat = Color::FromRGB(0x2C3E55);
constexpr Color kPickaxeTint{0.7f, 0.0f, 0.7f, 1.0f};
// Seconds a piece stays locked after it was equipped.
constexpr int64_t kEquipLock = 3600;

// The second colour of each kind of equipment: goggles' lenses, the collar's buckle, the
// blanket's trim.
std::string_view AccentOf(int32_t iconID) {
    return iconID == 12 ? "7af9ec" : iconID == 15 ? "fbc300" : "353535";
}

// Without a GameManager nothing is sent and `done` is never called, so callers must not count on a
// reply.
void Request(const std::string& script, std::function<void(const JSONObject&)> done) {
    if (GameManager* gm = GameManager::instance) {
        gm->RequestAPI(script, std::move(done), {}, true, std::nullopt, false);
    }
}

void PlayTap() {
    if (SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayTap();
    }
}

}  // namespace

// An empty result makes DisplayIcon leave the present picture alone, unless it has a recoloured
// one to show.
std::string_view ItemIcon::IconPath(int32_t id) {
    switch (id) {
        case 0:
            return UiArt::kCash;
        case 1:
            return "HD/Items/Item-1-WetFood";
        case 2:
            return "HD/Items/Item-2-Kibble";
        case 3:
            return "HD/Items/Item-3-Mince";
        case 4:
            return "HD/Items/Item-4-Bone";
        case 5:
            return "HD/Items/Item-5-Biscuits";
        case 6:
            return "HD/Items/Item-6-Furious";
        case 7:
            return "HD/Items/Item-7-Dog-Lead";
        case 8:
            return "HD/Items/Item-8-Ball";
        case 9:
            return "HD/Items/Item-9-Frisbee";
        case 10:
            return "HD/Items/Item-10-Quillon";
        case 11:
            return "HD/Items/Item-11-Analyzer";
        case 12:
            return "HD/Items/Item-12-Goggles";
        case 13:
            return "HD/Items/Item-13-Remote";
        case 14:
            return "HD/Items/Item-14-Scrap";
        case 15:
            return "HD/Items/Item-15-Collar";
        case 16:
            return "HD/Items/Item-16-Blanket";
        case 17:
            return "HD/Items/Item-17-Buddy-Bites";
        case 18:
            return IconArt::kPickaxe;
        case 19:
            return UiArt::kTokens;
        default:
            return "";
    }
}

ItemIcon* ItemIcon::Build(GameObject& parent, const std::string& name, float size) {
    Engine& engine = parent.GetEngine();
    // The art is set up before anything below fetches sprites by name from the registry.
    KennelArt::Ensure(engine);
    UiArt::Ensure(engine);
    IconArt::Register(engine);
    EquipmentArt::Register(engine);
    GameObject* root = parent.CreateUIChild(name);
    root->GetRect()->SetSizeDelta({size, size});
    auto* bg = root->AddComponent<UIImage>();
    bg->sprite = engine.Sprites().Get(EquipmentArt::kRaisedBG);
    bg->color = kFlat;
    auto* icon = root->AddComponent<ItemIcon>();
    icon->background = bg;
    // Both colour lists hold six entries, indexed by item type - 1, so types 1 to 6 have a
    // background. A new type needs an entry in each.
    icon->flatBG.assign(6, kFlat);
    icon->outsetBG.assign(std::begin(kRaised), std::end(kRaised));
    // The order matters: ShowSlot uses its slot number directly as the index here.
    icon->slotIcons = {EquipmentArt::kExpand, EquipmentArt::SlotSilhouette(1),
                       EquipmentArt::SlotSilhouette(2), EquipmentArt::SlotSilhouette(3)};
    icon->dynamicColorPalette.fill(Color::Clear());

    GameObject* glow = root->CreateUIChild("Rarity");
    glow->GetRect()->Stretch();
    glow->GetRect()->SetOffsets({4, 4}, {-4, -4});
    auto* blur = glow->AddComponent<UIImage>();
    blur->sprite = engine.Sprites().Get(EquipmentArt::kGlow);
    // The glow is decoration and must not take pointer hits; the padlock, overlay and badge are
    // set up the same way.
    blur->raycastTarget = false;
    glow->SetActive(false);
    icon->rarityBlur = blur;

    GameObject* picture = root->CreateUIChild("Picture");
    picture->GetRect()->Stretch();
    // A tenth of the size is left free on each side: an icon of 100 gets a picture of 80.
    picture->GetRect()->SetOffsets({size * 0.1f, size * 0.1f}, {-size * 0.1f, -size * 0.1f});
    auto* image = picture->AddComponent<UIImage>();
    image->preserveAspect = true;
    icon->itemIcon = image;
    // The drag handler sits on the picture and not on the root, so the cell with its background
    // stays in place while the picture is carried. DraggedIcon relies on this when it looks for
    // the ItemIcon on the picture's origin.
    icon->drag = picture->AddComponent<kennel::DragHandler>();

    GameObject* lock = root->CreateUIChild("Padlock");
    lock->GetRect()->Place({0.0f, 1.0f}, {4.0f, -4.0f}, {size * 0.32f, size * 0.32f});
    auto* lockImage = lock->AddComponent<UIImage>();
    lockImage->sprite = engine.Sprites().Get(EquipmentArt::kPadlock);
    lockImage->raycastTarget = false;
    lock->SetActive(false);
    icon->padlock = lock;

    GameObject* overlay = root->CreateUIChild("Overlay");
    overlay->GetRect()->Place({0.5f, 0.0f}, {0.0f, 2.0f}, {size - 8.0f, size * 0.3f});
    auto* overlayText = overlay->AddComponent<Text>();
    overlayText->fontSize = ArtStyle::kSmallSize;
    overlayText->alignment = TextAlign::Center;
    overlayText->verticalAlignment = TextVAlign::Middle;
    overlayText->wrap = false;
    overlayText->raycastTarget = false;
    overlay->SetActive(false);
    icon->textOverlay = overlayText;

    GameObject* badge = root->CreateUIChild("Quantity");
    badge->GetRect()->Place({1.0f, 0.0f}, {4.0f, -4.0f}, {size * 0.5f, size * 0.34f});
    badge->GetRect()->SetPivot({1.0f, 0.0f});
    auto* badgeLook = badge->AddComponent<UIImage>();
    badgeLook->sprite = engine.Sprites().Get(UiArt::kBadge);
    badgeLook->color = ArtStyle::kAccent;
    badgeLook->raycastTarget = false;
    GameObject* count = badge->CreateUIChild("Text");
    count->GetRect()->Stretch();
    auto* text = count->AddComponent<Text>();
    text->fontSize = ArtStyle::kSmallSize;
    text->alignment = TextAlign::Center;
    text->verticalAlignment = TextVAlign::Middle;
    text->wrap = false;
    text->overflow = TextOverflow::Truncate;
    text->color = Color::FromRGB(0x1E2A3A);
    text->raycastTarget = false;
    icon->quantityContainer = badge;
    icon->quantityText = text;
    badge->SetActive(false);
    return icon;
}

ItemIcon* ItemIcon::DraggedIcon() {
    GameObject* dragged = kennel::DragHandler::itemBeingDragged;
    if (!dragged) {
        return nullptr;
    }
    // While carried, the picture sits under the drag layer: the icon is where it came from.
    auto* handler = dragged->GetComponent<kennel::DragHandler>();
    // The handler's origin is the cell even during a carry, when the picture's own parent may be
    // the drag layer.
    GameObject* origin = handler ? handler->Origin() : dragged->Parent();
    return origin ? origin->GetComponent<ItemIcon>() : nullptr;
}

bool ItemIcon::DragEnabled() const {
    kennel::DragHandler* d = drag.Get();
    return d && d->Enabled();
}

bool ItemIcon::PadlockShown() const {
    GameObject* lock = padlock.Get();
    return lock && lock->ActiveSelf();
}

// Null empties the cell but leaves its root object as it is, so the background can still show. An
// item of type 0 hides the whole root instead, and the next item of another type shows it again.
void ItemIcon::Init(const ItemData* newItem) {
    if (!newItem) {
        item.reset();
        DisableDrag();
        HideQuantity();
        if (UIImage* image = itemIcon.Get()) {
            image->Owner().SetActive(false);
        }
        if (GameObject* lock = padlock.Get()) {
            lock->SetActive(false);
        }
        if (UIImage* blur = rarityBlur.Get()) {
            blur->Owner().SetActive(false);
        }
        return;
    }
    // Stored before anything else because UpdateQuantity and DisplayIcon, reached through the
    // other Init, read this copy.
    item = *newItem;
    if (item->itemType == 0) {
        Owner().SetActive(false);
        return;
    }
    Owner().SetActive(true);
    if (showFlat) {
        ShowFlatBG(item->itemType - 1);
    } else if (UIImage* bg = background.Get()) {
        const int32_t index = item->itemType - 1;
        // A type outside the list keeps the background it had.
        if (index >= 0 && index < static_cast<int32_t>(outsetBG.size())) {
            bg->sprite = GetEngine().Sprites().Get(EquipmentArt::kRaisedBG);
            bg->color = item->itemType == 6 ? kPickaxeTint : outsetBG[static_cast<size_t>(index)];
        }
    }
    // Set on each call, since a reused cell may have had dragging switched the other way by its
    // previous item.
    if (!item->IsDraggable() || overrideDrag) {
        DisableDrag();
    } else {
        EnableDrag();
    }
    Init(item->itemIconID, item->quantity);
}

// Leaves `item` untouched: if one is set, it still decides the badge, the recolouring and the
// padlock. The padlock is first hidden here, then DisplayIcon shows it again if the item is
// locked.
void ItemIcon::Init(int32_t iconID, int32_t q) {
    UpdateQuantity(q, false);
    if (GameObject* lock = padlock.Get()) {
        lock->SetActive(false);
    }
    if (Text* overlay = textOverlay.Get()) {
        overlay->Owner().SetActive(false);
    }
    itemIconID = iconID;
    DisplayIcon();
}

void ItemIcon::DisplayIcon() {
    // Marks the cell as showing an item and no longer a slot placeholder.
    shownSlot_ = -2;
    UIImage* image = itemIcon.Get();
    std::shared_ptr<const Sprite> recoloured;
    if (item && EquipmentArt::IsEquipmentIcon(itemIconID)) {
        item->GetItemProcName();
        // Worked on as a copy, so that dynamicColorPalette stays the same starting row for the
        // next item.
        auto palette = dynamicColorPalette;
        Utils::ColorPalette(palette, Utils::HexToColor(item->statColor, 255),
                            Utils::HexToColor(AccentOf(itemIconID), 255),
                            Utils::HexToColor("6e5959", 255));
        recoloured = EquipmentArt::RecolouredSprite(GetEngine(), itemIconID, palette);
        ShowRarity();
    } else if (item && itemIconID == 18 && !IconArt::PickaxeColours(item->itemID)[0].empty()) {
        // Reached only when the pickaxe has a first colour; one without falls through to the plain
        // picture from IconPath.
        const auto colours = IconArt::PickaxeColours(item->itemID);
        auto palette = dynamicColorPalette;
        Utils::ColorPalette(palette, Utils::HexToColor(colours[0], 255),
                            Utils::HexToColor(colours[1], 255), Utils::HexToColor(colours[2], 255));
        recoloured = EquipmentArt::RecolouredSprite(GetEngine(), itemIconID, palette);
    }
    if (GameObject* lock = padlock.Get()) {
        // With lastEquip at 10000 the padlock shows up to time 13599 (9999 < 10000) and is gone at
        // 13600. Without an item it is hidden.
        const bool locked = item && Utils::GetSyncTime() - kEquipLock < item->lastEquip;
        lock->SetActive(locked);
    }
    if (!image) {
        return;
    }
    const std::string_view path = IconPath(itemIconID);
    // The recoloured picture wins over the plain one. With neither, the sprite, its tint and its
    // visibility stay as they were.
    if (recoloured) {
        SetSprite(std::move(recoloured));
    } else if (!path.empty()) {
        SetSprite(GetEngine().Sprites().Get(path));
    }
}

void ItemIcon::SetSprite(std::shared_ptr<const Sprite> newIcon) {
    if (UIImage* image = itemIcon.Get()) {
        image->sprite = std::move(newIcon);
        // Clears a tint left by ShowSlot, which colours the same image; the next line likewise
        // undoes the hiding done for empty cells.
        image->color = Color::White();
        image->Owner().SetActive(true);
    }
}

void ItemIcon::ShowRarity() {
    UIImage* blur = rarityBlur.Get();
    if (!blur || !item) {
        return;
    }
    static constexpr std::string_view kGlow[] = {"52da1c", "0f6ada", "6b09da", "da7805"};
    // Rarity 1 has no glow. Rarities 2 to 5 index the table from 0, so 3 takes the second colour;
    // any other value leaves the glow unchanged.
    if (item->rarity == 1) {
        blur->Owner().SetActive(false);
    } else if (item->rarity >= 2 && item->rarity <= 5) {
        blur->color = Utils::HexToColor(kGlow[item->rarity - 2], 200);
        blur->Owner().SetActive(true);
    }
}

// Draws a placeholder without touching `item`, so a cell that held one must be emptied with
// Init(nullptr) first if taps should find nothing.
void ItemIcon::ShowSlot(int32_t slot) {
    shownSlot_ = slot;
    ShowFlatBG(4);
    if (GameObject* lock = padlock.Get()) {
        lock->SetActive(false);
    }
    if (UIImage* blur = rarityBlur.Get()) {
        blur->Owner().SetActive(false);
    }
    UIImage* image = itemIcon.Get();
    if (!image) {
        return;
    }
    if (slot == -1) {
        image->Owner().SetActive(false);
        image->color = Utils::HexToColor("FFFFFF", 255);
        return;
    }
    // An unknown slot returns with the picture as it was, though the background, padlock and glow
    // have already changed.
    if (slot < 0 || slot >= static_cast<int32_t>(slotIcons.size())) {
        return;
    }
    image->Owner().SetActive(true);
    image->sprite = GetEngine().Sprites().Get(slotIcons[static_cast<size_t>(slot)]);
    image->color = Utils::HexToColor(slot == 0 ? "72A648" : "FFFFFF", 255);
}

void ItemIcon::ShowFlatBG(int32_t index) {
    UIImage* bg = background.Get();
    if (!bg || index < 0 || index >= static_cast<int32_t>(flatBG.size())) {
        return;
    }
    bg->sprite = GetEngine().Sprites().Get(EquipmentArt::kFlatBG);
    // Index 5 is item type 6, which gets the same tint in the raised look.
    bg->color = index == 5 ? kPickaxeTint : flatBG[static_cast<size_t>(index)];
}

// Sets the fields directly and does not go through Init, because UpdateQuantity would write the
// reward's quantity into a player's record with the same itemUserID.
void ItemIcon::ShowIconOnly(const ItemData& shown) {
    if (UIImage* bg = background.Get()) {
        // Init does not enable the background again, so an icon used for a reward keeps showing
        // without one.
        bg->SetEnabled(false);
    }
    item = shown;
    quantity = shown.quantity;
    itemIconID = shown.itemIconID;
    DisableDrag();
    DisplayIcon();
    HideQuantity();
    if (UIImage* image = itemIcon.Get()) {
        // The side inset follows the width, 12 for a width of 120, while top and bottom stay at
        // 10.
        const float inset = Owner().GetRect()->SizeDelta().x * 0.1f;
        image->GetRect()->SetOffsets({inset, 10.0f}, {-inset, -10.0f});
    }
    if (Text* overlay = textOverlay.Get()) {
        const bool cash = itemIconID == 0 && shown.quantity >= 2;
        overlay->Owner().SetActive(cash);
        if (cash) {
            overlay->SetText("<b>" + Utils::NiceNumber(shown.quantity) + "</b>");
        }
    }
}

// The cell's item is a copy, so the new quantity is also written to the player's records with the
// same itemUserID. An itemUserID of 0 matches no record and is skipped.
void ItemIcon::UpdateQuantity(int32_t q, bool forceDisplay) {
    quantity = q;
    if (item) {
        item->quantity = q;
        GameManager* gm = GameManager::instance;
        if (gm && gm->player && item->itemUserID != 0) {
            for (ItemData& own : gm->player->items) {
                if (own.itemUserID == item->itemUserID) {
                    own.quantity = q;
                }
            }
        }
    }
    GameObject* badge = quantityContainer.Get();
    if (!badge) {
        return;
    }
    // Items that don't stack, and those of type 4, have no badge even when it is forced.
    if (item && (!item->stackable || item->itemType == 4)) {
        badge->SetActive(false);
        return;
    }
    // A quantity of 1 shows no badge unless forced; 5 shows "5".
    const bool shown = q > 1 || forceDisplay;
    badge->SetActive(shown);
    if (Text* t = quantityText.Get(); t && shown) {
        t->SetText("<b>" + std::to_string(q) + "</b>");
        t->minFontSize = ArtStyle::kSmallSize * ArtStyle::kShrinkFloor;
    }
}

void ItemIcon::HideQuantity() {
    if (GameObject* badge = quantityContainer.Get()) {
        badge->SetActive(false);
    }
}

void ItemIcon::EnableDrag() {
    if (kennel::DragHandler* d = drag.Get()) {
        d->SetEnabled(true);
    }
}

void ItemIcon::DisableDrag() {
    if (kennel::DragHandler* d = drag.Get()) {
        d->SetEnabled(false);
    }
}

void ItemIcon::OnPointerClick(const PointerEventData&) {
    Click();
}

void ItemIcon::Click() {
    PlayTap();
    // Stored before the handler runs, so code called from it already sees this tap. An empty cell
    // clears the previous selection.
    lastSelectedItem = item;
    // A handler replaces the message box entirely and must accept an empty item, since the check
    // for one comes later.
    if (alternateOnClick) {
        alternateOnClick(item);
        return;
    }
    if (!item) {
        return;
    }
    const std::string icon = "Item-" + std::to_string(item->itemID);
    // For item 11 the quantity is compared with the clock as an end time: with 5000, time 5000
    // still gives the ordinary box and 5001 gives the one with the shop button.
    if (item->itemID == 11 && showUses && item->quantity - Utils::GetSyncTime() < 0) {
        GameMessage::AddMessage(
            item->GetItemInfo(true), item->itemName, icon, "OK", nullptr, "Go To Shop",
            [] { KennelRoutes::GoToShop(); }, true);
        return;
    }
    // A pickaxe's box in the kennels would also show the Good Doggo points once the dig exists.
    GameMessage::AddMessage(item->GetItemInfo(showUses), item->itemName, icon, "OK", nullptr, "",
                            nullptr, true);
}

void ItemIcon::OnDrop(const PointerEventData&) {
    // The item comes from the dragged icon, while this cell is the target. Dropping on the same
    // cell or dragging an empty one ends here.
    ItemIcon* source = DraggedIcon();
    if (!source || source == this || !source->item) {
        return;
    }
    std::string runner;
    // The pair of container types decides the direction. Equipping needs an open runner detail,
    // whose runner supplies the id; taking off sends runner 0.
    if (source->containerType == ContainerType::EquipmentStorage &&
        containerType == ContainerType::RunnerEquipment) {
        RunnerDetail* detail = RunnerDetail::current;
        if (!detail || !detail->runner) {
            return;
        }
        runner = std::to_string(detail->runner->id);
    } else if (source->containerType == ContainerType::RunnerEquipment &&
               containerType == ContainerType::EquipmentStorage) {
        runner = "0";
    } else {
        return;
    }
    // The reply is this cell's, but the cell may be redrawn before it comes: keep what it showed.
    WeakRef<ItemIcon> self(this);
    std::optional<ItemData> shown = item;
    Request("runnerEquip.php?id=" + std::to_string(source->item->itemID) + "&runner=" + runner,
            [self, shown](const JSONObject& reply) {
                // A cell that still exists uses the item it holds when the reply comes; one that
                // is gone falls back on the copy, so the player's data is updated either way.
                if (ItemIcon* target = self.Get()) {
                    target->EquipReturn(reply);
                } else {
                    ItemIcon::ApplyEquip(reply, shown);
                }
            });
    PlayTap();
}

void ItemIcon::EquipReturn(const JSONObject& reply) {
    ApplyEquip(reply, item);
}

void ItemIcon::ApplyEquip(const JSONObject& reply, const std::optional<ItemData>& shown) {
    // A reply without "success" changes nothing, so the piece stays where it was.
    if (!json::Has(reply, "success")) {
        return;
    }
    KennelRoutes::Analytics("EquipmentEquipped");
    GameManager* gm = GameManager::instance;
    Player* player = gm ? gm->player.get() : nullptr;
    if (!player) {
        return;
    }
    const int64_t rid = json::GetInt(reply, "rid");
    // On a swap, the piece this cell showed leaves its slot before the new one is placed for the
    // same runner id.
    if (json::Has(reply, "itemSwap") && shown) {
        player->RemoveItemFromSlot(shown->slot, rid);
    }
    // A missing "last" counts as 0.
    const int32_t last = json::Has(reply, "last") ? json::GetInt(reply, "last") : 0;
    player->SetEquipmentLocation(json::GetInt(reply, "id"), rid, last);
    // Redrawn after the player's data has changed, so both views show the new places.
    if (RunnerDetail* detail = RunnerDetail::current) {
        detail->ShowEquipment();
    }
    if (EquipmentPanel* panel = EquipmentPanel::current) {
        panel->ShowItems();
    }
}

}  // namespace mw

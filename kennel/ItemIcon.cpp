#include "kennel/ItemIcon.h"

#include <utility>

#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "core/art/ArtStyle.h"
#include "core/art/IconArt.h"
#include "core/art/UiArt.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "kennel/ItemDragHandler.h"
#include "kennel/KennelArt.h"
#include "kennel/KennelRoutes.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

std::optional<ItemData> ItemIcon::lastSelectedItem;

namespace {

// The backgrounds by item type - 1: food, toys, equipment, boosters, materials, pickaxes.
constexpr Color kBackgrounds[] = {Color::FromRGB(0xE8A33D), Color::FromRGB(0x5BB6F0),
                                  Color::FromRGB(0x8E6BD9), Color::FromRGB(0x3FB950),
                                  Color::FromRGB(0x8A8F99), Color::FromRGB(0xB36BB3)};
constexpr Color kFlat = Color::FromRGB(0x2C3E55);

}  // namespace

std::string_view ItemIcon::IconPath(int32_t id) {
    switch (id) {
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
        default:
            return "";
    }
}

ItemIcon* ItemIcon::Build(GameObject& parent, const std::string& name, float size) {
    Engine& engine = parent.GetEngine();
    KennelArt::Ensure(engine);
    IconArt::Register(engine);
    GameObject* root = parent.CreateUIChild(name);
    root->GetRect()->SetSizeDelta({size, size});
    auto* bg = root->AddComponent<UIImage>();
    bg->sprite = engine.Sprites().Get(KennelArt::kSlot);
    bg->color = kFlat;
    auto* icon = root->AddComponent<ItemIcon>();
    icon->background = bg;

    GameObject* glow = root->CreateUIChild("Rarity");
    glow->GetRect()->Stretch();
    glow->GetRect()->SetOffsets({6, 6}, {-6, -6});
    auto* blur = glow->AddComponent<UIImage>();
    blur->sprite = engine.Sprites().Get(KennelArt::kSlot);
    blur->raycastTarget = false;
    glow->SetActive(false);
    icon->rarityBlur = blur;

    GameObject* picture = root->CreateUIChild("Picture");
    picture->GetRect()->Stretch();
    picture->GetRect()->SetOffsets({size * 0.1f, size * 0.1f}, {-size * 0.1f, -size * 0.1f});
    auto* image = picture->AddComponent<UIImage>();
    image->preserveAspect = true;
    icon->itemIcon = image;
    icon->drag = picture->AddComponent<ItemDragHandler>();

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

bool ItemIcon::DragEnabled() const {
    ItemDragHandler* d = drag.Get();
    return d && d->Enabled();
}

void ItemIcon::Init(const ItemData* newItem) {
    if (!newItem) {
        item.reset();
        DisableDrag();
        HideQuantity();
        if (UIImage* image = itemIcon.Get()) {
            image->Owner().SetActive(false);
        }
        return;
    }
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
        if (index >= 0 && index < static_cast<int32_t>(std::size(kBackgrounds))) {
            bg->color = kBackgrounds[index];
        }
        if (item->itemType == 6) {
            bg->color = Color(0.7f, 0.0f, 0.7f, 1.0f);
        }
    }
    if (!item->IsDraggable() || overrideDrag) {
        DisableDrag();
    } else {
        EnableDrag();
    }
    Init(item->itemIconID, item->quantity);
}

void ItemIcon::Init(int32_t iconID, int32_t q) {
    UpdateQuantity(q, false);
    itemIconID = iconID;
    DisplayIcon();
}

void ItemIcon::DisplayIcon() {
    shownSlot_ = -2;
    if (item && (itemIconID == 12 || itemIconID == 15 || itemIconID == 16)) {
        item->GetItemProcName();
        ShowRarity();
    }
    UIImage* image = itemIcon.Get();
    if (!image) {
        return;
    }
    const std::string_view path = IconPath(itemIconID);
    if (!path.empty()) {
        image->sprite = GetEngine().Sprites().Get(path);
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
    if (item->rarity == 1) {
        blur->Owner().SetActive(false);
    } else if (item->rarity >= 2 && item->rarity <= 5) {
        blur->color = Utils::HexToColor(kGlow[item->rarity - 2], 200);
        blur->Owner().SetActive(true);
    }
}

void ItemIcon::ShowSlot(int32_t slot) {
    shownSlot_ = slot;
    ShowFlatBG(4);
    UIImage* image = itemIcon.Get();
    if (!image) {
        return;
    }
    if (slot == -1) {
        image->Owner().SetActive(false);
        image->color = Color::White();
        return;
    }
    // The placeholders: the expand sign, then the blanket, goggles and collar in outline.
    static constexpr int32_t kSlotIcons[] = {0, 16, 12, 15};
    image->Owner().SetActive(true);
    if (slot == 0) {
        image->sprite = GetEngine().Sprites().Get(KennelArt::kBuySign);
        image->color = Utils::HexToColor("72A648", 255);
    } else if (slot >= 1 && slot <= 3) {
        image->sprite = GetEngine().Sprites().Get(IconPath(kSlotIcons[slot]));
        image->color = Color(1.0f, 1.0f, 1.0f, 0.25f);
    }
}

void ItemIcon::ShowFlatBG(int32_t index) {
    UIImage* bg = background.Get();
    if (!bg || index < 0 || index > 5) {
        return;
    }
    bg->color = index == 5 ? Color(0.7f, 0.0f, 0.7f, 1.0f) : kFlat;
}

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
    if (item && (!item->stackable || item->itemType == 4)) {
        badge->SetActive(false);
        return;
    }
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
    if (ItemDragHandler* d = drag.Get()) {
        d->SetEnabled(true);
    }
}

void ItemIcon::DisableDrag() {
    if (ItemDragHandler* d = drag.Get()) {
        d->SetEnabled(false);
    }
}

void ItemIcon::OnPointerClick(const PointerEventData&) {
    Click();
}

void ItemIcon::Click() {
    if (SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayTap();
    }
    lastSelectedItem = item;
    if (alternateOnClick) {
        alternateOnClick(item);
        return;
    }
    if (!item) {
        return;
    }
    const std::string icon = "Item-" + std::to_string(item->itemID);
    if (item->itemID == 11 && showUses && item->quantity - Utils::GetSyncTime() < 0) {
        GameMessage::AddMessage(
            item->GetItemInfo(true), item->itemName, icon, "OK", nullptr, "Go To Shop",
            [] { KennelRoutes::GoToShop(); }, true);
        return;
    }
    GameMessage::AddMessage(item->GetItemInfo(showUses), item->itemName, icon, "OK", nullptr, "",
                            nullptr, true);
}

}  // namespace mw

/*
 * Builds the equipment panel and the crafting popup as trees of UI objects and hands their parts
 * to EquipmentPanel and CraftingResult, which run them afterwards. Build gets the canvas,
 * registers the art, makes the panel, then makes the popup and links it to the panel. The local
 * helpers supply the shared pieces: the scaled content area, the information card and the
 * scrolling storage window. Button handlers and the storage resizing reach their targets through
 * weak references, so a call that comes after the target is gone does nothing. Both trees are left
 * inactive at the end.
 */
#include "kennel/EquipmentScreens.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/art/ArtStyle.h"
#include "core/art/ConfettiBurst.h"
#include "core/art/EquipmentArt.h"
#include "core/art/PanelFrame.h"
#include "core/art/UiArt.h"
#include "engine/controls/Button.h"
#include "engine/controls/ScrollView.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/RectMask.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "kennel/Bin.h"
#include "kennel/CraftingResult.h"
#include "kennel/EquipmentLayout.h"
#include "kennel/EquipmentPanel.h"
#include "kennel/ItemIcon.h"
#include "kennel/ItemInfo.h"
#include "kennel/KennelArt.h"
#include "kennel/KennelScreens.h"
#include "kennel/KennelWidgets.h"
#include "kennel/RunnerPortrait.h"
#include "ui/ScaleToFitNew.h"

namespace mw {

namespace {

// Anchors a child to its parent's top left corner, so a place further down has a more negative y.
constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr float kSlotSize = 130.0f;
// A step of 150 leaves a gap of 20 between slots of 130.
constexpr float kSlotStep = 150.0f;
// Design size of the wide arrangement. The tools column starts at 1420 and is 340 wide, so it ends
// exactly at 1760; widening a group means moving its neighbours or this size.
constexpr Vec2 kPanelSize{1760.0f, 820.0f};

// The canvas is looked up by name, so the kennel screens have to be built before the lookup. Build
// dereferences the result, so it must not be null.
GameObject* KennelCanvas(Engine& engine) {
    KennelScreens::Build(engine);
    return engine.Find("KennelScreens");
}

// The panel's content, drawn at `size` and scaled down to fit narrow windows, on an opaque
// ground: the profile it opens over does not show through.
GameObject* Content(GameObject& panel, Vec2 size) {
    GameObject* ground = panel.CreateUIChild("Ground");
    ground->GetRect()->Stretch();
    // The 6 unit inset leaves the frame's edge uncovered, and the top offset keeps the fill below
    // the header.
    ground->GetRect()->SetOffsets({6.0f, 6.0f}, {-6.0f, -PanelFrame::kHeaderHeight});
    auto* fill = ground->AddComponent<UIImage>();
    fill->color = Color::FromRGB(0x1E2A3A);
    fill->raycastTarget = false;
    // The body stretches with the panel, while the content inside it keeps a fixed design size
    // around the centre. ScaleToFitNew sits on the content, so positions within it can be written
    // in design units whatever the window's size.
    GameObject* body = panel.CreateUIChild("Body");
    body->GetRect()->Stretch();
    body->GetRect()->SetOffsets({ArtStyle::kPadding, ArtStyle::kPadding},
                                {-ArtStyle::kPadding, -PanelFrame::kHeaderHeight - 12.0f});
    GameObject* content = body->CreateUIChild("Content");
    content->GetRect()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, size);
    content->AddComponent<ScaleToFitNew>();
    return content;
}

// Where each group of the panel goes in a wide and in a tall window.
void ArrangeForWindow(GameObject& content) {
    // The groups are found by name under the content, so this has to run after they have been
    // created, and renaming one means changing the table below too.
    auto* layout = content.Parent()->AddComponent<EquipmentLayout>();
    layout->content = &content;
    layout->fit = content.GetComponent<ScaleToFitNew>();
    layout->wideSize = kPanelSize;
    layout->tallSize = {900.0f, 1670.0f};
    // The wide positions repeat those given when the groups are built, so the two have to be kept
    // in step. In the tall arrangement the storage goes below the information card: that card ends
    // at 460 + 360 = 820, the header starts at 850, and the storage window runs from 926 to 1666,
    // inside the height of 1670. The tools move to 560, where their width of 340 ends at 900.
    const struct {
        const char* name;
        Vec2 wide, tall;
    } places[] = {{"PortraitBox", {0, 0}, {0, 0}},         {"Slots", {420, 0}, {420, 0}},
                  {"ItemInfo", {0, -460}, {0, -460}},      {"Header", {600, 0}, {0, -850}},
                  {"Storage", {595, -76}, {0, -926}},      {"Tools", {1420, 0}, {560, 0}},
                  {"EquipTypePrompt", {1420, 0}, {560, 0}}};
    for (const auto& p : places) {
        layout->places.push_back({content.Find(p.name), p.wide, p.tall});
    }
}

// A label kept on one line: with wrapping off, a long text has to shrink instead, down to three
// quarters of the small size.
Text* Line(GameObject& parent, const std::string& name, float size, Vec2 position, Vec2 box) {
    Text* t = KennelWidgets::Label(parent, name, size, kTopLeft, position, box);
    t->wrap = false;
    t->minFontSize = ArtStyle::kSmallSize * 0.75f;
    return t;
}

// A raised slate card under a group.
void Backing(GameObject& o) {
    auto* look = o.AddComponent<NineSlicePanel>();
    look->sprite = o.GetEngine().Sprites().Get(UiArt::kButtonNeutral);
    look->color = Color::FromRGB(0x34495E);
    look->raycastTarget = false;
}

// The card telling what a piece is: its icon, name, effects and unequip countdown.
ItemInfo* InfoCard(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                   float iconSize, bool countdown) {
    GameObject* card = parent.CreateUIChild(name);
    card->GetRect()->Place(kTopLeft, position, size);
    Backing(*card);
    auto* info = card->AddComponent<ItemInfo>();
    ItemIcon* icon = ItemIcon::Build(*card, "Icon", iconSize);
    icon->Owner().GetRect()->Place(kTopLeft, {16.0f, -16.0f}, {iconSize, iconSize});
    info->itemIcon = icon;
    // The text column takes what the icon leaves, with margins of 16. In the panel's card, 550
    // wide with an icon of 130, it starts at 162 and is 372 wide.
    const float textX = iconSize + 32.0f;
    const float textW = size.x - textX - 16.0f;
    Text* title = KennelWidgets::Label(*card, "Name", ArtStyle::kBodySize, kTopLeft,
                                       {textX, -16.0f}, {textW, 96.0f});
    title->verticalAlignment = TextVAlign::Top;
    title->minFontSize = ArtStyle::kSmallSize * 0.75f;
    info->itemName = title;
    // The effects start 120 below the top and end 16 above the bottom, so a card 360 high gives
    // them 224.
    Text* effects = KennelWidgets::Label(*card, "Effects", ArtStyle::kSmallSize, kTopLeft,
                                         {textX, -120.0f}, {textW, size.y - 136.0f});
    effects->verticalAlignment = TextVAlign::Top;
    effects->minFontSize = ArtStyle::kSmallSize * 0.6f;
    effects->color = Color::FromRGB(0x3FB950);
    info->itemEffects = effects;
    // Without a countdown, info->unequipTime is left unset, as in the crafting popup's card.
    if (countdown) {
        // The padlock goes with the countdown, left of its time.
        Text* wait = KennelWidgets::Label(*card, "UnequipTime", ArtStyle::kSmallSize, {0.0f, 0.0f},
                                          {64.0f, 16.0f}, {iconSize, 40.0f});
        // With the pivot in the lower left corner, the offset places that corner, and the 64 units
        // to its left hold the padlock.
        wait->GetRect()->SetPivot({0.0f, 0.0f});
        wait->color = ArtStyle::kAccent;
        info->unequipTime = wait;
        GameObject* lock = wait->Owner().CreateUIChild("Lock");
        lock->GetRect()->Place({0.0f, 0.5f}, {-44.0f, 0.0f}, {40.0f, 40.0f});
        auto* lockImage = lock->AddComponent<UIImage>();
        lockImage->sprite = parent.GetEngine().Sprites().Get(EquipmentArt::kPadlock);
        lockImage->raycastTarget = false;
    }
    // The card is returned hidden, so showing its parent is not enough to show it; the card has to
    // be activated too.
    card->SetActive(false);
    return info;
}

// A vertical scroll window over the storage grid; returns the grid.
GameObject* StorageWindow(GameObject& parent, Vec2 position, Vec2 size) {
    GameObject* window = parent.CreateUIChild("Storage");
    window->GetRect()->Place(kTopLeft, position, size);
    // Decorative images here turn raycastTarget off, but this one leaves it alone, so that a drag
    // starting between cells has something to hit and can scroll the grid.
    auto* hit = window->AddComponent<UIImage>();
    hit->color = Color::FromRGB(0x16212F);
    // Clips the rows that are scrolled out of the window.
    window->AddComponent<RectMask>();
    GameObject* grid = window->CreateUIChild("Grid");
    RectTransform* r = grid->GetRect();
    // Anchored along the window's top edge with the pivot there too, the grid takes the window's
    // width and grows downwards. It starts exactly as high as the window; layoutStorage changes
    // the height later.
    r->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    r->SetPivot({0.5f, 1.0f});
    r->SetOffsets({0.0f, -size.y}, {0.0f, 0.0f});
    auto* scroll = window->AddComponent<ScrollView>();
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->viewport = window;
    scroll->content = grid;
    return grid;
}

}  // namespace

// Cells fill row by row from the top left. Index 7 is column 1 of row 1, so it lands at x = 5 +
// 130 = 135 and y = -5 - 130 = -135. The index must not be negative.
ItemIcon* EquipmentScreens::BuildCell(GameObject& grid, int index) {
    ItemIcon* icon = ItemIcon::Build(grid, "Cell", kCellSize);
    const float x = 5.0f + static_cast<float>(index % kColumns) * kCellStep;
    const float y = -5.0f - static_cast<float>(index / kColumns) * kCellStep;
    icon->Owner().GetRect()->Place(kTopLeft, {x, y}, {kCellSize, kCellSize});
    return icon;
}

void EquipmentScreens::Build(Engine& engine) {
    GameObject* canvas = KennelCanvas(engine);
    // The art is registered before the builders run, because they fetch the padlock, bin and
    // hammer sprites while building.
    EquipmentArt::Register(engine);
    EquipmentPanel* panel = BuildEquipmentPanel(*canvas);
    // Built second, the popup comes after the panel among the canvas's children and so is drawn
    // over it.
    panel->craftingResultPopup = BuildCraftingResult(*canvas);
}

// The component is added to the root first so that the handlers below can hold a weak reference to
// it. Its content fields are then filled in as each group is made.
EquipmentPanel* EquipmentScreens::BuildEquipmentPanel(GameObject& canvas) {
    Engine& engine = canvas.GetEngine();
    GameObject* root = canvas.CreateUIChild("EquipmentPanel");
    auto* equipment = root->AddComponent<EquipmentPanel>();
    WeakRef<EquipmentPanel> self(equipment);
    // Turns a method without parameters into a button handler that checks the weak reference at
    // each press.
    auto call = [self](void (EquipmentPanel::*action)()) {
        return [self, action] {
            if (EquipmentPanel* p = self.Get()) {
                (p->*action)();
            }
        };
    };
    GameObject* panel = PanelFrame::Build(
        *root, "EQUIPMENT",
        [self] {
            if (EquipmentPanel* p = self.Get()) {
                // Close has a defaulted parameter, which a member pointer would lose, so it cannot
                // go through the call helper. The default keeps the close sound.
                p->Close();
            }
        },
        24.0f);
    GameObject* c = Content(*panel, kPanelSize);

    // The hound and its three slots beside it.
    GameObject* box = c->CreateUIChild("PortraitBox");
    box->GetRect()->Place(kTopLeft, {0.0f, 0.0f}, {400.0f, 430.0f});
    auto* grass = box->AddComponent<UIImage>();
    grass->sprite = engine.Sprites().Get(KennelArt::kYard);
    grass->raycastTarget = false;
    GameObject* picture = box->CreateUIChild("Portrait");
    picture->GetRect()->Place({0.5f, 0.0f}, {0.0f, 20.0f}, {360.0f, 360.0f});
    auto* image = picture->AddComponent<UIImage>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    auto* portrait = picture->AddComponent<RunnerPortrait>();
    portrait->portrait = image;
    equipment->portrait = portrait;

    GameObject* slots = c->CreateUIChild("Slots");
    // Three slots need two steps and one slot size, 150 * 2 + 130 = 430, which matches the height
    // of the portrait box.
    slots->GetRect()->Place(kTopLeft, {420.0f, 0.0f}, {kSlotSize, kSlotStep * 2 + kSlotSize});
    equipment->equippedPanel = slots;

    equipment->itemInfo = InfoCard(*c, "ItemInfo", {0.0f, -460.0f}, {550.0f, 360.0f}, 130.0f, true);

    // Storage.
    Text* header = Line(*c, "Header", ArtStyle::kHeadingSize, {600.0f, 0.0f}, {780.0f, 60.0f});
    equipment->header = header;
    // Six steps of 130 plus 10 make the window 790 wide, from 595 to 1385, which leaves a gap
    // before the tools at 1420.
    const Vec2 windowSize{kCellStep * kColumns + 10.0f, 740.0f};
    GameObject* grid = StorageWindow(*c, {595.0f, -76.0f}, windowSize);
    equipment->storageContainer = grid;
    WeakRef<GameObject> gridRef(grid);
    equipment->layoutStorage = [gridRef, windowSize](int cells) {
        if (GameObject* g = gridRef.Get()) {
            // Rounds up to whole rows: 31 cells give 36 / 6 = 6 rows and a height of 790, which
            // scrolls. Up to 30 cells need at most 660, so the grid stays at the window's 740 and
            // still fills it.
            const int rows = (cells + kColumns - 1) / kColumns;
            const float height = std::max(windowSize.y, 10.0f + kCellStep * rows);
            g->GetRect()->SetOffsets({0.0f, -height}, {0.0f, 0.0f});
        }
    };

    // Materials, crafting and the bin.
    GameObject* tools = c->CreateUIChild("Tools");
    tools->GetRect()->Place(kTopLeft, {1420.0f, 0.0f}, {340.0f, 820.0f});
    ItemIcon* materials = ItemIcon::Build(*tools, "Materials", 130.0f);
    materials->Owner().GetRect()->Place(kTopLeft, {0.0f, 0.0f}, {130.0f, 130.0f});
    materials->showFlat = true;
    materials->overrideDrag = true;
    equipment->craftingMaterials = materials;
    Text* materialsLabel = KennelWidgets::Label(*tools, "MaterialsLabel", ArtStyle::kSmallSize,
                                                kTopLeft, {146.0f, -10.0f}, {194.0f, 110.0f});
    materialsLabel->SetText("Crafting Materials");
    materialsLabel->minFontSize = ArtStyle::kSmallSize * 0.75f;
    KennelWidgets::Button(*tools, "CraftButton", "CRAFT", true, kTopLeft, {0.0f, -160.0f},
                          {340.0f, 96.0f}, call(&EquipmentPanel::ShowEquipTypePrompt));
    GameObject* bin = tools->CreateUIChild("Bin");
    bin->GetRect()->Place({0.5f, 1.0f}, {0.0f, -300.0f}, {240.0f, 240.0f});
    // Its raycastTarget is not turned off, since a piece dropped on the bin has to hit this image.
    auto* binImage = bin->AddComponent<UIImage>();
    binImage->sprite = engine.Sprites().Get(EquipmentArt::kBin);
    binImage->preserveAspect = true;
    bin->AddComponent<Bin>();
    Text* binLabel = KennelWidgets::Label(*tools, "BinLabel", ArtStyle::kSmallSize, kTopLeft,
                                          {0.0f, -550.0f}, {340.0f, 80.0f});
    binLabel->alignment = TextAlign::Center;
    binLabel->minFontSize = ArtStyle::kSmallSize * 0.75f;
    binLabel->SetText("Drop a piece here to recycle it");

    // The chooser takes the tools' place while it shows.
    GameObject* prompt = c->CreateUIChild("EquipTypePrompt");
    // Same place and size as the tools, so one must be hidden while the other shows.
    prompt->GetRect()->Place(kTopLeft, {1420.0f, 0.0f}, {340.0f, 820.0f});
    Backing(*prompt);
    Text* promptText = KennelWidgets::Label(*prompt, "Text", ArtStyle::kSmallSize, kTopLeft,
                                            {16.0f, -16.0f}, {308.0f, 120.0f});
    promptText->alignment = TextAlign::Center;
    promptText->minFontSize = ArtStyle::kSmallSize * 0.75f;
    // The cost is written out in the text, so it has to be changed together with
    // EquipmentPanel::kCraftCost.
    promptText->SetText("Craft a piece for 10 Crafting Materials");
    constexpr std::array<const char*, 3> kKinds = {"BLANKET", "GOGGLES", "COLLAR"};
    // Types count from 1 and the names from 0, so type 1 is the blanket and type 3 the collar. The
    // third button starts at -150 - 2 * 116 = -382 and ends at -478, above the cancel button at
    // -520.
    for (int32_t type = 1; type <= 3; ++type) {
        KennelWidgets::Button(*prompt, kKinds[static_cast<size_t>(type - 1)],
                              kKinds[static_cast<size_t>(type - 1)], true, kTopLeft,
                              {20.0f, -150.0f - static_cast<float>(type - 1) * 116.0f},
                              {300.0f, 96.0f}, [self, type] {
                                  if (EquipmentPanel* p = self.Get()) {
                                      p->CraftEquipment(type);
                                  }
                              });
    }
    KennelWidgets::Button(*prompt, "Cancel", "CANCEL", false, kTopLeft, {20.0f, -520.0f},
                          {300.0f, 96.0f}, call(&EquipmentPanel::HideEquipTypePrompt));
    prompt->SetActive(false);
    equipment->equipTypePrompt = prompt;
    equipment->tools = tools;

    // Runs once the seven groups named in its table exist.
    ArrangeForWindow(*c);

    // A dragged icon is carried above everything, at the content's scale.
    GameObject* carry = c->CreateUIChild("DragLayer");
    carry->GetRect()->Stretch();
    equipment->dragLayer = carry;

    WeakRef<GameObject> slotsRef(slots);
    equipment->equipmentPrefab = [slotsRef](GameObject& container, int index) -> ItemIcon* {
        // The container decides the kind of cell: the slots' own object gets the larger ones in a
        // single column, index 2 at -300, and another container gets a storage cell.
        if (&container == slotsRef.Get()) {
            ItemIcon* icon = ItemIcon::Build(container, "Slot", kSlotSize);
            icon->Owner().GetRect()->Place(kTopLeft, {0.0f, -static_cast<float>(index) * kSlotStep},
                                           {kSlotSize, kSlotSize});
            return icon;
        }
        return BuildCell(container, index);
    };
    root->SetActive(false);
    return equipment;
}

// The popup has two layers filling the same area, the work in progress and the result. The result
// layer is turned off here, so the progress layer is what shows first when the root is activated.
CraftingResult* EquipmentScreens::BuildCraftingResult(GameObject& canvas) {
    Engine& engine = canvas.GetEngine();
    GameObject* root = canvas.CreateUIChild("CraftingResult");
    auto* result = root->AddComponent<CraftingResult>();
    WeakRef<CraftingResult> self(result);
    // Shared by the frame's close button and the OK button, so both end the popup the same way.
    auto close = [self] {
        if (CraftingResult* r = self.Get()) {
            r->Close();
        }
    };
    GameObject* panel = PanelFrame::Build(*root, "CRAFTING", close, 24.0f);
    GameObject* c = Content(*panel, {1200.0f, 700.0f});

    GameObject* working = c->CreateUIChild("InProgress");
    working->GetRect()->Stretch();
    GameObject* hammerBox = working->CreateUIChild("HammerBox");
    hammerBox->GetRect()->Place({0.5f, 0.5f}, {0.0f, 80.0f}, {300.0f, 340.0f});
    GameObject* hammer = hammerBox->CreateUIChild("Hammer");
    hammer->GetRect()->Place({0.5f, 0.0f}, {0.0f, 0.0f}, {260.0f, 260.0f});
    // With the pivot at the bottom centre, a rotation or scale applied to the hammer works about
    // its lower edge.
    hammer->GetRect()->SetPivot({0.5f, 0.0f});
    auto* hammerImage = hammer->AddComponent<UIImage>();
    hammerImage->sprite = engine.Sprites().Get(EquipmentArt::kHammer);
    hammerImage->preserveAspect = true;
    hammerImage->raycastTarget = false;
    result->hammer = hammerImage;
    Text* workingText = KennelWidgets::Label(*working, "Text", ArtStyle::kHeadingSize, {0.5f, 0.5f},
                                             {0.0f, -190.0f}, {900.0f, 80.0f});
    workingText->alignment = TextAlign::Center;
    workingText->SetText("<b>Crafting in progress...</b>");
    result->craftingInProgress = working;

    GameObject* done = c->CreateUIChild("Result");
    done->GetRect()->Stretch();
    GameObject* sparks = done->CreateUIChild("Sparks");
    sparks->GetRect()->Stretch();
    auto* burst = sparks->AddComponent<ConfettiBurst>();
    // With a rate of zero there is no steady stream, just the single burst of 60.
    burst->burst = 60;
    burst->rate = 0.0f;
    burst->lifetime = 2.5f;
    // Inactive separately from the layer around it, so showing the result does not by itself show
    // the sparks.
    sparks->SetActive(false);
    result->craftingResultPS = burst;
    GameObject* card = done->CreateUIChild("Card");
    card->GetRect()->Place({0.5f, 0.5f}, {0.0f, 70.0f}, {900.0f, 420.0f});
    // The card fills its container exactly. InfoCard returns it hidden, so the result layer, the
    // container and the card must all be active before the piece is seen.
    result->itemInfo = InfoCard(*card, "ItemInfo", {0.0f, 0.0f}, {900.0f, 420.0f}, 240.0f, false);
    result->craftingResultInfoContainer = card;
    KennelWidgets::Button(*done, "OK", "OK", true, {0.5f, 0.0f}, {0.0f, 10.0f}, {300.0f, 96.0f},
                          close);
    done->SetActive(false);
    result->craftingResultInfo = done;
    root->SetActive(false);
    return result;
}

}  // namespace mw

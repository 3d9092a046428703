/*
 * Builds the scene trees of the two hound profiles, the player's own and the short one, and hands
 * their pieces to the RunnerDetail and RunnerDetailShort components that fill them. Each builder
 * makes a framed panel, asks Sections for a scrolling body and adds three columns to it; pieces
 * inside a column flow downwards, while pieces inside a strip sit at fixed offsets. The header,
 * slot row and slot icons are shared by both. Button handlers hold weak references to the profile,
 * and each root is left inactive at the end, to be shown when a hound is opened.
 */
#include <array>
#include <string>

#include "core/art/ArtStyle.h"
#include "core/art/PanelFrame.h"
#include "engine/controls/Button.h"
#include "engine/controls/ScrollView.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/RectMask.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "kennel/ItemIcon.h"
#include "kennel/KennelArt.h"
#include "kennel/KennelScreens.h"
#include "kennel/KennelWidgets.h"
#include "kennel/RunnerDetail.h"
#include "kennel/RunnerDetailDropTarget.h"
#include "kennel/RunnerDetailShort.h"
#include "kennel/RunnerPortrait.h"
#include "ui/ColumnLayout.h"
#include "ui/CountdownText.h"
#include "ui/QLFlexChild.h"
#include "ui/QLFlexContainer.h"
#include "ui/QLResponsiveFlex.h"

namespace mw {

namespace {

// Used as the anchor for most pieces here. Heights count upwards, so a piece further down has a
// negative y.
constexpr Vec2 kTopLeft{0.0f, 1.0f};
// Both the slot row's width and the icons' offsets are worked out from this, so they change
// together.
constexpr float kSlotSize = 140.0f;
constexpr float kSectionGap = 40.0f;

// Takes its place in its container's flow at its own size, from the start across.
GameObject& Flow(GameObject& o) {
    o.AddComponent<QLFlexChild>()->align = QLFlexChild::Alignment::START;
    return o;
}

// A section or part of one: its pieces one under another, as tall as they are.
GameObject* Column(GameObject& parent, const std::string& name, float width, float spacing) {
    GameObject* o = parent.CreateUIChild(name);
    // The height starts at 0 because resizeSelf makes the container fit its children; the width
    // stays as given.
    o->GetRect()->Place(kTopLeft, {0.0f, 0.0f}, {width, 0.0f});
    auto* flex = o->AddComponent<QLFlexContainer>();
    flex->horizontal = false;
    flex->align = QLFlexContainer::Alignment::START;
    flex->spacing = spacing;
    flex->resizeSelf = true;
    Flow(*o);
    return o;
}

// A fixed strip of a column whose pieces sit side by side at set places.
GameObject* Strip(GameObject& parent, const std::string& name, Vec2 size) {
    // It has no flex container of its own, so the column moves the strip as one piece and its
    // children keep the offsets they are given.
    GameObject* o = parent.CreateUIChild(name);
    o->GetRect()->Place(kTopLeft, {0.0f, 0.0f}, size);
    Flow(*o);
    return o;
}

// The profile's sections: a row on a wide window, one under another on a tall one, where the
// body scrolls them.
GameObject* Sections(GameObject& panel) {
    // Three nested objects share the work: Body is the fixed window that clips, Sections is what
    // the scroll view moves, and Content is the flex container holding the columns. Content is
    // returned, so callers add their columns to the innermost one.
    GameObject* body = panel.CreateUIChild("Body");
    body->GetRect()->Stretch();
    // The first pair insets the left and bottom edges, the second the right and top ones; the top
    // also leaves room for the panel's header and 12 more.
    body->GetRect()->SetOffsets({ArtStyle::kPadding, ArtStyle::kPadding},
                                {-ArtStyle::kPadding, -PanelFrame::kHeaderHeight - 12.0f});
    // An invisible image that gives the pointer something to hit, so that a drag begun between the
    // pieces still reaches the scroll view.
    auto* hit = body->AddComponent<UIImage>();
    hit->color = Color::Clear();
    body->AddComponent<RectMask>();
    GameObject* scroll = body->CreateUIChild("Sections");
    scroll->GetRect()->Place(kTopLeft, {0.0f, 0.0f}, {0.0f, 0.0f});
    GameObject* content = scroll->CreateUIChild("Content");
    auto* flex = content->AddComponent<QLFlexContainer>();
    flex->align = QLFlexContainer::Alignment::START;
    flex->spacing = kSectionGap;
    // The responsive part is given the inner container to arrange, while it sits itself on the
    // object that scrolls.
    scroll->AddComponent<QLResponsiveFlex>()->flex = flex;
    auto* view = body->AddComponent<ScrollView>();
    view->horizontal = false;
    view->vertical = true;
    view->viewport = body;
    view->content = scroll;
    return content;
}

Text* Line(GameObject& parent, const std::string& name, float size, Vec2 position, Vec2 box) {
    Text* t = KennelWidgets::Label(parent, name, size, kTopLeft, position, box);
    // The text stays on one line, so a caller with text of unknown length has to set minFontSize
    // as well.
    t->wrap = false;
    return t;
}

Text* FlowLine(GameObject& column, const std::string& name, float size, Vec2 box) {
    // The position is left at zero because the column's flow decides it.
    Text* t = Line(column, name, size, {0.0f, 0.0f}, box);
    Flow(t->Owner());
    return t;
}

Text* Block(GameObject& column, const std::string& name, Vec2 box) {
    Text* t = KennelWidgets::Label(column, name, ArtStyle::kSmallSize, kTopLeft, {0.0f, 0.0f}, box);
    // Record texts run over several lines, so they start at the top of their box and leave spare
    // room below.
    t->verticalAlignment = TextVAlign::Top;
    Flow(t->Owner());
    return t;
}

// The top of both profiles: the picture on grass with the gender sign, the name with its
// grade, age and weight.
struct Header {
    GameObject* box = nullptr;
    RunnerPortrait* portrait = nullptr;
    Text* name = nullptr;
    Text* age = nullptr;
    Text* weight = nullptr;
};

// Makes the pieces without knowing which profile they are for; BuildHeader then hands them over.
Header BuildHeaderPieces(GameObject& column, Vec2 size) {
    Engine& engine = column.GetEngine();
    Header h;
    h.box = Strip(column, "PortraitBox", size);
    auto* grass = h.box->AddComponent<UIImage>();
    grass->sprite = engine.Sprites().Get(KennelArt::kYard);
    GameObject* picture = h.box->CreateUIChild("Portrait");
    // The picture stands 10 above the bottom edge and leaves 20 free at each side and at the top:
    // a box of 540 by 360 gives a picture of 500 by 330.
    picture->GetRect()->Place({0.5f, 0.0f}, {0.0f, 10.0f}, {size.x - 40.0f, size.y - 30.0f});
    auto* image = picture->AddComponent<UIImage>();
    image->preserveAspect = true;
    // The picture and the gender sign ignore the pointer, so it reaches the grass image on the box
    // itself. The short profile relies on this, as its drop target sits on that box.
    image->raycastTarget = false;
    h.portrait = picture->AddComponent<RunnerPortrait>();
    h.portrait->portrait = image;
    GameObject* sign = h.box->CreateUIChild("Gender");
    sign->GetRect()->Place({1.0f, 1.0f}, {-10.0f, -10.0f}, {56.0f, 56.0f});
    auto* signImage = sign->AddComponent<UIImage>();
    signImage->raycastTarget = false;
    h.portrait->genderSymbol = signImage;

    h.name = FlowLine(column, "Name", ArtStyle::kHeadingSize, {size.x, 60.0f});
    // A long name with its grade shrinks rather than being cut.
    h.name->minFontSize = ArtStyle::kSmallSize;
    GameObject* facts = Strip(column, "Facts", {size.x, 44.0f});
    // Two halves with a gap of 20: at a width of 540 each is 260 wide, and the weight starts at
    // 280 and ends at 540.
    const float half = size.x / 2 - 10.0f;
    h.age = Line(*facts, "Age", ArtStyle::kBodySize, {0.0f, 0.0f}, {half, 44.0f});
    h.weight = Line(*facts, "Weight", ArtStyle::kBodySize, {half + 20.0f, 0.0f}, {half, 44.0f});
    return h;
}

// The header built into a profile's column, its pieces handed to the profile.
template <typename Profile>
Header BuildHeader(Profile& profile, GameObject& column, Vec2 size) {
    // Works for both profiles because they name these four members alike; renaming one in either
    // class breaks the build here. The header is returned for callers that need its box.
    Header h = BuildHeaderPieces(column, size);
    profile.portrait = h.portrait;
    profile.runnerName = h.name;
    profile.age = h.age;
    profile.weight = h.weight;
    return h;
}

// Its three slots side by side.
GameObject* SlotRow(GameObject& column) {
    // Three icons and the two gaps of 20 between them: 3 * 140 + 40 = 460.
    return Strip(column, "Slots", {kSlotSize * 3 + 40.0f, kSlotSize});
}

// Lays the three slot icons out side by side as they are made.
ItemIcon* SlotIn(GameObject& container) {
    ItemIcon* icon = KennelScreens::BuildSlot(container);
    // Destroyed icons can still be among the children, because ShowEquipment destroys the old ones
    // and makes new ones in the same call. Those are skipped, or the new row would start too far
    // right.
    int shown = 0;
    for (size_t i = 0; i < container.ChildCount(); ++i) {
        shown += container.Child(i)->DestroyPending() ? 0 : 1;
    }
    // The new icon is counted too, hence the minus 1: the first lands at 0, the second at 160 and
    // the third at 320.
    icon->Owner().GetRect()->Place({0.0f, 0.5f},
                                   {static_cast<float>(shown - 1) * (kSlotSize + 20.0f), 0.0f},
                                   {kSlotSize, kSlotSize});
    return icon;
}

}  // namespace

ItemIcon* KennelScreens::BuildSlot(GameObject& container) {
    return ItemIcon::Build(container, "Slot", kSlotSize);
}

void KennelScreens::BuildRunnerDetail(GameObject& parent) {
    GameObject* root = parent.CreateUIChild("RunnerDetail");
    auto* detail = root->AddComponent<RunnerDetail>();
    WeakRef<RunnerDetail> self(detail);
    // Turns a member function into a button handler that does nothing once the profile has been
    // destroyed.
    auto call = [self](void (RunnerDetail::*action)()) {
        return [self, action] {
            if (RunnerDetail* d = self.Get()) {
                (d->*action)();
            }
        };
    };
    GameObject* panel = PanelFrame::Build(
        *root, "HOUND",
        [self] {
            if (RunnerDetail* d = self.Get()) {
                d->Close(false);
            }
        },
        24.0f);
    detail->panel = panel;
    GameObject* c = Sections(*panel);

    // The hound: picture, name, age, weight, breeder and its three bars.
    GameObject* card = Column(*c, "Card", 540.0f, 8.0f);
    BuildHeader(*detail, *card, {540.0f, 360.0f});
    detail->breeder = FlowLine(*card, "Breeder", ArtStyle::kSmallSize, {540.0f, 40.0f});
    detail->breeder.Get()->color = ArtStyle::kTextSecondary;
    // slider and bonus point at the profile's own fields, so the loop below can store each bar
    // straight into them. A null bonus means the bar has no second part.
    struct BarRow {
        const char* name;
        uint32_t fill;
        WeakRef<UIImage>* slider;
        WeakRef<UIImage>* bonus;
    };
    // The bar labelled Energy is the one kept as fatigueSlider.
    const std::array<BarRow, 3> bars = {{
        {"Health", 0xF64140, &detail->healthSlider, nullptr},
        {"Happiness", 0xFFC83D, &detail->happySlider, &detail->happySliderBonus},
        {"Energy", 0x71AEB1, &detail->fatigueSlider, nullptr},
    }};
    for (const BarRow& b : bars) {
        GameObject* row = Strip(*card, std::string(b.name) + "Row", {540.0f, 48.0f});
        Line(*row, "Label", ArtStyle::kSmallSize, {0.0f, -4.0f}, {180.0f, 40.0f})->SetText(b.name);
        // Receives the second bar when one is asked for, which here is just for Happiness; the
        // other two rows pass null.
        UIImage* bonus = nullptr;
        *b.slider = KennelWidgets::Bar(*row, b.name, kTopLeft, {190.0f, -10.0f}, {350.0f, 28.0f},
                                       Color::FromRGB(b.fill), b.bonus ? &bonus : nullptr);
        if (b.bonus) {
            *b.bonus = bonus;
        }
    }

    // The numbers: six stat rows (a tap on one explains it), the record, prize money, form.
    GameObject* numbers = Column(*c, "Numbers", 580.0f, 12.0f);
    // Six rows at a step of 68, the last one 60 high: 5 * 68 + 60 = 400.
    GameObject* stats = Strip(*numbers, "Stats", {580.0f, 400.0f});
    const char* statNames[6] = {"Strength", "Endurance", "Focus",
                                "Reflexes", "Recovery",  "Trainability"};
    for (int i = 0; i < 6; ++i) {
        GameObject* row = stats->CreateUIChild(statNames[i]);
        row->GetRect()->Place(kTopLeft, {0.0f, -static_cast<float>(i) * 68.0f}, {580.0f, 60.0f});
        // The clear image makes the whole row tappable, including the gaps between label, bar and
        // number.
        auto* hit = row->AddComponent<UIImage>();
        hit->color = Color::Clear();
        auto* button = row->AddComponent<Button>();
        // ShowStatInfo is given 1 for Strength up to 6 for Trainability, while statRows counts
        // from 0.
        const int index = i + 1;
        button->onClick.AddListener([index] { RunnerDetail::ShowStatInfo(index); });
        Line(*row, "Label", ArtStyle::kSmallSize, {0.0f, -10.0f}, {190.0f, 40.0f})
            ->SetText(statNames[i]);
        UIImage* statBonus = nullptr;
        // The row is shared out as label from 0 to 190, bar from 196 to 466 and number from 476 to
        // 580, so widening one means moving the next.
        UIImage* base = KennelWidgets::Bar(*row, "Bar", kTopLeft, {196.0f, -16.0f}, {270.0f, 28.0f},
                                           Color::FromRGB(0x5BB6F0), &statBonus);
        Text* number =
            Line(*row, "Number", ArtStyle::kSmallSize, {476.0f, -10.0f}, {104.0f, 40.0f});
        number->alignment = TextAlign::Right;
        // A stat's place in statNames is also its index in statRows, so changing the order of the
        // names changes which stat each index stands for.
        detail->statRows[static_cast<size_t>(i)] = {base, statBonus, number};
    }
    detail->extendedStatsPanel = stats;
    // Has the same 580 by 400 box as the stat rows, so either of the two takes equal room in the
    // column.
    Text* noStats = KennelWidgets::Label(*numbers, "NoStats", ArtStyle::kBodySize, kTopLeft,
                                         {0.0f, 0.0f}, {580.0f, 400.0f});
    Flow(noStats->Owner());
    noStats->alignment = TextAlign::Center;
    noStats->color = ArtStyle::kTextSecondary;
    noStats->SetText("STATS HIDDEN");
    detail->noExtendedStatsPanel = &noStats->Owner();
    detail->raceStats = Block(*numbers, "Record", {580.0f, 150.0f});
    detail->prizeMoney = FlowLine(*numbers, "Prize", ArtStyle::kSmallSize, {580.0f, 40.0f});
    detail->lastFive = FlowLine(*numbers, "LastFive", ArtStyle::kSmallSize, {580.0f, 40.0f});

    // What it wears, when it may train again, and what can be done with it.
    GameObject* gear = Column(*c, "Gear", 520.0f, 20.0f);
    detail->equipedItemsContainer = SlotRow(*gear);
    // The profile calls this once for each slot; SlotIn works out the offset from the icons
    // already in the container, so no slot number is passed.
    detail->equipmentPrefab = [](GameObject& container) { return SlotIn(container); };

    Text* timer = FlowLine(*gear, "TrainingTimer", ArtStyle::kSmallSize, {520.0f, 40.0f});
    timer->color = ArtStyle::kAccent;
    // The countdown sits on the text's own object and writes into that text, with the prefix in
    // front of the time.
    auto* countdown = timer->Owner().AddComponent<CountdownText>();
    countdown->textToUpdate = timer;
    countdown->prefix = "TRAIN AGAIN IN ";
    countdown->disableTextOnEmpty = true;
    detail->trainingTimer = countdown;

    // A grid of two columns: a new action is one more button in it.
    GameObject* grid = gear->CreateUIChild("Actions");
    // Two buttons of 250 and the gap of 20 fill the width of 520. The height is left at 0 here.
    grid->GetRect()->Place(kTopLeft, {0.0f, 0.0f}, {520.0f, 0.0f});
    auto* columns = grid->AddComponent<ColumnLayout>();
    columns->cols = 2;
    columns->hGap = 20.0f;
    columns->vGap = 16.0f;
    Flow(*grid);
    // run is a member function pointer, bound to this profile by call when the button is made.
    struct Action {
        const char* name;
        const char* label;
        bool positive;
        void (RunnerDetail::*run)();
    };
    // Buttons are added in this order. Seven of them in two columns make four rows, with SET FREE
    // alone in the last.
    const std::array<Action, 7> actions = {
        {{"Race", "RACE", true, &RunnerDetail::Race},
         {"Train", "TRAIN", true, &RunnerDetail::TrainPrompt},
         {"Stud", "STUD / BREED", true, &RunnerDetail::Stud},
         {"Rename", "RENAME", false, &RunnerDetail::Rename},
         {"DNA", "DNA", false, &RunnerDetail::ShowDNA},
         {"Shop", "SHOP", false, &RunnerDetail::GoToShop},
         {"SetFree", "SET FREE", false, &RunnerDetail::SetFreeDog}}};
    for (const Action& a : actions) {
        // The position is zero because the column layout places the button in the grid.
        GameObject* b = KennelWidgets::Button(*grid, a.name, a.label, a.positive, kTopLeft,
                                              {0.0f, 0.0f}, {250.0f, 88.0f}, call(a.run));
        // Compared as a string_view so that the characters count and not the pointers. The name
        // must match the entry above, or dnaButton stays unset.
        if (std::string_view(a.name) == "DNA") {
            detail->dnaButton = b;
        }
    }
    root->SetActive(false);
}

void KennelScreens::BuildRunnerDetailShort(GameObject& parent) {
    Engine& engine = parent.GetEngine();
    GameObject* root = parent.CreateUIChild("RunnerDetailShort");
    auto* detail = root->AddComponent<RunnerDetailShort>();
    WeakRef<RunnerDetailShort> self(detail);
    GameObject* panel = PanelFrame::Build(
        *root, "HOUND",
        [self] {
            if (RunnerDetailShort* d = self.Get()) {
                d->Close(false);
            }
        },
        48.0f);
    detail->panel = panel;
    GameObject* c = Sections(*panel);

    // The hound and its owner.
    GameObject* card = Column(*c, "Card", 480.0f, 8.0f);
    // The header is kept because its box gets two more things: the drop target here and the hearts
    // further down.
    const Header header = BuildHeader(*detail, *card, {480.0f, 330.0f});
    // A treat dropped anywhere on the picture goes to the hound.
    header.box->AddComponent<RunnerDetailDropTarget>();
    detail->status = FlowLine(*card, "Status", ArtStyle::kSmallSize, {480.0f, 40.0f});
    detail->status.Get()->color = ArtStyle::kAccent;
    GameObject* ownerButton = Strip(*card, "Owner", {480.0f, 48.0f});
    // The button covers the whole strip of 480 by 48, not just the letters of the owner's name.
    auto* ownerHit = ownerButton->AddComponent<UIImage>();
    ownerHit->color = Color::Clear();
    ownerButton->AddComponent<Button>()->onClick.AddListener([self] {
        if (RunnerDetailShort* d = self.Get()) {
            d->ClickUser();
        }
    });
    detail->owner = Line(*ownerButton, "Text", ArtStyle::kBodySize, {0.0f, 0.0f}, {480.0f, 48.0f});
    detail->owner.Get()->color = Color::FromRGB(0xFF3232);
    // Lets a long owner name shrink to fit, as the line doesn't wrap.
    detail->owner.Get()->minFontSize = ArtStyle::kSmallSize;

    // Its record and what it wears.
    GameObject* record = Column(*c, "Numbers", 460.0f, 12.0f);
    detail->raceStats = Block(*record, "Record", {460.0f, 150.0f});
    detail->prizeMoney = FlowLine(*record, "Prize", ArtStyle::kSmallSize, {460.0f, 40.0f});
    detail->lastFive = FlowLine(*record, "LastFive", ArtStyle::kSmallSize, {460.0f, 40.0f});
    detail->equipedItemsContainer = SlotRow(*record);
    detail->equipmentPrefab = [](GameObject& container) { return SlotIn(container); };

    // Its public form, and a friend's treat.
    GameObject* form = Column(*c, "Form", 460.0f, 16.0f);
    // The form text takes 350 on the left and the help button 88 at the right edge, which leaves
    // 22 between them.
    GameObject* formRow = Strip(*form, "Stats", {460.0f, 220.0f});
    detail->raceStatsExt = KennelWidgets::Label(*formRow, "Form", ArtStyle::kSmallSize, kTopLeft,
                                                {0.0f, 0.0f}, {350.0f, 220.0f});
    detail->raceStatsExt.Get()->verticalAlignment = TextVAlign::Top;
    KennelWidgets::Button(*formRow, "StatsHelp", "?", false, {1.0f, 1.0f}, {0.0f, 0.0f},
                          {88.0f, 88.0f}, [] { RunnerDetailShort::ClickStatsHelp(); });

    // From the top down: the icon takes 150, then 20 stay free, then comes the tip's 50, which
    // ends 20 above the bottom edge.
    GameObject* inventory = Strip(*form, "FriendInventory", {460.0f, 240.0f});
    ItemIcon* bites = ItemIcon::Build(*inventory, "BuddyBites", 150.0f);
    bites->Owner().GetRect()->Place({0.5f, 1.0f}, {0.0f, 0.0f}, {150.0f, 150.0f});
    detail->buddyBitesIcon = bites;
    detail->treatTipText = KennelWidgets::Label(*inventory, "Tip", ArtStyle::kSmallSize,
                                                {0.5f, 0.0f}, {0.0f, 20.0f}, {460.0f, 50.0f});
    detail->treatTipText.Get()->alignment = TextAlign::Center;
    detail->myFriendInventory = inventory;
    // Hidden until ShowMyInventory finds that the hound's owner is a friend.
    inventory->SetActive(false);

    GameObject* hearts = header.box->CreateUIChild("Hearts");
    hearts->GetRect()->Place({0.5f, 1.0f}, {0.0f, -20.0f}, {120.0f, 120.0f});
    auto* heart = hearts->AddComponent<UIImage>();
    heart->sprite = engine.Sprites().Get(KennelArt::kHeart);
    // The hearts lie over the picture, so they must let the pointer through or they would cover
    // part of the drop zone.
    heart->raycastTarget = false;
    hearts->SetActive(false);
    detail->heartShower = hearts;

    GameObject* doggo = Strip(*form, "GoodDoggo", {460.0f, 60.0f});
    // GiveBuddyBiteReturn looks for this component on this very object and fades it through alpha;
    // without it the line would appear at full strength and stay.
    doggo->AddComponent<CanvasGroup>();
    Text* doggoText = KennelWidgets::Label(*doggo, "Text", ArtStyle::kBodySize, {0.5f, 0.5f},
                                           {0.0f, 0.0f}, {460.0f, 60.0f});
    doggoText->alignment = TextAlign::Center;
    doggoText->color = ArtStyle::kAccent;
    doggoText->SetText("<b>+1 Good Doggo Point</b>");
    doggo->SetActive(false);
    detail->goodDoggoAdded = doggo;
    root->SetActive(false);
}

}  // namespace mw

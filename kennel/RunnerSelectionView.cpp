/*
 * Builds the hound selection screen in code: a framed panel with a strip for the race on top and a
 * sideways scrolling row of cards below. Build makes the objects, hands the RunnerSelection
 * component references to the parts it drives, and gives it card templates as functions, so the
 * component creates cards without knowing their layout. The list card and the confirmation card
 * come from the same Card function, the second with more rows. Cards leave here without hound
 * data; the selection sets the hound and has the card populate itself.
 */
#include "kennel/RunnerSelectionView.h"

#include <ctime>
#include <string>

#include "core/art/ArtStyle.h"
#include "core/art/PanelFrame.h"
#include "engine/controls/Button.h"
#include "engine/controls/ControlStyle.h"
#include "engine/controls/ScrollView.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/RectMask.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "kennel/DogSelect.h"
#include "kennel/KennelArt.h"
#include "kennel/KennelWidgets.h"
#include "kennel/RunnerPortrait.h"
#include "kennel/RunnerSelection.h"
#include "race/RaceData.h"
#include "ui/QLFlexChild.h"
#include "ui/QLFlexContainer.h"

namespace mw {

namespace {

// Used twice in Build, for the height of the info strip and for where the scroll window starts, so
// the two stay in step.
constexpr float kInfoHeight = 96.0f;

// The card: portrait, blanket with name and grade, age and the energy and happiness bars; the
// detailed one (inside the confirmation box) adds the owner, the weight and a two-row stats
// panel. Light text on the panel's header colour, as every panel of the game.
DogSelect* Card(GameObject& parent, bool detailed) {
    const float w = RunnerSelectionView::kCardWidth;
    const float h =
        detailed ? RunnerSelectionView::kDetailedCardHeight : RunnerSelectionView::kCardHeight;
    GameObject* root = parent.CreateUIChild("Card");
    root->GetRect()->SetSizeDelta({w, h});
    // The card's colour on a shape of its own: a button tints its target graphic.
    GameObject* back = root->CreateUIChild("Background");
    back->GetRect()->Stretch();
    NineSlicePanel* look = ControlStyle::AddRounded(*back, 18.0f, ArtStyle::kHeaderBand);
    look->raycastTarget = false;
    auto* card = root->AddComponent<DogSelect>();
    // The visible background ignores raycasts, so this transparent image over the whole card is
    // what takes the tap.
    auto* hit = root->AddComponent<UIImage>();
    hit->color = Color::Clear();
    auto* button = root->AddComponent<Button>();
    // The click handler sits on the same object as the card and checks that the card is still
    // there before using it.
    WeakRef<DogSelect> self(card);
    button->onClick.AddListener([self] {
        if (DogSelect* c = self.Get()) {
            c->OnClick();
        }
    });
    // Marks the card as an item for the flex container that lays out the list.
    root->AddComponent<QLFlexChild>();

    GameObject* portrait = root->CreateUIChild("Portrait");
    // Each block starts where the last one ends plus a gap: the portrait begins at -12 and is 200
    // high, so with 8 between them the blanket starts at -220. Changing one height means moving
    // everything below it and adjusting the card height constants.
    portrait->GetRect()->Place({0.5f, 1.0f}, {0.0f, -12.0f}, {w - 24.0f, 200.0f});
    auto* image = portrait->AddComponent<UIImage>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    auto* look2 = portrait->AddComponent<RunnerPortrait>();
    // The portrait component draws into the image on its own object; the sprite stays unset until
    // a hound is drawn.
    look2->portrait = image;
    card->portrait = look2;

    // The blanket with the box number beside the name.
    GameObject* blanket = root->CreateUIChild("Blanket");
    blanket->GetRect()->Place({0.0f, 1.0f}, {12.0f, -220.0f}, {56.0f, 56.0f});
    auto* cloth = blanket->AddComponent<UIImage>();
    cloth->sprite = ControlStyle::Rounded(root->GetEngine(), 10.0f);
    cloth->raycastTarget = false;
    card->blanket = cloth;
    Text* number = KennelWidgets::Label(*blanket, "Number", ArtStyle::kBodySize, {0.5f, 0.5f},
                                        {0.0f, 0.0f}, {56.0f, 56.0f});
    number->alignment = TextAlign::Center;
    card->blanketNumber = number;

    // The name begins at 80, which is the 12 margin, the 56 blanket and a gap of 12. Its width of
    // w - 92 = 208 ends it at 288, leaving 12 on the right of a 300 card.
    Text* name = KennelWidgets::Label(*root, "Name", ArtStyle::kSmallSize, {0.0f, 1.0f},
                                      {80.0f, -220.0f}, {w - 92.0f, 56.0f});
    name->color = ArtStyle::kText;
    name->wrap = true;
    name->minFontSize = 22.0f;
    card->runnerName = name;

    // Shared by the age, owner and weight lines, which differ only in name and height. It captures
    // by reference, so it must not outlive this call.
    auto line = [&](const char* lineName, float y) {
        Text* t = KennelWidgets::Label(*root, lineName, ArtStyle::kSmallSize - 2.0f, {0.5f, 1.0f},
                                       {0.0f, y}, {w - 24.0f, 34.0f});
        t->alignment = TextAlign::Center;
        t->color = ArtStyle::kTextSecondary;
        t->minFontSize = 22.0f;
        return t;
    };
    card->age = line("Age", -282.0f);

    card->fatigueSlider = KennelWidgets::Bar(*root, "Energy", {0.5f, 1.0f}, {0.0f, -330.0f},
                                             {w - 48.0f, 24.0f}, Color::FromRGB(0x71AEB1));
    card->happySlider = KennelWidgets::Bar(*root, "Happiness", {0.5f, 1.0f}, {0.0f, -368.0f},
                                           {w - 48.0f, 24.0f}, Color::FromRGB(0xFFC83D));
    // A list card ends here, with ownerName, weight, the stats panel and statRows left as
    // DogSelect starts them. Code that fills a card has to allow for that.
    if (!detailed) {
        return card;
    }
    card->ownerName = line("Owner", -404.0f);
    card->weight = line("Weight", -440.0f);

    // Strength and endurance: a name, the number and the bar with the worn bonus behind it.
    GameObject* stats = root->CreateUIChild("Stats");
    stats->GetRect()->Place({0.5f, 1.0f}, {0.0f, -482.0f}, {w - 24.0f, 84.0f});
    card->extendedStatsPanel = stats;
    const char* labels[2] = {"STR", "END"};
    for (int i = 0; i < 2; ++i) {
        // Rows are 40 high and 42 apart, so they start at 0 and -42 and fit the 84 high panel.
        const float y = -static_cast<float>(i) * 42.0f;
        GameObject* row = stats->CreateUIChild(i == 0 ? "Strength" : "Endurance");
        row->GetRect()->Place({0.0f, 1.0f}, {0.0f, y}, {w - 24.0f, 40.0f});
        Text* label =
            KennelWidgets::Label(*row, "Label", 22.0f, {0.0f, 0.5f}, {0.0f, 0.0f}, {60.0f, 36.0f});
        label->color = ArtStyle::kTextSecondary;
        label->SetText("<b>" + std::string(labels[i]) + "</b>");
        Text* value = KennelWidgets::Label(*row, "Number", 22.0f, {0.0f, 0.5f}, {60.0f, 0.0f},
                                           {48.0f, 36.0f});
        value->color = ArtStyle::kText;
        // Bar receives the address of this pointer so that it can hand back the bonus bar; base is
        // its normal result.
        UIImage* bonus = nullptr;
        // The bar starts at 112, after the 60 wide label and the 48 wide number with a gap of 4,
        // and takes the remaining 164 of the 276 wide row.
        UIImage* base =
            KennelWidgets::Bar(*row, "Bar", {0.0f, 0.5f}, {112.0f, 0.0f},
                               {w - 24.0f - 112.0f, 20.0f}, Color::FromRGB(0xE8A33D), &bonus);
        // The order matters to readers of statRows: strength is entry 0, endurance entry 1.
        card->statRows.push_back({row, value, base, bonus});
    }
    return card;
}

// Gives hours and minutes in the device's time zone and drops the date: 3660 reads "01:01" on a
// device set to UTC.
std::string LocalClock(int64_t secondsSince1970) {
    const std::time_t t = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    // localtime_r fills the caller's own struct instead of a shared static one, so another time
    // conversion cannot overwrite it.
    localtime_r(&t, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M", &local);
    return text;
}

// The race being entered: number, place, distance, grade and start.
GameObject* RaceCard(GameObject& parent, const RaceData& race) {
    GameObject* card = parent.CreateUIChild("RaceCard");
    card->GetRect()->Stretch();
    // The race list's colour of a race open for entry, on a plain shape: tinting the dark
    // button art left the text unreadable.
    NineSlicePanel* look = ControlStyle::AddRounded(*card, 18.0f, Color::FromRGB(0x72A648));
    look->raycastTarget = false;
    Text* text = KennelWidgets::Label(*card, "Text", ArtStyle::kBodySize, {0.5f, 0.5f},
                                      {0.0f, 0.0f}, {10.0f, 10.0f});
    // The 10 by 10 size given to Label is only a placeholder; the text is stretched over the card
    // and then inset by 16 at the sides and 4 above and below.
    text->GetRect()->Stretch();
    text->GetRect()->SetOffsets({16.0f, 4.0f}, {-16.0f, -4.0f});
    text->alignment = TextAlign::Center;
    text->wrap = true;
    text->minFontSize = ArtStyle::kSmallSize * 0.7f;
    text->color = Color::FromRGB(0x1E2A14);
    // raceName may be missing or empty, and the location then takes its place.
    const std::string place =
        race.raceName && !race.raceName->empty() ? *race.raceName : race.location;
    // Shows shortRaceID, while the entry request uses raceID. Race 12 over 480 starts with "Race
    // #12" in bold and has "480m" after the place.
    text->SetText("<b>Race #" + std::to_string(race.shortRaceID) + "</b>  " + place + "  " +
                  std::to_string(race.raceLength) + "m  " + race.GetGrade() + "  " +
                  LocalClock(race.raceTime));
    return card;
}

}  // namespace

DogSelect* RunnerSelectionView::BuildCard(GameObject& parent) {
    return Card(parent, false);
}

DogSelect* RunnerSelectionView::BuildConfirmCard(GameObject& parent) {
    DogSelect* card = Card(parent, true);
    card->Owner().SetName("ConfirmCard");
    // The card in the box only shows the choice. Left active, a tap would run OnClick again while
    // the question is still open.
    card->Owner().GetComponent<Button>()->SetInteractable(false);
    return card;
}

Canvas* RunnerSelectionView::Build(Engine& engine) {
    KennelArt::Ensure(engine);
    Canvas* canvas = engine.CreateCanvas("RunnerSelectionScreens", kSortOrder);
    canvas->scaler.matchWidthOrHeight = 1.0f;
    GameObject* root = canvas->Owner().CreateUIChild("RunnerSelection");
    // Added before the panel is built, so the close handler can hold a weak reference to it.
    auto* selection = root->AddComponent<RunnerSelection>();
    WeakRef<RunnerSelection> self(selection);
    GameObject* panel = PanelFrame::Build(
        *root, "SELECT HOUND",
        [self] {
            if (RunnerSelection* s = self.Get()) {
                s->Close(false);
            }
        },
        24.0f);
    // The paths must match the child names PanelFrame uses, and the title is used straight away,
    // so renaming it there breaks this line.
    selection->title = panel->Find("HeaderBand/Title")->GetComponent<Text>();
    selection->title.Get()->minFontSize = ArtStyle::kSmallSize;
    selection->closeButton = panel->Find("CloseButton");

    GameObject* info = panel->CreateUIChild("Info");
    info->GetRect()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    info->GetRect()->SetPivot({0.5f, 1.0f});
    // The strip runs from 12 to 108 below the header, and the scroll window starts at 120, which
    // leaves 12 between them.
    info->GetRect()->SetOffsets(
        {ArtStyle::kPadding, -PanelFrame::kHeaderHeight - 12.0f - kInfoHeight},
        {-ArtStyle::kPadding, -PanelFrame::kHeaderHeight - 12.0f});
    selection->infoContainer = info;

    // The cards side by side, scrolling sideways.
    GameObject* window = panel->CreateUIChild("Scroll");
    window->GetRect()->Stretch();
    window->GetRect()->SetOffsets(
        {ArtStyle::kPadding, ArtStyle::kPadding},
        {-ArtStyle::kPadding, -PanelFrame::kHeaderHeight - 24.0f - kInfoHeight});
    // A transparent image over the window, so that drags starting between the cards have something
    // to land on.
    auto* hit = window->AddComponent<UIImage>();
    hit->color = Color::Clear();
    window->AddComponent<RectMask>();
    GameObject* list = window->CreateUIChild("List");
    // The list is as high as the window and starts with no width. The left pivot makes it grow to
    // the right when the flex container sizes it to its cards.
    list->GetRect()->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    list->GetRect()->SetPivot({0.0f, 0.5f});
    list->GetRect()->SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    auto* flex = list->AddComponent<QLFlexContainer>();
    flex->spacing = 24.0f;
    // From the left edge: centred in a list that sizes itself, the first cards fell off it.
    flex->align = QLFlexContainer::Alignment::START;
    flex->resizeSelf = true;
    auto* scroll = window->AddComponent<ScrollView>();
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->viewport = window;
    scroll->content = list;
    selection->listContainer = list;

    selection->dogSelectPortEnergyHappyGradePrefab = [](GameObject& l) { return BuildCard(l); };
    // Preset so that the list can be opened without a race entry; GotRunners sets the same
    // template again.
    selection->listItem = selection->dogSelectPortEnergyHappyGradePrefab;
    selection->dogConfirmRacePrefab = [](GameObject& p) { return BuildConfirmCard(p); };
    selection->mainRaceInfoPrefab = [](GameObject& p, const RaceData& race) {
        return RaceCard(p, race);
    };
    // Only the root under the canvas is hidden. Show tests this object's active state, so the
    // first Init plays the opening motion.
    root->SetActive(false);
    return canvas;
}

}  // namespace mw

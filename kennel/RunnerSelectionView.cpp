#include "kennel/RunnerSelectionView.h"

#include <ctime>
#include <string>

#include "core/art/ArtStyle.h"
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

constexpr float kInfoHeight = 96.0f;

DogSelect* Card(GameObject& parent, float scale) {
    const float w = RunnerSelectionView::kCardWidth * scale;
    const float h = RunnerSelectionView::kCardHeight * scale;
    GameObject* root = parent.CreateUIChild("Card");
    root->GetRect()->SetSizeDelta({w, h});
    // The card's colour on a shape of its own: a button tints its target graphic.
    GameObject* back = root->CreateUIChild("Background");
    back->GetRect()->Stretch();
    auto* look = back->AddComponent<NineSlicePanel>();
    look->sprite = parent.GetEngine().Sprites().Get(UiArt::kButtonNeutral);
    look->color = Color::FromRGB(0xF4EBD9);
    look->raycastTarget = false;
    auto* card = root->AddComponent<DogSelect>();
    auto* hit = root->AddComponent<UIImage>();
    hit->color = Color::Clear();
    auto* button = root->AddComponent<Button>();
    WeakRef<DogSelect> self(card);
    button->onClick.AddListener([self] {
        if (DogSelect* c = self.Get()) {
            c->OnClick();
        }
    });
    root->AddComponent<QLFlexChild>();

    GameObject* portrait = root->CreateUIChild("Portrait");
    portrait->GetRect()->Place({0.5f, 1.0f}, {0.0f, -12.0f * scale}, {w - 24.0f, 200.0f * scale});
    auto* image = portrait->AddComponent<UIImage>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    auto* look2 = portrait->AddComponent<RunnerPortrait>();
    look2->portrait = image;
    card->portrait = look2;

    // The blanket with the box number beside the name.
    GameObject* blanket = root->CreateUIChild("Blanket");
    blanket->GetRect()->Place({0.0f, 1.0f}, {12.0f, -220.0f * scale},
                              {56.0f * scale, 56.0f * scale});
    auto* cloth = blanket->AddComponent<UIImage>();
    cloth->raycastTarget = false;
    card->blanket = cloth;
    Text* number = KennelWidgets::Label(*blanket, "Number", ArtStyle::kBodySize * scale,
                                        {0.5f, 0.5f}, {0.0f, 0.0f}, {56.0f * scale, 56.0f * scale});
    number->alignment = TextAlign::Center;
    card->blanketNumber = number;

    Text* name =
        KennelWidgets::Label(*root, "Name", ArtStyle::kSmallSize * scale, {0.0f, 1.0f},
                             {80.0f * scale, -220.0f * scale}, {w - 92.0f * scale, 56.0f * scale});
    name->color = Color::FromRGB(0x2A2118);
    name->wrap = true;
    name->minFontSize = ArtStyle::kSmallSize * scale * 0.6f;
    card->runnerName = name;

    Text* age = KennelWidgets::Label(*root, "Age", ArtStyle::kSmallSize * scale, {0.5f, 1.0f},
                                     {0.0f, -284.0f * scale}, {w - 24.0f, 36.0f * scale});
    age->alignment = TextAlign::Center;
    age->color = Color::FromRGB(0x5A4A38);
    card->age = age;

    card->fatigueSlider = KennelWidgets::Bar(*root, "Energy", {0.5f, 1.0f}, {0.0f, -336.0f * scale},
                                             {w - 48.0f, 24.0f * scale}, Color::FromRGB(0x71AEB1));
    card->happySlider =
        KennelWidgets::Bar(*root, "Happiness", {0.5f, 1.0f}, {0.0f, -376.0f * scale},
                           {w - 48.0f, 24.0f * scale}, Color::FromRGB(0xFFC83D));
    return card;
}

std::string LocalClock(int64_t secondsSince1970) {
    const std::time_t t = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    localtime_r(&t, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M", &local);
    return text;
}

// The race being entered: number, place, distance, grade and start.
GameObject* RaceCard(GameObject& parent, const RaceData& race) {
    GameObject* card = parent.CreateUIChild("RaceCard");
    card->GetRect()->Stretch();
    auto* look = card->AddComponent<NineSlicePanel>();
    look->sprite = parent.GetEngine().Sprites().Get(UiArt::kButtonNeutral);
    look->color = Color::FromRGB(0x72A648);
    look->raycastTarget = false;
    Text* text = KennelWidgets::Label(*card, "Text", ArtStyle::kBodySize, {0.5f, 0.5f},
                                      {0.0f, 0.0f}, {10.0f, 10.0f});
    text->GetRect()->Stretch();
    text->GetRect()->SetOffsets({16.0f, 4.0f}, {-16.0f, -4.0f});
    text->alignment = TextAlign::Center;
    text->wrap = true;
    text->minFontSize = ArtStyle::kSmallSize * 0.7f;
    text->color = Color::FromRGB(0x1E2A14);
    const std::string place =
        race.raceName && !race.raceName->empty() ? *race.raceName : race.location;
    text->SetText("<b>Race #" + std::to_string(race.shortRaceID) + "</b>  " + place + "  " +
                  std::to_string(race.raceLength) + "m  " + race.GetGrade() + "  " +
                  LocalClock(race.raceTime));
    return card;
}

}  // namespace

DogSelect* RunnerSelectionView::BuildCard(GameObject& parent) {
    return Card(parent, 1.0f);
}

DogSelect* RunnerSelectionView::BuildConfirmCard(GameObject& parent) {
    DogSelect* card = Card(parent, 0.75f);
    card->Owner().SetName("ConfirmCard");
    card->Owner().GetComponent<Button>()->SetInteractable(false);
    return card;
}

Canvas* RunnerSelectionView::Build(Engine& engine) {
    KennelArt::Ensure(engine);
    Canvas* canvas = engine.CreateCanvas("RunnerSelectionScreens", kSortOrder);
    canvas->scaler.matchWidthOrHeight = 1.0f;
    GameObject* root = canvas->Owner().CreateUIChild("RunnerSelection");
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
    selection->title = panel->Find("HeaderBand/Title")->GetComponent<Text>();
    selection->title.Get()->minFontSize = ArtStyle::kSmallSize;
    selection->closeButton = panel->Find("CloseButton");

    GameObject* info = panel->CreateUIChild("Info");
    info->GetRect()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    info->GetRect()->SetPivot({0.5f, 1.0f});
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
    auto* hit = window->AddComponent<UIImage>();
    hit->color = Color::Clear();
    window->AddComponent<RectMask>();
    GameObject* list = window->CreateUIChild("List");
    list->GetRect()->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    list->GetRect()->SetPivot({0.0f, 0.5f});
    list->GetRect()->SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    auto* flex = list->AddComponent<QLFlexContainer>();
    flex->spacing = 24.0f;
    flex->resizeSelf = true;
    auto* scroll = window->AddComponent<ScrollView>();
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->viewport = window;
    scroll->content = list;
    selection->listContainer = list;

    selection->dogSelectPortEnergyHappyGradePrefab = [](GameObject& l) { return BuildCard(l); };
    selection->listItem = selection->dogSelectPortEnergyHappyGradePrefab;
    selection->dogConfirmRacePrefab = [](GameObject& p) { return BuildConfirmCard(p); };
    selection->mainRaceInfoPrefab = [](GameObject& p, const RaceData& race) {
        return RaceCard(p, race);
    };
    root->SetActive(false);
    return canvas;
}

}  // namespace mw

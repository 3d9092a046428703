#include <array>
#include <string>

#include "core/art/ArtStyle.h"
#include "core/art/PanelFrame.h"
#include "engine/controls/Button.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/CanvasGroup.h"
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
#include "ui/CountdownText.h"
#include "ui/ScaleToFitNew.h"

namespace mw {

namespace {

constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr float kSlotSize = 140.0f;

// The panel's content, drawn at `size` and scaled down to fit narrow windows.
GameObject* Content(GameObject& panel, Vec2 size) {
    GameObject* body = panel.CreateUIChild("Body");
    body->GetRect()->Stretch();
    body->GetRect()->SetOffsets({ArtStyle::kPadding, ArtStyle::kPadding},
                                {-ArtStyle::kPadding, -PanelFrame::kHeaderHeight - 12.0f});
    GameObject* content = body->CreateUIChild("Content");
    content->GetRect()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, size);
    content->AddComponent<ScaleToFitNew>();
    return content;
}

RunnerPortrait* PortraitBox(GameObject& parent, Vec2 position, Vec2 size) {
    Engine& engine = parent.GetEngine();
    GameObject* box = parent.CreateUIChild("PortraitBox");
    box->GetRect()->Place(kTopLeft, position, size);
    auto* grass = box->AddComponent<UIImage>();
    grass->sprite = engine.Sprites().Get(KennelArt::kYard);
    GameObject* picture = box->CreateUIChild("Portrait");
    picture->GetRect()->Place({0.5f, 0.0f}, {0.0f, 10.0f}, {size.x - 40.0f, size.y - 30.0f});
    auto* image = picture->AddComponent<UIImage>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    auto* portrait = picture->AddComponent<RunnerPortrait>();
    portrait->portrait = image;
    GameObject* sign = box->CreateUIChild("Gender");
    sign->GetRect()->Place({1.0f, 1.0f}, {-10.0f, -10.0f}, {56.0f, 56.0f});
    auto* signImage = sign->AddComponent<UIImage>();
    signImage->raycastTarget = false;
    portrait->genderSymbol = signImage;
    return portrait;
}

Text* Line(GameObject& parent, const std::string& name, float size, Vec2 position, Vec2 box) {
    Text* t = KennelWidgets::Label(parent, name, size, kTopLeft, position, box);
    t->wrap = false;
    return t;
}

Text* Block(GameObject& parent, const std::string& name, Vec2 position, Vec2 box) {
    Text* t = KennelWidgets::Label(parent, name, ArtStyle::kSmallSize, kTopLeft, position, box);
    t->verticalAlignment = TextVAlign::Top;
    return t;
}

GameObject* SlotRow(GameObject& parent, Vec2 position) {
    GameObject* slots = parent.CreateUIChild("Slots");
    slots->GetRect()->Place(kTopLeft, position, {kSlotSize * 3 + 40.0f, kSlotSize});
    return slots;
}

// Lays the three slot icons out side by side as they are made.
ItemIcon* SlotIn(GameObject& container) {
    ItemIcon* icon = KennelScreens::BuildSlot(container);
    int shown = 0;
    for (size_t i = 0; i < container.ChildCount(); ++i) {
        shown += container.Child(i)->DestroyPending() ? 0 : 1;
    }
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
    GameObject* c = Content(*panel, {1760.0f, 820.0f});

    detail->portrait = PortraitBox(*c, {0.0f, 0.0f}, {540.0f, 360.0f});
    detail->runnerName = Line(*c, "Name", ArtStyle::kHeadingSize, {0.0f, -370.0f}, {540.0f, 60.0f});
    detail->age = Line(*c, "Age", ArtStyle::kBodySize, {0.0f, -432.0f}, {260.0f, 44.0f});
    detail->weight = Line(*c, "Weight", ArtStyle::kBodySize, {280.0f, -432.0f}, {260.0f, 44.0f});
    detail->breeder = Line(*c, "Breeder", ArtStyle::kSmallSize, {0.0f, -478.0f}, {540.0f, 40.0f});
    detail->breeder.Get()->color = ArtStyle::kTextSecondary;
    const char* barNames[3] = {"Health", "Happiness", "Energy"};
    for (int i = 0; i < 3; ++i) {
        const float y = -530.0f - static_cast<float>(i) * 56.0f;
        Line(*c, std::string(barNames[i]) + "Label", ArtStyle::kSmallSize, {0.0f, y},
             {180.0f, 40.0f})
            ->SetText(barNames[i]);
    }
    detail->healthSlider = KennelWidgets::Bar(*c, "Health", kTopLeft, {190.0f, -536.0f},
                                              {350.0f, 28.0f}, Color::FromRGB(0xF64140));
    UIImage* bonus = nullptr;
    detail->happySlider = KennelWidgets::Bar(*c, "Happiness", kTopLeft, {190.0f, -592.0f},
                                             {350.0f, 28.0f}, Color::FromRGB(0xFFC83D), &bonus);
    detail->happySliderBonus = bonus;
    detail->fatigueSlider = KennelWidgets::Bar(*c, "Energy", kTopLeft, {190.0f, -648.0f},
                                               {350.0f, 28.0f}, Color::FromRGB(0x71AEB1));

    // Six stat rows; a tap on one explains it.
    GameObject* stats = c->CreateUIChild("Stats");
    stats->GetRect()->Place(kTopLeft, {600.0f, 0.0f}, {580.0f, 420.0f});
    const char* statNames[6] = {"Strength", "Endurance", "Focus",
                                "Reflexes", "Recovery",  "Trainability"};
    for (int i = 0; i < 6; ++i) {
        GameObject* row = stats->CreateUIChild(statNames[i]);
        row->GetRect()->Place(kTopLeft, {0.0f, -static_cast<float>(i) * 68.0f}, {580.0f, 60.0f});
        auto* hit = row->AddComponent<UIImage>();
        hit->color = Color::Clear();
        auto* button = row->AddComponent<Button>();
        const int index = i + 1;
        button->onClick.AddListener([index] { RunnerDetail::ShowStatInfo(index); });
        Line(*row, "Label", ArtStyle::kSmallSize, {0.0f, -10.0f}, {190.0f, 40.0f})
            ->SetText(statNames[i]);
        UIImage* statBonus = nullptr;
        UIImage* base = KennelWidgets::Bar(*row, "Bar", kTopLeft, {196.0f, -16.0f}, {270.0f, 28.0f},
                                           Color::FromRGB(0x5BB6F0), &statBonus);
        Text* number =
            Line(*row, "Number", ArtStyle::kSmallSize, {476.0f, -10.0f}, {104.0f, 40.0f});
        number->alignment = TextAlign::Right;
        detail->statRows[static_cast<size_t>(i)] = {base, statBonus, number};
    }
    detail->extendedStatsPanel = stats;
    Text* noStats = KennelWidgets::Label(*c, "NoStats", ArtStyle::kBodySize, kTopLeft,
                                         {600.0f, 0.0f}, {580.0f, 420.0f});
    noStats->alignment = TextAlign::Center;
    noStats->color = ArtStyle::kTextSecondary;
    noStats->SetText("STATS HIDDEN");
    detail->noExtendedStatsPanel = &noStats->Owner();

    detail->raceStats = Block(*c, "Record", {600.0f, -440.0f}, {280.0f, 170.0f});
    detail->prizeMoney =
        Line(*c, "Prize", ArtStyle::kSmallSize, {600.0f, -620.0f}, {580.0f, 40.0f});
    detail->lastFive =
        Line(*c, "LastFive", ArtStyle::kSmallSize, {600.0f, -666.0f}, {580.0f, 40.0f});

    detail->equipedItemsContainer = SlotRow(*c, {1240.0f, 0.0f});
    detail->equipmentPrefab = [](GameObject& container) { return SlotIn(container); };

    Text* timer =
        Line(*c, "TrainingTimer", ArtStyle::kSmallSize, {1240.0f, -160.0f}, {520.0f, 40.0f});
    timer->color = ArtStyle::kAccent;
    auto* countdown = timer->Owner().AddComponent<CountdownText>();
    countdown->textToUpdate = timer;
    countdown->prefix = "TRAIN AGAIN IN ";
    countdown->disableTextOnEmpty = true;
    detail->trainingTimer = countdown;

    struct Action {
        const char* name;
        const char* label;
        bool positive;
        void (RunnerDetail::*run)();
    };
    const std::array<Action, 7> actions = {
        {{"Race", "RACE", true, &RunnerDetail::Race},
         {"Train", "TRAIN", true, &RunnerDetail::TrainPrompt},
         {"Stud", "STUD / BREED", true, &RunnerDetail::Stud},
         {"Rename", "RENAME", false, &RunnerDetail::Rename},
         {"DNA", "DNA", false, &RunnerDetail::ShowDNA},
         {"Shop", "SHOP", false, &RunnerDetail::GoToShop},
         {"SetFree", "SET FREE", false, &RunnerDetail::SetFreeDog}}};
    for (size_t i = 0; i < actions.size(); ++i) {
        const float x = 1240.0f + static_cast<float>(i % 2) * 270.0f;
        const float y = -220.0f - static_cast<float>(i / 2) * 104.0f;
        GameObject* b =
            KennelWidgets::Button(*c, actions[i].name, actions[i].label, actions[i].positive,
                                  kTopLeft, {x, y}, {250.0f, 88.0f}, call(actions[i].run));
        if (std::string_view(actions[i].name) == "DNA") {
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
    GameObject* c = Content(*panel, {1500.0f, 720.0f});

    detail->portrait = PortraitBox(*c, {0.0f, 0.0f}, {480.0f, 330.0f});
    // A treat dropped anywhere on the picture goes to the hound.
    c->Find("PortraitBox")->AddComponent<RunnerDetailDropTarget>();
    detail->runnerName = Line(*c, "Name", ArtStyle::kHeadingSize, {0.0f, -340.0f}, {480.0f, 60.0f});
    detail->age = Line(*c, "Age", ArtStyle::kBodySize, {0.0f, -402.0f}, {230.0f, 44.0f});
    detail->weight = Line(*c, "Weight", ArtStyle::kBodySize, {250.0f, -402.0f}, {230.0f, 44.0f});
    detail->status = Line(*c, "Status", ArtStyle::kSmallSize, {0.0f, -450.0f}, {480.0f, 40.0f});
    detail->status.Get()->color = ArtStyle::kAccent;

    GameObject* ownerButton = c->CreateUIChild("Owner");
    ownerButton->GetRect()->Place(kTopLeft, {0.0f, -500.0f}, {480.0f, 48.0f});
    auto* ownerHit = ownerButton->AddComponent<UIImage>();
    ownerHit->color = Color::Clear();
    ownerButton->AddComponent<Button>()->onClick.AddListener([self] {
        if (RunnerDetailShort* d = self.Get()) {
            d->ClickUser();
        }
    });
    detail->owner = Line(*ownerButton, "Text", ArtStyle::kBodySize, {0.0f, 0.0f}, {480.0f, 48.0f});
    detail->owner.Get()->color = Color::FromRGB(0xFF3232);

    detail->raceStats = Block(*c, "Record", {540.0f, 0.0f}, {300.0f, 170.0f});
    detail->prizeMoney =
        Line(*c, "Prize", ArtStyle::kSmallSize, {540.0f, -180.0f}, {440.0f, 40.0f});
    detail->lastFive =
        Line(*c, "LastFive", ArtStyle::kSmallSize, {540.0f, -226.0f}, {440.0f, 40.0f});
    detail->equipedItemsContainer = SlotRow(*c, {540.0f, -290.0f});
    detail->equipmentPrefab = [](GameObject& container) { return SlotIn(container); };

    detail->raceStatsExt = Block(*c, "Form", {1040.0f, 0.0f}, {360.0f, 220.0f});
    KennelWidgets::Button(*c, "StatsHelp", "?", false, kTopLeft, {1410.0f, 0.0f}, {88.0f, 88.0f},
                          [] { RunnerDetailShort::ClickStatsHelp(); });

    GameObject* inventory = c->CreateUIChild("FriendInventory");
    inventory->GetRect()->Place(kTopLeft, {1040.0f, -260.0f}, {460.0f, 260.0f});
    ItemIcon* bites = ItemIcon::Build(*inventory, "BuddyBites", 150.0f);
    bites->Owner().GetRect()->Place({0.5f, 1.0f}, {0.0f, 0.0f}, {150.0f, 150.0f});
    detail->buddyBitesIcon = bites;
    detail->treatTipText = KennelWidgets::Label(*inventory, "Tip", ArtStyle::kSmallSize,
                                                {0.5f, 0.0f}, {0.0f, 40.0f}, {460.0f, 50.0f});
    detail->treatTipText.Get()->alignment = TextAlign::Center;
    detail->myFriendInventory = inventory;
    inventory->SetActive(false);

    GameObject* hearts = c->Find("PortraitBox")->CreateUIChild("Hearts");
    hearts->GetRect()->Place({0.5f, 1.0f}, {0.0f, -20.0f}, {120.0f, 120.0f});
    auto* heart = hearts->AddComponent<UIImage>();
    heart->sprite = engine.Sprites().Get(KennelArt::kHeart);
    heart->raycastTarget = false;
    hearts->SetActive(false);
    detail->heartShower = hearts;

    GameObject* doggo = c->CreateUIChild("GoodDoggo");
    doggo->GetRect()->Place(kTopLeft, {1040.0f, -540.0f}, {460.0f, 60.0f});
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

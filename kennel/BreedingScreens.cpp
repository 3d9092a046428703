/*
 * Builds the stud browser and the family view as hidden object trees under one canvas, and hands
 * each panel component the references it works with. Build returns the existing canvas when it
 * finds one; otherwise it prepares the art first, because cards, yards and hearts look up their
 * sprites while they are being made. CardLine and Portrait measure downwards from the parent's top
 * edge and turn that distance into a negative offset. Only layout and wiring happen here; which
 * hounds appear is up to BreedingPanel and RunnerDNA.
 */
#include "kennel/BreedingScreens.h"

#include <string>

#include "core/art/ArtStyle.h"
#include "core/art/PanelFrame.h"
#include "engine/controls/ControlFactory.h"
#include "engine/controls/Dropdown.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "kennel/BreedingPanel.h"
#include "kennel/DogSelect.h"
#include "kennel/HeartBurst.h"
#include "kennel/KennelArt.h"
#include "kennel/KennelWidgets.h"
#include "kennel/RunnerDNA.h"
#include "kennel/RunnerPortrait.h"
#include "ui/SoundEffectPlayer.h"
#include "ui/SwipeHandler.h"

namespace mw {

namespace {

constexpr Color kCardColour = Color::FromRGB(0xF4EBD9);
constexpr Color kInk = Color::FromRGB(0x2A2118);
constexpr Color kInkSoft = Color::FromRGB(0x5A4A38);
constexpr float kHeaderGap = 16.0f;
constexpr float kSmallestType = 22.0f;

// A text on a light card: dark, one line unless it wraps, shrinking before it is cut.
Text* CardLine(GameObject& card, const std::string& name, float size, float top, float height,
               float width) {
    // A top of 302 becomes an offset of -302 from the parent's top centre, so callers can stack
    // lines by adding up heights.
    Text* t = KennelWidgets::Label(card, name, size, {0.5f, 1.0f}, {0.0f, -top}, {width, height});
    t->color = kInk;
    t->alignment = TextAlign::Center;
    // The floor follows the size asked for: a text of size 40 may shrink to 26.
    t->minFontSize = size * 0.65f;
    return t;
}

// Sets the size and look but no position, so the caller has to place the card itself.
GameObject* LightCard(GameObject& parent, const std::string& name, Vec2 size) {
    GameObject* card = parent.CreateUIChild(name);
    card->GetRect()->SetSizeDelta(size);
    auto* look = card->AddComponent<NineSlicePanel>();
    look->sprite = parent.GetEngine().Sprites().Get(KennelArt::kCard);
    look->color = kCardColour;
    return card;
}

// The hound's picture on a patch of grass, `top` below the top of its parent.
RunnerPortrait* Portrait(GameObject& parent, Vec2 size, float top) {
    GameObject* yard = parent.CreateUIChild("Yard");
    yard->GetRect()->Place({0.5f, 1.0f}, {0.0f, -top}, size);
    auto* grass = yard->AddComponent<UIImage>();
    grass->sprite = parent.GetEngine().Sprites().Get(KennelArt::kYard);
    // Neither the grass nor the picture takes touches, so a swipe that starts on the hound still
    // reaches the card behind it.
    grass->raycastTarget = false;
    GameObject* picture = yard->CreateUIChild("Portrait");
    picture->GetRect()->Stretch();
    // The picture is inset from the grass: a yard of 468 by 280 leaves 444 by 268, in which the
    // hound keeps its proportions.
    picture->GetRect()->SetOffsets({12.0f, 6.0f}, {-12.0f, -6.0f});
    auto* image = picture->AddComponent<UIImage>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    auto* portrait = picture->AddComponent<RunnerPortrait>();
    portrait->portrait = image;
    return portrait;
}

}  // namespace

Canvas* BreedingScreens::Build(Engine& engine) {
    if (GameObject* existing = engine.Find("BreedingScreens")) {
        return existing->GetComponent<Canvas>();
    }
    KennelArt::Ensure(engine);
    Canvas* canvas = engine.CreateCanvas("BreedingScreens", kSortOrder);
    canvas->scaler.matchWidthOrHeight = 1.0f;
    BuildBreedingPanel(canvas->Owner());
    BuildRunnerDNA(canvas->Owner());
    return canvas;
}

void BreedingScreens::BuildBreedingPanel(GameObject& parent) {
    GameObject* root = parent.CreateUIChild("BreedingPanel");
    auto* breeding = root->AddComponent<BreedingPanel>();
    // The button's callback outlives this function and may outlive the panel, so it holds a weak
    // reference and does nothing once the panel is gone.
    WeakRef<BreedingPanel> self(breeding);
    GameObject* frame = PanelFrame::Build(
        *root, "STUDS",
        [self] {
            if (BreedingPanel* b = self.Get()) {
                b->Close();
            }
        },
        24.0f);

    // The captions stand in the order of BreedingPanel::PriceBand's entries 0, 1 and 2. Reordering
    // them or changing a limit needs the same change there.
    Dropdown* filter = ControlFactory::CreateDropdown(
        *frame, "PriceFilter",
        {"Fees under 50,000", "Fees 50,000 to 500,000", "Fees 500,000 to 5,000,000"},
        {kCardWidth, ArtStyle::kButtonHeight});
    filter->GetRect()->Place({0.5f, 1.0f}, {0.0f, -PanelFrame::kHeaderHeight - kHeaderGap},
                             {kCardWidth, ArtStyle::kButtonHeight});
    if (Text* caption = filter->captionText.Get()) {
        // A long caption may shrink to 80% of the small size; only what still does not fit is cut
        // off.
        caption->minFontSize = ArtStyle::kSmallSize * 0.8f;
        caption->overflow = TextOverflow::Truncate;
    }
    breeding->priceFilter = filter;

    // The card hangs from its resting place under the drop-down; it swipes sideways.
    const float cardTop = PanelFrame::kHeaderHeight + kHeaderGap + ArtStyle::kButtonHeight + 16.0f;
    GameObject* card = LightCard(*frame, "Card", {kCardWidth, kCardHeight});
    card->GetRect()->Place({0.5f, 1.0f}, {0.0f, -cardTop}, {kCardWidth, kCardHeight});
    auto* swipe = card->AddComponent<SwipeHandler>();
    swipe->pickUpSound = std::string(SoundEffectPlayer::kPickUp);
    // Swiping starts switched off, so the card cannot be dragged before the panel has enabled it.
    swipe->enabled = false;
    breeding->swipe = swipe;
    breeding->panel = card;
    breeding->portrait = Portrait(*card, {kCardWidth - 32.0f, 280.0f}, 16.0f);

    // A margin of 16 on either side leaves 500 - 32 = 468. The tops and heights below form one
    // stack: the picture ends at 296, line1 runs from 302 to 350, line2 to 420, and line6 from 544
    // to 620 of the card's 640. Making one line taller means moving those under it.
    const float w = kCardWidth - 32.0f;
    breeding->line1 = CardLine(*card, "Line1", ArtStyle::kBodySize, 302.0f, 48.0f, w);
    // The reference was set on the line before, so Get() is used without a null check, here and
    // for the other lines.
    breeding->line1.Get()->wrap = false;
    breeding->line2 = CardLine(*card, "Line2", ArtStyle::kSmallSize, 350.0f, 70.0f, w);
    breeding->line2.Get()->color = kInkSoft;
    breeding->line3 = CardLine(*card, "Line3", ArtStyle::kSmallSize, 422.0f, 36.0f, w);
    breeding->line3.Get()->wrap = false;
    breeding->line4 = CardLine(*card, "Line4", ArtStyle::kBodySize, 460.0f, 44.0f, w);
    breeding->line4.Get()->wrap = false;
    breeding->line4.Get()->color = Color::FromRGB(0x8A5A00);
    breeding->line5 = CardLine(*card, "Line5", ArtStyle::kSmallSize, 504.0f, 36.0f, w);
    breeding->line5.Get()->wrap = false;
    breeding->line5.Get()->color = kInkSoft;
    breeding->line6 = CardLine(*card, "Line6", ArtStyle::kSmallSize, 544.0f, 76.0f, w);
    breeding->line6.Get()->wrap = true;
    // The type never gets smaller than the game's smallest on the stud's card.
    for (const WeakRef<Text>* line : {&breeding->line1, &breeding->line2, &breeding->line3,
                                      &breeding->line4, &breeding->line5, &breeding->line6}) {
        // Replaces the proportional floor that CardLine set, so this has to run after all six
        // lines exist.
        line->Get()->minFontSize = kSmallestType;
    }

    // The hint belongs to the frame and not to the card, so it stays in place while the card is
    // swiped away. It starts 8 units below the card's resting place.
    Text* hint = KennelWidgets::Label(*frame, "Hint", ArtStyle::kSmallSize, {0.5f, 1.0f},
                                      {0.0f, -cardTop - kCardHeight - 8.0f}, {kCardWidth, 36.0f});
    hint->alignment = TextAlign::Center;
    hint->wrap = false;
    hint->minFontSize = ArtStyle::kSmallSize * 0.7f;
    hint->color = ArtStyle::kTextSecondary;
    hint->SetText("Swipe left to pass, right to breed");
    // Card and panel are hidden separately: showing the panel brings up the frame, filter and
    // hint, but the card stays away until it is switched on itself.
    card->SetActive(false);
    root->SetActive(false);
}

// Stacks one card from the top down at fixed places: caption 8 to 40, portrait 42 to 182, name 186
// to 226, age to 256, owner to 286 and prize money 288 to 320, inside a height of 330. The card is
// returned hidden and without a position.
DogSelect* BreedingScreens::BuildFamilyCard(GameObject& parent, const char* name,
                                            const char* caption) {
    const float w = kFamilyCardWidth;
    GameObject* root = LightCard(parent, name, {w, kFamilyCardHeight});
    auto* card = root->AddComponent<DogSelect>();
    Text* title = CardLine(*root, "Caption", ArtStyle::kSmallSize, 8.0f, 32.0f, w - 24.0f);
    title->color = Color::FromRGB(0xB0305A);
    title->wrap = false;
    title->SetText(std::string("<b>") + caption + "</b>");
    card->portrait = Portrait(*root, {w - 24.0f, 140.0f}, 42.0f);
    card->runnerName = CardLine(*root, "Name", ArtStyle::kSmallSize, 186.0f, 40.0f, w - 20.0f);
    card->runnerName.Get()->wrap = false;
    card->age = CardLine(*root, "Age", ArtStyle::kSmallSize * 0.9f, 226.0f, 30.0f, w - 20.0f);
    card->age.Get()->color = kInkSoft;
    card->ownerName =
        CardLine(*root, "Owner", ArtStyle::kSmallSize * 0.9f, 256.0f, 30.0f, w - 20.0f);
    card->ownerName.Get()->wrap = false;
    card->ownerName.Get()->color = kInkSoft;
    card->statsPrizeMoney =
        CardLine(*root, "Prize", ArtStyle::kSmallSize * 0.9f, 288.0f, 32.0f, w - 20.0f);
    card->statsPrizeMoney.Get()->wrap = false;
    card->showGender = true;
    // The sign hangs on the picture itself, 4 units in from its top right corner. It gets no
    // sprite here; the portrait receives the image as its genderSymbol.
    GameObject* sign = card->portrait.Get()->Owner().CreateUIChild("Gender");
    sign->GetRect()->Place({1.0f, 1.0f}, {-4.0f, -4.0f}, {40.0f, 40.0f});
    auto* signImage = sign->AddComponent<UIImage>();
    signImage->raycastTarget = false;
    card->portrait.Get()->genderSymbol = signImage;
    root->SetActive(false);
    return card;
}

void BreedingScreens::BuildRunnerDNA(GameObject& parent) {
    Engine& engine = parent.GetEngine();
    GameObject* root = parent.CreateUIChild("RunnerDNA");
    auto* dna = root->AddComponent<RunnerDNA>();
    WeakRef<RunnerDNA> self(dna);
    GameObject* frame = PanelFrame::Build(
        *root, "FAMILY",
        [self] {
            if (RunnerDNA* d = self.Get()) {
                d->Close(false);
            }
        },
        24.0f);
    KennelWidgets::Button(*frame, "Shop", "SHOP", true, {0.0f, 1.0f}, {8.0f, -4.0f},
                          {140.0f, 88.0f}, [self] {
                              if (RunnerDNA* d = self.Get()) {
                                  d->GoToShop();
                              }
                          });

    // The parents side by side, the hearts between them, the puppy below.
    GameObject* family = frame->CreateUIChild("Family");
    family->GetRect()->Stretch();
    // The area ends 12 units under the header, and that edge is the zero from which the cards and
    // hearts below are measured.
    family->GetRect()->SetOffsets({ArtStyle::kPadding, ArtStyle::kPadding},
                                  {-ArtStyle::kPadding, -PanelFrame::kHeaderHeight - 12.0f});
    const float gap = 20.0f;
    // Anchored to the top, scaling about their centres.
    auto place = [&](const char* name, const char* caption, Vec2 centre) {
        DogSelect* card = BuildFamilyCard(*family, name, caption);
        RectTransform* rect = card->Owner().GetRect();
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition(centre);
        return card;
    };
    // Half a card plus half the gap: (230 + 20) / 2 = 125. The dam then spans -240 to -10 and the
    // sire 10 to 240 about the middle.
    const float side = (kFamilyCardWidth + gap) / 2.0f;
    // Positions are card centres, so -165 puts a parent's top on the area's edge and its bottom at
    // -330. The puppy's centre at -555 puts its top at -390, which leaves 60 units for the hearts.
    DogSelect* damCard = place("Dam", "MOTHER", {-side, -kFamilyCardHeight / 2.0f});
    DogSelect* sireCard = place("Sire", "FATHER", {side, -kFamilyCardHeight / 2.0f});
    DogSelect* childCard = place("Child", "PUPPY", {0.0f, -kFamilyCardHeight * 1.5f - 60.0f});
    dna->dam = damCard;
    dna->sire = sireCard;
    dna->child = childCard;

    GameObject* hearts = family->CreateUIChild("Hearts");
    // -330 - 30 = -360, halfway down the space between the parents and the puppy.
    hearts->GetRect()->Place({0.5f, 1.0f}, {0.0f, -kFamilyCardHeight - 30.0f}, {10.0f, 10.0f});
    auto* burst = hearts->AddComponent<HeartBurst>();
    for (int i = 0; i < 12; ++i) {
        GameObject* h = hearts->CreateUIChild("Heart" + std::to_string(i));
        h->GetRect()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f});
        // All the hearts start stacked on one point. With the pivot in the middle, scaling or
        // turning a heart leaves its centre where it is.
        h->GetRect()->SetPivot({0.5f, 0.5f});
        auto* image = h->AddComponent<UIImage>();
        image->sprite = engine.Sprites().Get(KennelArt::kHeart);
        image->raycastTarget = false;
        burst->hearts.push_back(image);
    }
    hearts->SetActive(false);
    dna->heartExplosion = hearts;
    root->SetActive(false);
}

}  // namespace mw

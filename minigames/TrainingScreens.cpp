/*
 * Builds the training game's object tree and wires it up. Build makes the canvas, or returns the
 * one already there, and BuildTrainingMiniGame adds the tap catcher, texts, ring, bar and two
 * prompts. The same objects go to TrainingMiniGame, which runs them, and to TrainingLayout, which
 * places and sizes the main parts whenever the window changes. The tree is left hidden until the
 * game's Init activates it.
 */
#include "minigames/TrainingScreens.h"

#include <string>

#include "core/art/ArtStyle.h"
#include "core/art/MessageBoxView.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "minigames/RingArc.h"
#include "minigames/TrainingArt.h"
#include "minigames/TrainingLayout.h"
#include "minigames/TrainingMiniGame.h"
#include "minigames/TrainingSparkle.h"
#include "minigames/TrainingTap.h"

namespace mw {

namespace {

constexpr Color kRingColour = Color::FromRGB(0x3A4E66);
// Light enough that the hound, which the camera keeps in the middle, shows inside the ring.
constexpr Color kBackdrop = Color::FromRGB(0x1E2A3A, 0.35f);
constexpr Color kMarkerColour = Color::FromRGB(0xFFB000);
constexpr Color kMarkerEdge = Color::FromRGB(0x1E2A3A);
constexpr Color kBarFill = Color::FromRGB(0x3FB950);

// A band that stretches over its parent, so it follows the parent's size. radius and thickness are
// shares of half the smaller side: 0.905 and 0.12 give a band from 0.845 to 0.965.
RingArc* Arc(GameObject& parent, const std::string& name, float radius, float thickness,
             const Color& colour) {
    GameObject* o = parent.CreateUIChild(name);
    o->GetRect()->Stretch();
    auto* arc = o->AddComponent<RingArc>();
    arc->radius = radius;
    arc->thickness = thickness;
    arc->color = colour;
    return arc;
}

Text* Label(GameObject& parent, const std::string& name, float size) {
    Text* t = MessageBoxView::MakeText(parent, name, size);
    t->alignment = TextAlign::Center;
    t->verticalAlignment = TextVAlign::Middle;
    t->overflow = TextOverflow::Truncate;
    t->minFontSize = 22.0f;
    return t;
}

// A panel in the middle of the game with its title, a text and the button back.
GameObject* Prompt(GameObject& root, TrainingMiniGame& game, const std::string& name,
                   const std::string& title, Text** line) {
    GameObject* prompt = root.CreateUIChild(name);
    // The game holds its prompts by this group and fades them through its alpha.
    prompt->AddComponent<CanvasGroup>();
    MessageBoxView::AddPanelBackground(*prompt);
    Text* heading = Label(*prompt, "Title", ArtStyle::kHeadingSize);
    heading->GetRect()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    heading->GetRect()->SetPivot({0.5f, 1.0f});
    heading->GetRect()->SetOffsets({ArtStyle::kPadding, -100.0f}, {-ArtStyle::kPadding, -24.0f});
    heading->wrap = false;
    heading->SetText("<b>" + title + "</b>");
    *line = Label(*prompt, "Line", ArtStyle::kBodySize);
    (*line)->GetRect()->Stretch();
    (*line)->GetRect()->SetOffsets({ArtStyle::kPadding, 136.0f}, {-ArtStyle::kPadding, -270.0f});
    // A weak reference, so a press after the game is gone does nothing.
    WeakRef<TrainingMiniGame> self(&game);
    GameObject* back = MessageBoxView::MakeButton(*prompt, "Back", true, [self] {
        if (TrainingMiniGame* g = self.Get()) {
            g->RestartTraining();
        }
    });
    back->GetRect()->Place({0.5f, 0.0f}, {0.0f, 28.0f}, {360.0f, ArtStyle::kButtonHeight});
    if (GameObject* l = back->Find("Label")) {
        l->GetComponent<Text>()->SetText("<b>CONTINUE</b>");
    }
    prompt->SetActive(false);
    return prompt;
}

}  // namespace

Canvas* TrainingScreens::Build(Engine& engine) {
    if (GameObject* existing = engine.Find("TrainingScreens")) {
        return existing->GetComponent<Canvas>();
    }
    // Has to come before the tree, which takes its sprites from the registry by name.
    TrainingArt::Ensure(engine);
    Canvas* canvas = engine.CreateCanvas("TrainingScreens", kSortOrder);
    canvas->scaler.matchWidthOrHeight = 1.0f;
    BuildTrainingMiniGame(canvas->Owner());
    return canvas;
}

TrainingMiniGame* TrainingScreens::BuildTrainingMiniGame(GameObject& parent) {
    Engine& engine = parent.GetEngine();
    GameObject* root = parent.CreateUIChild("TrainingMiniGame");
    root->GetRect()->Stretch();
    auto* game = root->AddComponent<TrainingMiniGame>();

    // Every tap anywhere on the screen is the game's, the race screen's buttons included.
    GameObject* tap = root->CreateUIChild("Tap");
    tap->GetRect()->Stretch();
    tap->AddComponent<TrainingTap>();

    GameObject* header = root->CreateUIChild("Header");
    Text* headerText = Label(*header, "Text", ArtStyle::kHeadingSize);
    headerText->GetRect()->Stretch();
    headerText->wrap = false;
    // Off, so that a tap on the text is left for the tap catcher.
    headerText->raycastTarget = false;
    game->header = header;
    game->headerText = headerText;

    GameObject* howTo = root->CreateUIChild("HowTo");
    MessageBoxView::AddPanelBackground(*howTo);
    Text* howToText = Label(*howTo, "Text", ArtStyle::kBodySize);
    howToText->GetRect()->Stretch();
    howToText->GetRect()->SetOffsets({ArtStyle::kPadding, 16.0f}, {-ArtStyle::kPadding, -16.0f});
    howToText->raycastTarget = false;
    howToText->SetText(
        "Tap anywhere when the marker is inside the <color=#72a648><b>green arc</b></color>. "
        "Hits fill the bar, misses and empty laps drain it. Fill it to the top to train your "
        "hound!\n<b>Tap to start</b>");
    game->howToInfo = howTo;

    // The ring, its hit area and the marker scale together.
    GameObject* ring = root->CreateUIChild("Ring");
    GameObject* backdrop = ring->CreateUIChild("Backdrop");
    backdrop->GetRect()->Stretch();
    auto* disc = backdrop->AddComponent<UIImage>();
    disc->sprite = engine.Sprites().Get(TrainingArt::kDisc);
    disc->color = kBackdrop;
    disc->raycastTarget = false;
    // 0.905 is also kRingInset in TrainingMiniGame.cpp, which keeps the marker on the middle line
    // of this band; the two have to change together.
    game->ring = Arc(*ring, "Band", 0.905f, 0.12f, kRingColour);
    // The same colour as kHitColour, which Init sets again, and as the words in the how-to text
    // above: a new green is needed in all three places.
    RingArc* hit = Arc(*ring, "HitArea", 0.905f, 0.12f, Color::FromRGB(0x72A648));
    game->hitRing = hit;
    GameObject* marker = ring->CreateUIChild("Marker");
    // A start size only: RingResized makes the marker a fifth of its circle's radius. Anchored at
    // the ring's centre, its position is the offset from there that PlaceMarker works out.
    marker->GetRect()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f});
    marker->GetRect()->SetPivot({0.5f, 0.5f});
    // A hollow marker: its centre shows what it stands on.
    Arc(*marker, "Edge", 0.68f, 0.64f, kMarkerEdge);
    // Edge covers 0.36 to 1.0 of the marker's half size and Face 0.46 to 0.9, so a dark rim a
    // tenth wide shows on both sides of the face and the middle stays open.
    Arc(*marker, "Face", 0.68f, 0.44f, kMarkerColour);
    game->marker = marker;
    game->ringRoot = ring;

    // A sibling of the ring and not its child, so the ring's growing and shrinking does not scale
    // it.
    GameObject* sparkle = root->CreateUIChild("Sparkle");
    game->sparkle = sparkle->AddComponent<TrainingSparkle>();

    GameObject* bar = root->CreateUIChild("PassFailBar");
    auto* track = bar->AddComponent<NineSlicePanel>();
    track->sprite = engine.Sprites().Get(TrainingArt::kBar);
    track->color = Color::FromRGB(0x14202C, 0.85f);
    track->raycastTarget = false;
    GameObject* fill = bar->CreateUIChild("Fill");
    // Twice the track's width at the horizontal scale of one half.
    fill->GetRect()->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    // The pivot sits at the bottom because the game shows the level by scaling y: the fill then
    // grows upwards from the foot of the track.
    fill->GetRect()->SetPivot({0.5f, 0.0f});
    // From -36 to 36 is 72 wide, shown at half scale as 36, which leaves 4 units of the 44 wide
    // track free on each side.
    fill->GetRect()->SetOffsets({-TrainingLayout::kBarWidth + 8.0f, 4.0f},
                                {TrainingLayout::kBarWidth - 8.0f, -4.0f});
    auto* fillLook = fill->AddComponent<NineSlicePanel>();
    fillLook->sprite = engine.Sprites().Get(TrainingArt::kBar);
    fillLook->color = kBarFill;
    fillLook->raycastTarget = false;
    // The game gets the fill and not the track; ShowBar reaches the track as the fill's parent.
    game->passFailBar = fill;

    Text* line = nullptr;
    GameObject* success = Prompt(*root, *game, "SuccessPrompt", "TRAINING COMPLETE", &line);
    // Taken before the second Prompt call, which points line at the fail prompt's text.
    game->successTrainingTime = line;
    GameObject* bell = success->CreateUIChild("Bell");
    bell->GetRect()->Place({0.5f, 1.0f}, {0.0f, -108.0f}, {150.0f, 150.0f});
    auto* bellLook = bell->AddComponent<UIImage>();
    bellLook->sprite = engine.Sprites().Get(TrainingArt::kBell);
    bellLook->preserveAspect = true;
    bellLook->raycastTarget = false;
    game->bell = bell;
    game->successPrompt = success->GetComponent<CanvasGroup>();

    GameObject* fail = Prompt(*root, *game, "FailPrompt", "TRAINING FAILED", &line);
    // There is no bell here, so the text may begin 110 below the top, where the success prompt
    // leaves 270.
    line->GetRect()->SetOffsets({ArtStyle::kPadding, 136.0f}, {-ArtStyle::kPadding, -110.0f});
    line->SetText("Your hound lost the rhythm this time. Let it rest and try again later.");
    game->failPrompt = fail->GetComponent<CanvasGroup>();

    auto* layout = root->AddComponent<TrainingLayout>();
    layout->game = game;
    // Has to be the same object as the game's ringRoot, since RingResized reads the size that the
    // layout has just given it.
    layout->ring = ring;
    layout->sparkle = sparkle;
    layout->bar = bar;
    layout->header = header;
    layout->howTo = howTo;
    layout->howToText = howToText;
    layout->successPrompt = success;
    layout->failPrompt = fail;
    // hitAreaSize is still 0 here, so the plain band is set to a full circle until SetDifficulty
    // gives the real window.
    game->UpdateHitArea();
    root->SetActive(false);
    return game;
}

}  // namespace mw

/*
 * Creates the objects of the race scene in code and connects them to a RaceScene component. Build
 * prepares the shared art, puts the component on the main canvas, lays out the world around the
 * camera, then fills the main canvas and a second canvas beneath it with the interface. Pieces the
 * race code changes later are stored in the scene's references, while buttons carry their own
 * click handlers. Parentage decides which fade group an object belongs to, and later siblings
 * cover earlier ones, so both the parent passed to a helper and the order of the calls matter.
 */
#include "race_view/RaceSceneBuilder.h"

#include <functional>
#include <memory>
#include <string>

#include "core/GameManager.h"
#include "core/Navigation.h"
#include "core/art/ArtStyle.h"
#include "core/art/MessageBoxView.h"
#include "core/art/MoneyBoxLayout.h"
#include "core/art/RaceIconArt.h"
#include "core/art/SettingsArt.h"
#include "core/art/UiArt.h"
#include "engine/controls/Button.h"
#include "engine/core/Camera.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/ParticleEmitter.h"
#include "engine/draw/ShapeBaker.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "race_view/BoxListShadow.h"
#include "race_view/MainRaceInfo.h"
#include "race_view/RaceBackground.h"
#include "race_view/RaceScene.h"
#include "race_view/Ticker.h"
#include "race_view/art/FinishLineArt.h"
#include "race_view/art/RainEffect.h"
#include "race_view/art/SkyArt.h"
#include "race_view/art/StartingBoxArt.h"
#include "ui/ClickableLinks.h"

namespace mw {

namespace {

// World units of the race view's height shown by the canvas's 1080 units.
constexpr float kCanvasPerWorld = 1080.0f / (2 * RaceScene::kCamHalfHeight);
// The race information and countdown panels are placed from this height, and BarBand draws its
// picture with the same 112 written out, so a new height has to be changed there too.
constexpr float kBarHeight = 112.0f;
constexpr float kGearSize = 88.0f;
// The full width of the name's room; the tokens box also receives it as the width to start from
// when it squeezes the name.
constexpr float kPlayerWidth = 400.0f;

// A cash or token display in the navigation bar: box, row, icon and amount; returns the amount.
Text* MoneyBox(GameObject& bar, const char* name, std::string_view iconName, float x) {
    // The nesting is box, then Row, then icon and amount. BuildNavigationBar climbs two parents
    // from the returned text to reach the box and looks up "Icon" in the row, so a level added or
    // renamed here breaks those lookups.
    Engine& engine = bar.GetEngine();
    GameObject* box = bar.CreateUIChild(name);
    box->GetRect()->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    box->GetRect()->SetPivot({0.0f, 0.5f});
    box->GetRect()->SetAnchoredPosition({x, 0.0f});
    box->GetRect()->SetSizeDelta({240.0f, 80.0f});
    auto* look = box->AddComponent<NineSlicePanel>();
    look->sprite = engine.Sprites().Get(UiArt::kPanel);
    box->AddComponent<MoneyBoxLayout>();
    GameObject* row = box->CreateUIChild("Row");
    GameObject* iconObject = row->CreateUIChild("Icon");
    auto* icon = iconObject->AddComponent<UIImage>();
    icon->sprite = engine.Sprites().Get(iconName);
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    Text* amount =
        MessageBoxView::MakeText(*row, std::string(name) + "Text", ArtStyle::kHeadingSize);
    amount->verticalAlignment = TextVAlign::Middle;
    amount->wrap = false;
    amount->SetText("0");
    // The text is set to "0" first, so this rebuild lays the box out around a real amount before
    // anything else positions itself against it.
    engine.RebuildLayoutNow(box);
    return amount;
}

// Draws the bar's picture on the first call and keeps it in the sprite registry; later calls
// return the registered one. The strip is only 8 units wide because its colours change along the
// height alone, so it can be stretched over the bar's width.
std::shared_ptr<const Sprite> BarBand(Engine& engine) {
    constexpr std::string_view kName = "UI/race-bar";
    if (auto s = engine.Sprites().Get(kName)) {
        return s;
    }
    ShapeBaker baker(engine.GetRenderer(), 1.0f);
    auto band = baker.Custom({8, 112}, [](PixelCanvas& c, float) {
        // The gradient fills 108 units and the dark edge the next 4, which together make the 112
        // of the canvas and of kBarHeight.
        c.FillRect({0, 0, 8, 108}, Paint::Linear({0, 0}, Color::FromRGB(0x2C3E55, 0.96f), {0, 108},
                                                 Color::FromRGB(0x1E2A3A, 0.92f)));
        c.FillRect({0, 108, 8, 4}, Color::FromRGB(0x000000, 0.25f));
    });
    engine.Sprites().Add(std::string(kName), band);
    return band;
}

// A round button of the bar with a bold label.
GameObject* RoundButton(GameObject& parent, const std::string& name, const std::string& label,
                        Vec2 anchoredPosition) {
    // The button is anchored to the middle of the parent's right edge, so x is normally negative
    // and gives the distance of its right side from that edge. At x = -528 and a width of 200 it
    // covers -728 to -528.
    GameObject* button = MessageBoxView::MakeButton(parent, name, false, {});
    RectTransform* rect = button->GetRect();
    rect->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    rect->SetPivot({1.0f, 0.5f});
    rect->SetAnchoredPosition(anchoredPosition);
    rect->SetSizeDelta({200.0f, 80.0f});
    // The text is set on the button's "Label" child; without such a child, or without a Text on
    // it, the button is still returned, just without this label.
    if (GameObject* l = button->Find("Label")) {
        if (auto* t = l->GetComponent<Text>()) {
            t->SetText("<b>" + label + "</b>");
        }
    }
    return button;
}

// The betting panel on the race shown, and the player's slips: bottom right above the ticker,
// where the turf leaves room in every window shape. They belong to the main interface, so a
// training run and the black transition hide them with it.
void BuildBetButtons(GameObject& parent) {
    // Capturing the parent by reference is fine because corner is called only within this
    // function; the action, which outlives it, is moved into the button.
    auto corner = [&parent](const std::string& objectName, const std::string& label, float x,
                            std::function<void()> action) {
        GameObject* b = RoundButton(parent, objectName, label, {x, 96.0f});
        // RoundButton anchors to the middle of the right edge, so anchors and pivot are replaced
        // by the lower right corner and the position is set again for them. The buttons then span
        // heights 96 to 176, clear of the 64-unit ticker.
        b->GetRect()->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
        b->GetRect()->SetPivot({1.0f, 0.0f});
        b->GetRect()->SetAnchoredPosition({x, 96.0f});
        if (auto* button = b->GetComponent<Button>()) {
            button->onClick.AddListener(std::move(action));
        }
    };
    // BET covers -224 to -24 from the right edge and SLIPS -448 to -248, leaving 24 units between
    // them.
    corner("BetButton", "BET", -24.0f, [] { GameManager::Nav().Open("BettingPanel"); });
    corner("SlipsButton", "SLIPS", -248.0f, [] { GameManager::Nav().Open("BettingSlips"); });
}

void BuildNavigationBar(RaceScene& scene, GameObject& parent) {
    Engine& engine = parent.GetEngine();
    GameObject* bar = parent.CreateUIChild("TopBar");
    bar->GetRect()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    bar->GetRect()->SetPivot({0.5f, 1.0f});
    // Both anchors lie on the parent's top edge, so the offsets give a bar of full width reaching
    // kBarHeight down from it.
    bar->GetRect()->SetOffsets({0.0f, -kBarHeight}, {0.0f, 0.0f});
    auto* band = bar->AddComponent<UIImage>();
    band->sprite = BarBand(engine);
    scene.navigationBar = bar;
    scene.cashText = MoneyBox(*bar, "Cash", UiArt::kCash, 24.0f);
    // The cash box starts at 24 and is 240 wide, so it ends at 264 and leaves 36 units before the
    // tokens at 300.
    scene.tokensText = MoneyBox(*bar, "Tokens", UiArt::kTokens, 300.0f);
    // A long cash amount pushes the tokens along rather than running under them.
    if (auto* cashBox =
            scene.cashText->Owner().Parent()->Parent()->GetComponent<MoneyBoxLayout>()) {
        // The two parents above the amount are its row and its box. The link can only be made now,
        // since the tokens box did not exist when the cash box was built.
        cashBox->next = scene.tokensText->Owner().Parent()->Parent();
        // This must stay equal to the x the tokens box is created with above.
        cashBox->nextMinX = 300.0f;
        // MoneyBox laid out each box on its own; the whole bar is rebuilt here because the boxes
        // are now linked.
        engine.RebuildLayoutNow(bar);
    }

    // The shine sits over the cash icon.
    GameObject* cashIcon = scene.cashText->Owner().Parent()->Find("Icon");
    GameObject* shineObject = cashIcon->CreateUIChild("CoinShine");
    shineObject->GetRect()->Stretch();
    // The shine reaches 24 units beyond the icon on each side. As a child of the icon it moves
    // along with it.
    shineObject->GetRect()->SetOffsets({-24.0f, -24.0f}, {24.0f, 24.0f});
    auto* shine = shineObject->AddComponent<UIImage>();
    shine->sprite = engine.Sprites().Get(UiArt::kCoinShine);
    shine->raycastTarget = false;
    // Starts hidden; RaceScene::ShineCoin shows it for the length of its fade.
    shineObject->SetActive(false);
    scene.coinShine = shine;

    // The settings at the right end of the bar, the player's name with the rank badge beside.
    GameObject* gear = bar->CreateUIChild("SettingsButton");
    gear->GetRect()->Place({1.0f, 0.5f}, {-24.0f, 0.0f}, {kGearSize, kGearSize});
    auto* gearLook = gear->AddComponent<UIImage>();
    gearLook->sprite = engine.Sprites().Get(SettingsArt::kGear);
    gearLook->preserveAspect = true;
    auto* gearButton = gear->AddComponent<Button>();
    gearButton->targetGraphic = gearLook;
    gearButton->SetColors(Color::White(), ArtStyle::kTextSecondary);
    gearButton->onClick.AddListener([] { GameManager::Nav().Open("SettingsPanel"); });
    GameObject* player = bar->CreateUIChild("Player");
    player->GetRect()->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    player->GetRect()->SetPivot({1.0f, 0.5f});
    // The offset steps over the gear and a 16-unit gap: -24 - 88 - 16 = -128. With its 400 units
    // the player's area therefore reaches from -528 to -128.
    player->GetRect()->SetAnchoredPosition({-24.0f - kGearSize - 16.0f, 0.0f});
    player->GetRect()->SetSizeDelta({kPlayerWidth, 88.0f});
    // A narrow window or a long amount narrows the name's room; the name shrinks to fit it.
    if (auto* tokensBox =
            scene.tokensText->Owner().Parent()->Parent()->GetComponent<MoneyBoxLayout>()) {
        // The player's area is handed over after it has been sized, with the same full width, so
        // the tokens box knows both what to narrow and how wide it may be.
        tokensBox->squeezed = player;
        tokensBox->squeezedWidth = kPlayerWidth;
    }
    GameObject* badge = player->CreateUIChild("RankBadge");
    badge->GetRect()->Place({1.0f, 0.5f}, {0.0f, 0.0f}, {84.0f, 84.0f});
    auto* star = badge->AddComponent<UIImage>();
    star->sprite = engine.Sprites().Get(UiArt::kStar);
    star->preserveAspect = true;
    star->raycastTarget = false;
    Text* rank = MessageBoxView::MakeText(*badge, "RankText", ArtStyle::kSmallSize);
    rank->GetRect()->Stretch();
    rank->alignment = TextAlign::Center;
    rank->verticalAlignment = TextVAlign::Middle;
    rank->wrap = false;
    rank->color = Color::FromRGB(0x6E4423);
    scene.rankText = rank;
    Text* name = MessageBoxView::MakeText(*player, "PlayerName", ArtStyle::kBodySize);
    name->GetRect()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The 100 units kept free on the right hold the 84-unit rank badge and a 16-unit gap.
    name->GetRect()->SetOffsets({0.0f, 0.0f}, {-100.0f, 0.0f});
    name->alignment = TextAlign::Right;
    name->verticalAlignment = TextVAlign::Middle;
    // The longest names take two lines and shrink before they are cut (narrow windows).
    name->wrap = true;
    name->overflow = TextOverflow::Truncate;
    // The name may shrink to 45 percent of the body size; what still does not fit is truncated.
    name->minFontSize = ArtStyle::kBodySize * 0.45f;
    scene.playerNameText = name;

    // Shown only when a rewarded advertisement is ready.
    GameObject* wheel = RoundButton(*bar, "WheelButton", "SPIN", {-528.0f, 0.0f});
    wheel->SetActive(false);
    scene.wheelButton = wheel;

    // The wheel button covers -728 to -528, beginning where the player's area ends, so this one
    // stops at -748, 20 units further left. Both are hidden at first but keep their fixed places,
    // so showing one does not move the other.
    GameObject* ff = RoundButton(*bar, "FastForwardButton", "FAST >>", {-748.0f, 0.0f});
    if (auto* button = ff->GetComponent<Button>()) {
        button->onClick.AddListener([] {
            // The scene is looked up at the moment of the click rather than captured, so a click
            // while no scene is registered does nothing.
            if (RaceScene::instance) {
                RaceScene::instance->FastForward();
            }
        });
    }
    GameObject* lit = ff->CreateUIChild("Used");
    lit->GetRect()->Stretch();
    auto* glow = lit->AddComponent<UIImage>();
    glow->color = ArtStyle::kAccent.WithAlpha(0.35f);
    glow->raycastTarget = false;
    // The glow has its own active state below the button's, so the button can be shown unlit and
    // lit later through fastForwardImage.
    lit->SetActive(false);
    scene.fastForwardImage = lit;
    ff->SetActive(false);
    scene.fastForwardButton = ff;
}

void BuildRaceInformation(RaceScene& scene, GameObject& parent) {
    Engine& engine = parent.GetEngine();
    GameObject* panel = parent.CreateUIChild("RaceInfo");
    // The panel's top lies 16 units below the bar and, at 80 high, its lower edge is 208 units
    // from the top of the canvas.
    panel->GetRect()->Place({0.0f, 1.0f}, {24.0f, -kBarHeight - 16.0f}, {820.0f, 80.0f});
    auto* look = panel->AddComponent<NineSlicePanel>();
    look->sprite = engine.Sprites().Get(UiArt::kPanel);
    Text* info = MessageBoxView::MakeText(*panel, "RaceInfoText", ArtStyle::kBodySize);
    info->GetRect()->Stretch();
    // The right inset of 96 leaves room for the condition icon: 56 units of icon, 20 to the
    // panel's edge and 20 between icon and text.
    info->GetRect()->SetOffsets({28.0f, 0.0f}, {-96.0f, 0.0f});
    info->verticalAlignment = TextVAlign::Middle;
    info->wrap = false;
    info->overflow = TextOverflow::Truncate;
    scene.raceInfoText = info;

    GameObject* icon = panel->CreateUIChild("Condition");
    icon->GetRect()->Place({1.0f, 0.5f}, {-20.0f, 0.0f}, {56.0f, 56.0f});
    auto* condition = icon->AddComponent<UIImage>();
    condition->preserveAspect = true;
    condition->raycastTarget = false;
    // The icons are registered before Wet and Dry ask for them below.
    RaceIconArt::Register(engine);
    auto* block = panel->AddComponent<MainRaceInfo>();
    // The block receives the one image along with both sprites, so it can change the picture
    // without a second object.
    block->conditionIcon = condition;
    block->wetIcon = RaceIconArt::Wet(engine);
    block->dryIcon = RaceIconArt::Dry(engine);
    scene.mainRaceInfo = block;
}

void BuildCountdown(RaceScene& scene, GameObject& parent) {
    Engine& engine = parent.GetEngine();
    GameObject* panel = parent.CreateUIChild("Countdown");
    // The top edge is 112 + 120 = 232 units down, 24 below the information panel's lower edge when
    // both canvases have the same scale. The width is the widest allowed, from which the scene
    // narrows the panel in a narrow window.
    panel->GetRect()->Place({0.5f, 1.0f}, {0.0f, -kBarHeight - 120.0f},
                            {RaceScene::kCountdownWidth, 104.0f});
    auto* look = panel->AddComponent<NineSlicePanel>();
    look->sprite = engine.Sprites().Get(UiArt::kPanel);
    Text* text = MessageBoxView::MakeText(*panel, "CountdownText", ArtStyle::kHeadingSize);
    text->GetRect()->Stretch();
    text->alignment = TextAlign::Center;
    text->verticalAlignment = TextVAlign::Middle;
    text->wrap = false;
    scene.countdownText = text;
    // The scene gets the panel as well as the text, so hiding the countdown removes its background
    // too.
    scene.countdownDisplay = panel;
}

// The staircase list beside the boxes: one line per box at the height of its hound.
void BuildBoxList(RaceScene& scene, GameObject& parent) {
    // With 1634 world units shown on 1080 canvas units the factor is about 0.661, so 88 world
    // units become about 58.2. The same value sets the holder's height and the line height passed
    // to BoxListShadow, which keeps eight lines in step with the eight boxes.
    constexpr float kLine = 88.0f * kCanvasPerWorld;  // the boxes' vertical step
    constexpr float kFont = 34.0f;
    constexpr float kWidth = 760.0f;
    GameObject* holder = parent.CreateUIChild("BoxList");
    // Box 1 is at world y 920; each line sits level with its hound's body.
    holder->GetRect()->Place({0.0f, 0.0f}, {500.0f * kCanvasPerWorld, 1050.0f * kCanvasPerWorld},
                             {kWidth, kLine * 8.0f + 20.0f});
    // Moving the pivot to the upper left after Place makes the position mean the holder's top
    // edge, about 694 units up, from which the lines run downwards. The position is only scaled,
    // not shifted, so it matches the world while the view's lower-left corner is at the origin.
    holder->GetRect()->SetPivot({0.0f, 1.0f});
    // Makes one of two texts that fill the same holder. Passing the same offset for both corners
    // moves the text without resizing it, so the copies keep identical room for their lines.
    auto make = [&](const char* name, Color color, Vec2 offset) {
        Text* t = MessageBoxView::MakeText(*holder, name, kFont);
        t->GetRect()->Stretch();
        t->GetRect()->SetOffsets(offset, offset);
        t->wrap = false;
        t->color = color;
        t->lineSpacing = 1.0f;
        return t;
    };
    // Created before the list so that it lies underneath, 3 units to the right and 3 down.
    Text* shadow = make("BoxListShadow", Color::FromRGB(0x1E2A3A, 0.85f), {3.0f, -3.0f});
    Text* list = make("BoxListText", ArtStyle::kText, {0.0f, 0.0f});
    // The list has to receive the pointer for its links to be clicked; the link's id then goes to
    // the game manager if there is one.
    list->raycastTarget = true;
    auto* links = list->Owner().AddComponent<ClickableLinks>();
    links->callback = [](const std::string& id) {
        if (GameManager::instance) {
            GameManager::instance->HandleGenericLinks(id);
        }
    };
    // Ties the two texts together: the list is the source and the other the shadow, so code that
    // changes the box list needs to write only to boxListText. Font size and width are passed as
    // upper limits.
    auto* follow = holder->AddComponent<BoxListShadow>();
    follow->source = list;
    follow->shadow = shadow;
    follow->lineHeight = kLine;
    follow->maxFontSize = kFont;
    follow->maxWidth = kWidth;
    scene.boxListText = list;
}

void BuildWorld(RaceScene& scene, Engine& engine) {
    GameObject* camObject = engine.CreateObject("Main Camera");
    auto* camera = camObject->AddComponent<Camera>();
    // kCanvasPerWorld is derived from the same constant; a different height set only here would
    // put the box list out of line with the boxes.
    camera->halfHeight = RaceScene::kCamHalfHeight;
    camera->background = SkyArt::kBottom;
    scene.cam = camera;

    GameObject* ground = engine.CreateObject("Ground");
    GameObject* container = engine.CreateObject("Scenery");
    GameObject* barrier = StartingBoxArt::Build(engine, nullptr);
    GameObject* finish = FinishLineArt::Build(engine, nullptr);
    GameObject* runners = engine.CreateObject("Runners");
    scene.ground = ground;
    scene.sceneryContainer = container;
    scene.startingBarrier = barrier;
    scene.finishLine = finish;
    scene.runnersRoot = runners;
    // The lookup may find nothing; the background is then created with a null renderer.
    GameObject* back = barrier->Find("Back");
    // The scene owns the background outright, unlike the objects around it, which it refers to
    // weakly. It takes the camera, ground and container, so those have to be created first.
    scene.background = std::make_unique<RaceBackground>(
        engine, camera, ground, container, back ? back->GetComponent<SpriteRenderer>() : nullptr);

    GameObject* rainObject = engine.CreateObject("Rain");
    auto* rain = rainObject->AddComponent<RainEffect>();
    scene.rain = rain;

    // Gold flakes from the top of the view when the player ranks up.
    GameObject* particles = camObject->CreateChild("RankUpParticles");
    // The emitter is a child of the camera, so it follows the view along the track. Its height of
    // 817 + 40 = 857 puts it 40 units above the upper edge, where new flakes appear out of sight.
    particles->GetTransform().SetLocalPosition({0.0f, RaceScene::kCamHalfHeight + 40.0f});
    auto* emitter = particles->AddComponent<ParticleEmitter>(400, 7u);
    emitter->rate = 160.0f;
    emitter->lifetime = 2.6f;
    emitter->emitBox = {2400.0f, 10.0f};
    emitter->direction = -90.0f;
    emitter->spread = 25.0f;
    emitter->minSpeed = 300.0f;
    emitter->maxSpeed = 650.0f;
    emitter->gravity = {0.0f, -220.0f};
    emitter->startSize = 22.0f;
    emitter->endSize = 14.0f;
    emitter->startColor = ArtStyle::kCoin;
    emitter->endColor = ArtStyle::kAccent.WithAlpha(0.0f);
    emitter->SetSortingOrder(200);
    // The emitter is stopped and its object inactive as well, so a celebration needs both switched
    // on.
    emitter->playing = false;
    particles->SetActive(false);
    scene.rankUpParticles = emitter;
}

}  // namespace

// Returns a pointer to the component, which belongs to its canvas object and not to the caller.
RaceScene* RaceSceneBuilder::Build(Engine& engine) {
    // Both sets of art come first because the helpers fetch their sprites by name while they
    // build.
    UiArt::Ensure(engine);
    SettingsArt::Ensure(engine);
    Canvas* canvas = engine.CreateCanvas("RaceScene", 0);
    GameObject& root = canvas->Owner();
    // The component exists before its references are filled in; they are complete only when this
    // function returns.
    auto* scene = root.AddComponent<RaceScene>();
    BuildWorld(*scene, engine);

    GameObject* main = root.CreateUIChild("MainInterface");
    main->GetRect()->Stretch();
    // What is created under this object fades and hides as one: the ticker, the race information
    // and the betting buttons.
    scene->mainInterface = main->AddComponent<CanvasGroup>();
    GameObject* tickerArea = main->CreateUIChild("TickerArea");
    tickerArea->GetRect()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    tickerArea->GetRect()->SetPivot({0.5f, 0.0f});
    tickerArea->GetRect()->SetOffsets({0.0f, 0.0f}, {0.0f, 64.0f});
    auto* tickerBand = tickerArea->AddComponent<UIImage>();
    tickerBand->color = ArtStyle::kPanel.WithAlpha(0.8f);
    tickerBand->raycastTarget = false;
    scene->ticker = tickerArea->AddComponent<Ticker>();
    BuildRaceInformation(*scene, *main);
    BuildBetButtons(*main);
    // The bar stays out of the fade groups: the transition's mask covers it.
    BuildNavigationBar(*scene, root);

    // The box list stands beside the boxes, so its canvas keeps the world's scale: 1080 canvas
    // units for the view's height at any window shape.
    Canvas* overlayCanvas = engine.CreateCanvas("RaceOverlay", -1);  // under the transition
    // The canvas is scaled by height alone, so its width in canvas units changes with the window's
    // shape; that is why the countdown panel may need narrowing.
    overlayCanvas->scaler.matchWidthOrHeight = 1.0f;
    GameObject* overlay = overlayCanvas->Owner().CreateUIChild("InterfaceOverlay");
    overlay->GetRect()->Stretch();
    scene->interfaceOverlay = overlay->AddComponent<CanvasGroup>();
    BuildBoxList(*scene, *overlay);
    BuildCountdown(*scene, *overlay);

    // Created last under the root so that it covers the main interface and the bar; the overlay is
    // covered because its canvas has the lower order, -1 against 0.
    GameObject* transition = root.CreateUIChild("ScreenTransition");
    transition->GetRect()->Stretch();
    auto* mask = transition->AddComponent<UIImage>();
    mask->color = Color::FromRGB(0x0F1A24, 1.0f);  // covered until the first race is set up
    // The mask takes no pointer input at any alpha; it only covers the picture.
    mask->raycastTarget = false;
    scene->screenTransition = transition;
    return scene;
}

}  // namespace mw

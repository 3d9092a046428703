/*
 * Builds the popups as trees of objects under a canvas: a dim that fills the screen, a panel on
 * it, and the parts inside. The message and achievement boxes hand their parts to a
 * MessageBoxLayout, whose Arrange sets up the containers, and then to the component that runs the
 * box; the loading card has fixed places instead. Each builder calls UiArt::Ensure before it asks
 * the registry for sprites. The two message builders end by asking for the next message, so a box
 * must be fully wired by then.
 */
#include "core/art/MessageBoxView.h"

#include <utility>

#include "core/AchievementMessage.h"
#include "core/GameMessage.h"
#include "core/Loading.h"
#include "core/art/ArtStyle.h"
#include "core/art/ConfettiBurst.h"
#include "core/art/LoadingSpinner.h"
#include "core/art/MessageBoxLayout.h"
#include "core/art/UiArt.h"
#include "engine/controls/Button.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"

namespace mw {

namespace {

// The size is only a starting one. MessageBoxLayout sets the width from preferredWidth when it
// rebuilds, and the panel's stack resizes itself to the height of its parts.
GameObject* MakePanel(GameObject& root) {
    GameObject* panel = root.CreateUIChild("Panel");
    panel->GetRect()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {664.0f, 300.0f});
    MessageBoxView::AddPanelBackground(*panel);
    return panel;
}

// Hands back the band and, through `header`, its text. No anchors are set here, unlike in
// AddHeaderBand, because MessageBoxLayout gives the band its width and height. The header starts
// as one truncated line; a box that wants it to wrap must change the text and the layout together.
GameObject* MakeHeaderBand(GameObject& panel, Engine& engine, Text*& header) {
    GameObject* band = panel.CreateUIChild("HeaderBand");
    auto* look = band->AddComponent<NineSlicePanel>();
    look->sprite = engine.Sprites().Get(UiArt::kHeaderBand);
    look->raycastTarget = false;
    header = MessageBoxView::MakeText(*band, "Header", ArtStyle::kHeadingSize);
    header->alignment = TextAlign::Center;
    header->verticalAlignment = TextVAlign::Middle;
    header->wrap = false;
    header->overflow = TextOverflow::Truncate;
    return band;
}

}  // namespace

// Leaves raycastTarget as it comes, while the purely decorative images in the boxes switch it off.
UIImage* MessageBoxView::AddDim(GameObject& root) {
    root.GetRect()->Stretch();
    auto* dim = root.AddComponent<UIImage>();
    dim->color = ArtStyle::kDim;
    return dim;
}

// The background is a child rather than a graphic on the panel itself, so it can reach past the
// panel's edges by the shadow margin on each side without changing the size the layout works with.
// Arrange gives it no QLFlexChild, as it isn't one of the stacked parts.
void MessageBoxView::AddPanelBackground(GameObject& panel) {
    GameObject* background = panel.CreateUIChild("Background");
    background->GetRect()->Stretch();
    const float m = UiArt::kPanelShadowMargin;
    background->GetRect()->SetOffsets({-m, -m}, {m, m});
    auto* look = background->AddComponent<NineSlicePanel>();
    look->sprite = panel.GetEngine().Sprites().Get(UiArt::kPanel);
}

// For a panel that has no MessageBoxLayout to size its band: the anchors span the top edge, so the
// band follows the panel's width, and the offsets hang it down by `height`.
GameObject* MessageBoxView::AddHeaderBand(GameObject& panel, float height) {
    GameObject* band = panel.CreateUIChild("HeaderBand");
    RectTransform* r = band->GetRect();
    r->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    r->SetPivot({0.5f, 1.0f});
    r->SetOffsets({0.0f, -height}, {0.0f, 0.0f});
    auto* look = band->AddComponent<NineSlicePanel>();
    look->sprite = panel.GetEngine().Sprites().Get(UiArt::kHeaderBand);
    look->raycastTarget = false;
    return band;
}

// Text takes no raycasts, so a label doesn't stand between the pointer and the button it lies on.
Text* MessageBoxView::MakeText(GameObject& parent, const std::string& name, float size) {
    GameObject* o = parent.CreateUIChild(name);
    auto* text = o->AddComponent<Text>();
    text->fontSize = size;
    text->color = ArtStyle::kText;
    text->raycastTarget = false;
    return text;
}

// The label has to be a Text below the button object, since MessageBoxLayout::Arrange finds it
// with GetComponentInChildren and fits the button's width to it. The size set here is then only a
// start.
GameObject* MessageBoxView::MakeButton(GameObject& parent, const std::string& name, bool positive,
                                       std::function<void()> onClick) {
    Engine& engine = parent.GetEngine();
    GameObject* o = parent.CreateUIChild(name);
    o->GetRect()->SetSizeDelta({ArtStyle::kButtonHeight * 3.0f, ArtStyle::kButtonHeight});
    auto* look = o->AddComponent<NineSlicePanel>();
    look->sprite = engine.Sprites().Get(positive ? UiArt::kButtonPositive : UiArt::kButtonNeutral);
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = look;
    button->SetColors(Color::White(), Color(0.78f, 0.78f, 0.78f, 1.0f));
    button->onClick.AddListener(std::move(onClick));
    Text* label = MakeText(*o, "Label", ArtStyle::kBodySize);
    label->GetRect()->Stretch();
    label->alignment = TextAlign::Center;
    label->verticalAlignment = TextVAlign::Middle;
    // One line only: the label is stretched over the button while the button is sized from the
    // label, so wrapping would make each width depend on the other.
    label->wrap = false;
    return o;
}

// The order matters: sprites first, then the parts, then the layout's references and Arrange, and
// last the GameMessage with its fields, before any message is shown.
GameMessage* MessageBoxView::BuildMessageBox(GameObject& parent) {
    Engine& engine = parent.GetEngine();
    UiArt::Ensure(engine);
    GameObject* root = parent.CreateUIChild("GameMessage");
    MessageBoxView::AddDim(*root);
    GameObject* panel = MakePanel(*root);
    // Added before Arrange adds the panel's flex container, so the container measures the parts at
    // the widths this layout has just set.
    auto* layout = panel->AddComponent<MessageBoxLayout>();

    Text* header = nullptr;
    GameObject* band = MakeHeaderBand(*panel, engine, header);

    // The icon sits on a light badge so dark tints read on the dark panel.
    GameObject* holder = panel->CreateUIChild("IconBadge");
    auto* badge = holder->AddComponent<UIImage>();
    badge->sprite = engine.Sprites().Get(UiArt::kBadge);
    badge->raycastTarget = false;
    GameObject* iconObject = holder->CreateUIChild("Icon");
    iconObject->GetRect()->Stretch();
    // Inset by 16 on each side, the icon gets 96 units of the 128 unit badge.
    iconObject->GetRect()->SetOffsets({16.0f, 16.0f}, {-16.0f, -16.0f});
    auto* icon = iconObject->AddComponent<UIImage>();
    icon->preserveAspect = true;
    icon->raycastTarget = false;

    GameObject* content = panel->CreateUIChild("Content");
    Text* body = MakeText(*content, "Body", ArtStyle::kBodySize);

    GameObject* row = panel->CreateUIChild("Buttons");
    // The click handlers call static functions and capture nothing, so they hold no pointer to
    // this box.
    GameObject* button1 = MakeButton(*row, "Button1", true, [] { GameMessage::Button1Click(); });
    GameObject* button2 = MakeButton(*row, "Button2", false, [] { GameMessage::Button2Click(); });

    // Built by hand as it has no label; its size and corner position come from Arrange.
    GameObject* close = panel->CreateUIChild("CloseButton");
    auto* closeLook = close->AddComponent<UIImage>();
    closeLook->sprite = engine.Sprites().Get(UiArt::kCloseButton);
    auto* closeButton = close->AddComponent<Button>();
    closeButton->targetGraphic = closeLook;
    closeButton->onClick.AddListener([] { GameMessage::ClickClose(); });

    // Arrange skips any part that is unset, so a reference assigned after the call would leave
    // that part without its size or container.
    layout->headerBand = band;
    layout->header = header;
    // The layout sizes the badge, and the icon stretches with it; the box gets both, the image as
    // `icon` and the badge as `iconHolder`.
    layout->icon = holder;
    layout->content = content;
    layout->body = body;
    layout->buttons = row;
    layout->button1 = button1;
    layout->button2 = button2;
    layout->closeButton = close;
    layout->Arrange(*root);

    auto* box = root->AddComponent<GameMessage>();
    box->header = header;
    box->headerLine = band;
    box->body = body;
    box->button1 = button1;
    box->button2 = button2;
    box->content = content;
    box->closeButton = close;
    box->textBoxLayout = layout;
    box->icon = icon;
    box->iconHolder = holder;
    box->dynamicColorPalette.fill(Color::Clear());
    // A message queued while no box existed shows now.
    GameMessage::DisplayNextMessage();
    return box;
}

// Differs from the message box in having a star without a badge, one button and no close button.
// The layout's button2 and closeButton stay unset, which Arrange and RebuildLayout allow for.
AchievementMessage* MessageBoxView::BuildAchievementBox(GameObject& parent) {
    Engine& engine = parent.GetEngine();
    UiArt::Ensure(engine);
    GameObject* root = parent.CreateUIChild("AchievementMessage");
    MessageBoxView::AddDim(*root);

    auto makeParticles = [&](const char* name, ConfettiBurst::Kind kind, uint32_t seed) {
        GameObject* o = root->CreateUIChild(name);
        o->GetRect()->Stretch();
        auto* ps = o->AddComponent<ConfettiBurst>(seed);
        ps->kind = kind;
        // Only Sulk overrides the burst, rate and lifetime; Celebrate keeps the component's
        // defaults.
        if (kind == ConfettiBurst::Kind::Sulk) {
            ps->burst = 40;
            ps->rate = 14.0f;
            ps->lifetime = 8.0f;
        }
        // Both effects start inactive, so building the box sets neither off.
        o->SetActive(false);
        return ps;
    };
    ConfettiBurst* confetti = makeParticles("Confetti", ConfettiBurst::Kind::Celebrate, 11);
    ConfettiBurst* deconfetti = makeParticles("Deconfetti", ConfettiBurst::Kind::Sulk, 23);

    GameObject* panel = MakePanel(*root);
    auto* layout = panel->AddComponent<MessageBoxLayout>();
    Text* header = nullptr;
    GameObject* band = MakeHeaderBand(*panel, engine, header);
    header->color = ArtStyle::kAccent;
    // These three settings belong together: the text wraps, isn't cut off, and the band grows from
    // kHeaderHeight to hold it. Without headerWraps the band would stay 96 units high under a
    // second line. Arrange reads the flag, so it must be set before that call.
    header->wrap = true;
    header->overflow = TextOverflow::Overflow;
    layout->headerWraps = true;
    GameObject* starObject = panel->CreateUIChild("Star");
    auto* star = starObject->AddComponent<UIImage>();
    star->sprite = engine.Sprites().Get(UiArt::kStar);
    star->preserveAspect = true;
    star->raycastTarget = false;
    layout->icon = starObject;
    GameObject* content = panel->CreateUIChild("Content");
    Text* body = MakeText(*content, "Body", ArtStyle::kBodySize);
    GameObject* row = panel->CreateUIChild("Buttons");
    GameObject* button1 =
        MakeButton(*row, "Button1", true, [] { AchievementMessage::Button1Click(); });

    layout->headerBand = band;
    layout->header = header;
    layout->content = content;
    layout->body = body;
    layout->buttons = row;
    layout->button1 = button1;
    layout->Arrange(*root);

    auto* box = root->AddComponent<AchievementMessage>();
    box->header = header;
    box->headerLine = band;
    box->body = body;
    box->button1 = button1;
    box->psConfetti = confetti;
    box->psDeconfetti = deconfetti;
    box->star = star;
    AchievementMessage::DisplayNextMessage();
    return box;
}

// The contents never change size, so the card needs no layout. The spinner hangs 40 units below
// the top edge and takes 150, down to 190; the label stands 36 above the bottom and is 64 high,
// from 200 to 264 of the card's 300.
Loading* MessageBoxView::BuildLoading(GameObject& parent) {
    Engine& engine = parent.GetEngine();
    UiArt::Ensure(engine);
    GameObject* root = parent.CreateUIChild("Loading");
    MessageBoxView::AddDim(*root);
    GameObject* card = root->CreateUIChild("Card");
    card->GetRect()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {360.0f, 300.0f});
    AddPanelBackground(*card);
    GameObject* spin = card->CreateUIChild("Spinner");
    spin->GetRect()->Place({0.5f, 1.0f}, {0.0f, -40.0f}, {150.0f, 150.0f});
    spin->GetRect()->SetPivot({0.5f, 1.0f});
    auto* spinner = spin->AddComponent<LoadingSpinner>();
    spinner->color = ArtStyle::kAccent;
    Text* label = MakeText(*card, "Label", ArtStyle::kHeadingSize);
    label->GetRect()->Place({0.5f, 0.0f}, {0.0f, 36.0f}, {320.0f, 64.0f});
    label->GetRect()->SetPivot({0.5f, 0.0f});
    label->alignment = TextAlign::Center;
    label->verticalAlignment = TextVAlign::Middle;
    label->wrap = false;
    label->SetText("<b>LOADING</b>");
    return root->AddComponent<Loading>();
}

// All three popups share one canvas, and the build order is also the order of their roots under
// it.
Canvas* MessageBoxView::BuildPopups(Engine& engine) {
    Canvas* canvas = engine.CreateCanvas("Popups", kSortOrder);
    GameObject& root = canvas->Owner();
    BuildAchievementBox(root);
    BuildMessageBox(root);
    BuildLoading(root);
    return canvas;
}

}  // namespace mw

/*
 * Draws the purchase dialog as an overlay canvas and turns the first click on Buy or Cancel into a
 * single call of the matching callback. ShowConfirm opens a Session that holds the callbacks,
 * Build creates the controls, and Answer settles the session. The presenter owns the session while
 * the buttons hold only weak pointers to it, so a click after the presenter is gone does nothing.
 * The answered flag is the shared state that keeps a second click or a newer request from
 * answering twice. The two sprites are drawn once and then reused from the engine's sprite
 * registry.
 */
#include "engine/platformui/ScreenStorePresenter.h"

#include <string>
#include <utility>

#include "engine/controls/Button.h"
#include "engine/controls/ControlFactory.h"
#include "engine/controls/ControlStyle.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/ShapeBaker.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/platformui/OverlayMotion.h"

namespace mw {

namespace {

constexpr Vec2 kPanelSize{880.0f, 560.0f};
constexpr float kBandHeight = 112.0f;
constexpr float kShadowBlur = 16.0f;
constexpr Color kDim = Color::FromRGB(0x000000, 0.5f);
constexpr Color kCoin = Color::FromRGB(0xF5C542);
constexpr Color kCoinRim = Color::FromRGB(0xC9952B);

// The tokens' gold bone, on a dark disc.
std::shared_ptr<const Sprite> TokenBadge(Engine& engine) {
    const std::string name = "mw.platformui.token-badge";
    if (auto s = engine.Sprites().Get(name))
        return s;
    ShapeBaker baker(engine.GetRenderer());
    auto sprite = baker.Custom({160.0f, 160.0f}, [](PixelCanvas& c, float k) {
        const Vec2 centre{80.0f * k, 80.0f * k};
        c.FillCircle(centre, 78.0f * k, Color::FromRGB(0x14202E));
        c.StrokeCircle(centre, 76.0f * k, 3.0f * k, ControlStyle::kPanelBorder);
        // A bone lying at a slant: a shaft and two knuckles at each end.
        const Vec2 a{48.0f * k, 104.0f * k}, b{112.0f * k, 56.0f * k};
        // The shaft runs by (64, -48) and across is (9, 12): 64 * 9 - 48 * 12 = 0, so the knuckles
        // sit square to it. Moving an end means working this out again.
        const Vec2 across{9.0f * k, 12.0f * k};  // perpendicular to the shaft
        auto bone = [&](Paint paint, float grow) {
            c.FillCapsule(a, b, 13.0f * k + grow, paint);
            for (Vec2 end : {a, b}) {
                c.FillCircle(end + across, 17.0f * k + grow, paint);
                c.FillCircle(end - across, 17.0f * k + grow, paint);
            }
        };
        // The same shape drawn first 4 units fatter leaves a darker rim around the gold one; in
        // the other order the rim would cover it.
        bone(kCoinRim, 4.0f * k);
        bone(kCoin, 0.0f);
    });
    engine.Sprites().Add(name, sprite);
    return sprite;
}

// The panels' soft shadow: 8 units deep at 35%, nine-sliced to any panel size.
std::shared_ptr<const Sprite> Shadow(Engine& engine) {
    const std::string name = "mw.platformui.panel-shadow";
    if (auto s = engine.Sprites().Get(name))
        return s;
    const float k = 2.0f, blur = kShadowBlur * k, radius = ControlStyle::kPanelRadius * k;
    // Room for a rounded corner and its blur on both sides plus 16 pixels (8 units at k = 2) of
    // middle, the part that stretches.
    const int side = static_cast<int>(2.0f * (radius + blur) + 8.0f * k);
    PixelCanvas canvas(side, side);
    canvas.FillRoundedRect({blur, blur, side - 2.0f * blur, side - 2.0f * blur}, radius,
                           Color::FromRGB(0x000000, 0.35f));
    canvas.Blur(blur * 0.5f);
    // The slice borders take in the whole corner and its blur, so stretching does not distort
    // them.
    const float b = radius + blur;
    auto sprite = ShapeBaker(engine.GetRenderer(), k).FromCanvas(canvas, {b, b, b, b});
    engine.Sprites().Add(name, sprite);
    return sprite;
}

Text* AddText(GameObject& parent, std::string_view name, std::string text, float size,
              TextAlign align, Color color) {
    Text* t = ControlFactory::CreateLabel(parent, std::string(name), std::move(text), {100, 100},
                                          size, align);
    t->color = color;
    return t;
}

// Left, bottom, right, top insets inside the parent.
void Inset(GameObject& o, float left, float bottom, float right, float top) {
    o.GetRect()->SetAnchors({0, 0}, {1, 1});
    o.GetRect()->SetOffsets({left, bottom}, {-right, -top});
}

}  // namespace

ScreenStorePresenter::~ScreenStorePresenter() {
    // Whoever waits on the answer is going away with us: close without answering.
    if (session_) {
        session_->answered = true;
        // The overlay goes at once here, without the closing motion that Answer uses.
        if (GameObject* overlay = session_->overlay.Get())
            overlay->Destroy();
    }
}

// Also false when something else destroyed the overlay, since the weak reference then gives null.
bool ScreenStorePresenter::Showing() const {
    return session_ && !session_->answered && session_->overlay.Get();
}

void ScreenStorePresenter::Answer(const std::shared_ptr<Session>& session, bool confirm) {
    if (session->answered)
        return;
    // Set before the callback runs, so a click during the closing motion or a call back into the
    // presenter finds the session settled.
    session->answered = true;
    if (GameObject* overlay = session->overlay.Get())
        OverlayMotion::Close(*overlay);
    // The chosen callback is moved out and both slots are cleared before the call, which also
    // frees whatever the unused one captured. The session is not read after action(), so the
    // callback may replace or drop it.
    auto action = std::move(confirm ? session->onConfirm : session->onCancel);
    session->onConfirm = nullptr;
    session->onCancel = nullptr;
    if (action)
        action();
}

void ScreenStorePresenter::ShowConfirm(const StoreProduct& product, std::function<void()> onConfirm,
                                       std::function<void()> onCancel) {
    // An answered session may still be held here; Answer then returns at once, so only an open one
    // gets its cancel. That callback runs before the new session exists.
    if (session_)
        Answer(session_, false);
    session_ = std::make_shared<Session>();
    session_->onConfirm = std::move(onConfirm);
    session_->onCancel = std::move(onCancel);
    session_->overlay = Build(product, session_);
}

GameObject* ScreenStorePresenter::Build(const StoreProduct& product,
                                        const std::shared_ptr<Session>& session) {
    Canvas* canvas = engine_.CreateCanvas(std::string(kRootName), kSortOrder);
    GameObject& root = canvas->Owner();
    engine_.DontDestroyOnLoad(&root);

    // Darkens everything behind and takes the clicks meant for it.
    GameObject* dim = root.CreateUIChild("Dim");
    dim->GetRect()->Stretch();
    dim->AddComponent<UIImage>()->color = kDim;

    // The panel and its shadow open together.
    GameObject* dialog = root.CreateUIChild("StoreDialog");
    dialog->GetRect()->Place({0.5f, 0.5f}, {}, kPanelSize);
    GameObject* shadow = dialog->CreateUIChild("Shadow");
    // The shadow is 16 units larger on each side, 912 by 592 for this panel, to leave room for the
    // blur, and hangs 8 units lower.
    shadow->GetRect()->Place({0.5f, 0.5f}, {0.0f, -8.0f},
                             kPanelSize + Vec2{2.0f * kShadowBlur, 2.0f * kShadowBlur});
    auto* shadowLook = shadow->AddComponent<NineSlicePanel>();
    shadowLook->sprite = Shadow(engine_);
    shadowLook->raycastTarget = false;
    NineSlicePanel* panel = ControlFactory::CreatePanel(*dialog, "StorePanel", kPanelSize);
    GameObject& box = panel->Owner();

    GameObject* band = box.CreateUIChild("HeaderBand");
    band->GetRect()->SetAnchors({0, 1}, {1, 1});
    band->GetRect()->SetPivot({0.5f, 1.0f});
    // Two units in from the top and sides keep the panel's edge visible; the band is then 110
    // high. Its corner radius below is smaller by the same 2 units so that the curves stay
    // parallel.
    band->GetRect()->SetOffsets({2, -kBandHeight}, {-2, -2});
    auto* bandLook = band->AddComponent<NineSlicePanel>();
    bandLook->sprite = ControlStyle::Rounded(engine_, ControlStyle::kPanelRadius - 2.0f);
    bandLook->color = ControlStyle::kHeader;
    bandLook->raycastTarget = false;
    // Squares the band's lower corners off against the panel body.
    GameObject* bandFoot = band->CreateUIChild("Foot");
    bandFoot->GetRect()->SetAnchors({0, 0}, {1, 0});
    bandFoot->GetRect()->SetPivot({0.5f, 0.0f});
    bandFoot->GetRect()->SetOffsets({0, 0}, {0, ControlStyle::kPanelRadius});
    auto* footLook = bandFoot->AddComponent<UIImage>();
    footLook->color = ControlStyle::kHeader;
    footLook->raycastTarget = false;
    Text* header = AddText(*band, "StoreHeader", "<b>" + std::string(kHeaderText) + "</b>", 44.0f,
                           TextAlign::Center, ControlStyle::kText);
    Inset(header->Owner(), ControlStyle::kPadding, 0, ControlStyle::kPadding, 0);

    const float pad = ControlStyle::kPadding;
    GameObject* icon = box.CreateUIChild("StoreProductIcon");
    icon->GetRect()->Place({0.0f, 1.0f}, {pad, -kBandHeight - pad}, {160, 160});
    auto* iconLook = icon->AddComponent<UIImage>();
    iconLook->sprite = TokenBadge(engine_);
    iconLook->raycastTarget = false;

    const float textLeft = pad + 160.0f + pad;
    // The rows start 16 below the icon's top edge. Title and price are 64 high with 8 between
    // them, 136 in all, so they end 8 above the icon's bottom.
    const float rowTop = kBandHeight + pad + 16.0f;
    Text* title = AddText(box, kTitleName, "<b>" + product.title + "</b>", 44.0f, TextAlign::Left,
                          ControlStyle::kText);
    title->GetRect()->SetAnchors({0, 1}, {1, 1});
    title->GetRect()->SetPivot({0.0f, 1.0f});
    title->GetRect()->SetOffsets({textLeft, -rowTop - 64.0f}, {-pad, -rowTop});
    Text* price = AddText(box, kPriceName, "<b>" + product.priceText + "</b>", 44.0f,
                          TextAlign::Left, ControlStyle::kAccent);
    price->GetRect()->SetAnchors({0, 1}, {1, 1});
    price->GetRect()->SetPivot({0.0f, 1.0f});
    price->GetRect()->SetOffsets({textLeft, -rowTop - 136.0f}, {-pad, -rowTop - 72.0f});

    Text* note = AddText(box, "StoreNote", std::string(kNoteText), ControlStyle::kSmallSize,
                         TextAlign::Center, ControlStyle::kTextSecondary);
    note->GetRect()->SetAnchors({0, 0}, {1, 0});
    note->GetRect()->SetPivot({0.5f, 0.0f});
    // Sits 20 above the 96-high buttons and is 40 high.
    note->GetRect()->SetOffsets({pad, pad + 96.0f + 20.0f}, {-pad, pad + 96.0f + 60.0f});

    // Two buttons share the width left after three paddings: left edge, gap and right edge.
    const Vec2 buttonSize{(kPanelSize.x - 3.0f * pad) * 0.5f, 96.0f};
    // A strong pointer in the listeners would keep the session and its callbacks alive for as long
    // as the buttons exist.
    std::weak_ptr<Session> weak = session;
    Button* cancel = ControlFactory::CreateButton(box, std::string(kCancelName), "Cancel",
                                                  ButtonKind::Neutral, buttonSize);
    cancel->GetRect()->Place({0.0f, 0.0f}, {pad, pad}, buttonSize);
    cancel->onClick.AddListener([weak] {
        if (auto s = weak.lock())
            Answer(s, false);
    });
    Button* buy = ControlFactory::CreateButton(box, std::string(kBuyName), "Buy",
                                               ButtonKind::Positive, buttonSize);
    buy->GetRect()->Place({1.0f, 0.0f}, {-pad, pad}, buttonSize);
    buy->onClick.AddListener([weak] {
        if (auto s = weak.lock())
            Answer(s, true);
    });

    OverlayMotion::Open(root, dialog);
    return &root;
}

}  // namespace mw

/*
 * Plays a made-up advertisement on an overlay canvas and reports through one callback whether it
 * ran to the end. Show starts a Session, Build creates its objects and keeps weak references to
 * those that change, and Update advances the clock and calls Animate, which works out each
 * position from the elapsed time alone. Finish reports true when the clock runs out, and false for
 * the skip button or a newer Show; the destructor ends the session without calling back. The
 * session must be stored in the presenter before Build runs, because the skip button takes its
 * weak pointer from there.
 */
#include "engine/platformui/ScreenVideoPresenter.h"

#include <algorithm>
#include <array>
#include <cmath>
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

constexpr float kPi = 3.14159265f;
constexpr float kHorizon = 0.34f;  // top of the turf, as a fraction of the screen height
constexpr float kStrideSeconds = 0.12f;

// make runs only when the name is not registered yet, so each picture needs a name of its own; two
// drawings under one name would both show the first.
template <class Make>
std::shared_ptr<const Sprite> Cached(Engine& engine, const std::string& name, Make make) {
    if (auto s = engine.Sprites().Get(name))
        return s;
    ShapeBaker baker(engine.GetRenderer());
    std::shared_ptr<const Sprite> sprite = make(baker);
    engine.Sprites().Add(name, sprite);
    return sprite;
}

std::shared_ptr<const Sprite> Sky(Engine& engine) {
    return Cached(engine, "mw.platformui.ad-sky", [](ShapeBaker& b) {
        // The colour changes only from top to bottom, so a strip 16 units wide can be stretched
        // over the whole screen.
        return b.Custom({16.0f, 256.0f}, [](PixelCanvas& c, float k) {
            c.FillRect({0, 0, 16.0f * k, 256.0f * k},
                       Paint::Linear({0, 0}, Color::FromRGB(0x8ED1F2), {0, 256.0f * k},
                                     Color::FromRGB(0xD9F1FB)));
        });
    });
}

// Turf with mown stripes, a sand track across its top and the white rail above the sand.
std::shared_ptr<const Sprite> Ground(Engine& engine) {
    return Cached(engine, "mw.platformui.ad-ground", [](ShapeBaker& b) {
        return b.Custom({512.0f, 256.0f}, [](PixelCanvas& c, float k) {
            c.FillRect({0, 0, 512.0f * k, 256.0f * k}, Color::FromRGB(0x4E9A3E));
            for (int i = 0; i < 8; i += 2)
                c.FillRect({i * 64.0f * k, 0, 64.0f * k, 256.0f * k}, Color::FromRGB(0x58A847));
            c.FillRect({0, 18.0f * k, 512.0f * k, 120.0f * k}, Color::FromRGB(0xD8B27A));
            c.FillRect({0, 10.0f * k, 512.0f * k, 8.0f * k}, Color::White());
            for (int i = 0; i < 16; ++i)
                c.FillRect({(i * 32.0f + 12.0f) * k, 0, 6.0f * k, 18.0f * k}, Color::White());
        });
    });
}

std::shared_ptr<const Sprite> Coin(Engine& engine) {
    return Cached(engine, "mw.platformui.ad-coin", [](ShapeBaker& b) {
        return b.Custom({64.0f, 64.0f}, [](PixelCanvas& c, float k) {
            const Vec2 centre{32.0f * k, 32.0f * k};
            c.FillCircle(centre, 31.0f * k, Color::FromRGB(0xC9952B));
            c.FillCircle(centre, 25.0f * k, Color::FromRGB(0xF5C542));
            c.StrokeCircle(centre, 18.0f * k, 3.0f * k, Color::FromRGB(0xC9952B));
            c.FillCircle({24.0f * k, 22.0f * k}, 6.0f * k, Color::FromRGB(0xFFF1B8));
        });
    });
}

UIImage* Image(GameObject& parent, std::string name, std::shared_ptr<const Sprite> sprite,
               Color color = Color::White()) {
    GameObject* o = parent.CreateUIChild(std::move(name));
    auto* img = o->AddComponent<UIImage>();
    img->sprite = std::move(sprite);
    img->color = color;
    img->raycastTarget = false;
    return img;
}

// Centred at a fraction of the parent.
void At(GameObject& o, Vec2 fraction, Vec2 size) {
    o.GetRect()->SetAnchors(fraction, fraction);
    o.GetRect()->SetPivot({0.5f, 0.5f});
    // With both anchors on one point the size delta is the size itself. Animate later moves only
    // the anchors, so the zero offset set here keeps a piece centred on its fraction of the
    // screen.
    o.GetRect()->SetAnchoredPosition({});
    o.GetRect()->SetSizeDelta(size);
}

}  // namespace

ScreenVideoPresenter::~ScreenVideoPresenter() {
    if (session_) {
        session_->finished = true;
        session_->done = nullptr;
        if (GameObject* overlay = session_->overlay.Get())
            overlay->Destroy();
    }
}

int ScreenVideoPresenter::CountdownSeconds() const {
    if (!Showing())
        return 0;
    double left = session_->length - session_->elapsed;
    // Rounds up, so 29.5 seconds left shows 30. The 1e-9 absorbs rounding in the summed time:
    // 5.0000000001 left shows 5, not 6. Animate repeats this formula for the label, and the two
    // must stay the same.
    return left > 0 ? static_cast<int>(std::ceil(left - 1e-9)) : 0;
}

bool ScreenVideoPresenter::SkipVisible() const {
    GameObject* skip = session_ ? session_->skip.Get() : nullptr;
    return Showing() && skip && skip->ActiveSelf();
}

void ScreenVideoPresenter::Finish(const std::shared_ptr<Session>& session, bool completed) {
    if (session->finished)
        return;
    // Set before the callback, so that a later click or a nested call finds the session over and
    // returns.
    session->finished = true;
    if (GameObject* overlay = session->overlay.Get())
        OverlayMotion::Close(*overlay);
    auto done = std::move(session->done);
    session->done = nullptr;
    if (done)
        done(completed);
}

void ScreenVideoPresenter::Show(double seconds, std::function<void(bool completed)> done) {
    if (session_)
        Finish(session_, false);
    session_ = std::make_shared<Session>();
    session_->done = std::move(done);
    // A negative length becomes 0. Such a video still opens, and the next Update completes it,
    // even with 0 seconds passed.
    session_->length = std::max(0.0, seconds);
    Build(*session_);
    // Places the pieces and fills the countdown for time 0; Build leaves the runners and coins at
    // mid-screen and the label blank.
    Animate(*session_);
}

void ScreenVideoPresenter::Update(double seconds) {
    // Showing does not look at the overlay, so the clock runs on and the callback still comes if
    // the overlay was destroyed elsewhere.
    if (!Showing())
        return;
    // A local owner keeps the session alive through Finish, whose callback may replace or drop
    // session_.
    std::shared_ptr<Session> session = session_;
    session->elapsed += std::max(0.0, seconds);
    if (session->elapsed >= session->length) {
        Finish(session, true);
        return;
    }
    Animate(*session);
}

void ScreenVideoPresenter::Animate(Session& s) const {
    const float t = static_cast<float>(s.elapsed);
    for (const Piece& coin : s.coins) {
        if (GameObject* o = coin.object.Get()) {
            // Runs from -0.1 to 1.1 of the width, so the jump back happens outside the picture.
            // Coin 1 has phase 0.2 and speed 0.11: it starts at 0.1 and wraps after 1.0 / 0.11,
            // about 9 seconds.
            float x = std::fmod(coin.phase + t * coin.speed, 1.2f) - 0.1f;
            // The absolute sine gives 2.2 hops a second, from 0.44 up to 0.60 of the height; phase
            // * 7 spreads the starts.
            float hop = std::fabs(std::sin((coin.phase * 7.0f + t * 2.2f) * kPi));
            o->GetRect()->SetAnchors({x, 0.44f + 0.16f * hop}, {x, 0.44f + 0.16f * hop});
        }
    }
    // Flips between 0 and 1 every 0.12 seconds: at t = 0.3 the division gives 2.5, cut to 2, so
    // stride 0.
    const int stride = static_cast<int>(t / kStrideSeconds) % 2;
    for (size_t i = 0; i < s.hounds.size(); ++i) {
        const Piece& hound = s.hounds[i];
        if (GameObject* o = hound.object.Get()) {
            float x = std::fmod(hound.phase + t * hound.speed, 1.4f) - 0.2f;
            // Lanes lie 0.035 apart: 0.27, 0.235 and 0.20 of the height for runners 0, 1 and 2,
            // with a bob of 0.008 either way four times a second.
            float y = kHorizon - 0.07f - 0.035f * static_cast<float>(i) +
                      0.008f * std::sin((t * 8.0f + hound.phase * 5.0f) * kPi);
            o->GetRect()->SetAnchors({x, y}, {x, y});
            // Adding the index puts neighbouring runners in opposite strides. runner_ is set
            // whenever there are hounds, since Build creates none without it.
            if (auto* img = o->GetComponent<UIImage>())
                img->sprite = runner_(engine_, (stride + static_cast<int>(i)) % 2);
        }
    }
    if (GameObject* title = s.title.Get()) {
        float pulse = 1.0f + 0.025f * std::sin(t * 2.0f * kPi);
        title->GetRect()->SetLocalScale({pulse, pulse});
    }
    // A zero length shows a full bar and avoids dividing by zero.
    if (UIImage* bar = s.progress.Get())
        bar->fillAmount =
            s.length > 0 ? std::clamp(t / static_cast<float>(s.length), 0.0f, 1.0f) : 1.0f;
    if (Text* countdown = s.countdown.Get()) {
        double left = s.length - s.elapsed;
        int whole = left > 0 ? static_cast<int>(std::ceil(left - 1e-9)) : 0;
        countdown->SetText("<b>" + std::to_string(whole) + "</b>");
    }
    // Checked on each step. If skipAfter_ is positive and not less than the video's length, the
    // button never appears, because Update finishes first.
    if (GameObject* skip = s.skip.Get())
        skip->SetActive(s.elapsed >= skipAfter_);
}

void ScreenVideoPresenter::Build(Session& s) {
    Canvas* canvas = engine_.CreateCanvas(std::string(kRootName), kSortOrder);
    GameObject& root = canvas->Owner();
    engine_.DontDestroyOnLoad(&root);
    s.overlay = &root;

    // The sky also takes every click meant for the game behind.
    GameObject* sky = root.CreateUIChild("VideoSky");
    sky->GetRect()->Stretch();
    auto* skyLook = sky->AddComponent<UIImage>();
    skyLook->sprite = Sky(engine_);

    UIImage* sun =
        Image(root, "VideoSun", ControlStyle::Disc(engine_, 90.0f), Color::FromRGB(0xFFD54A));
    At(sun->Owner(), {0.84f, 0.8f}, {180, 180});

    UIImage* ground = Image(root, "VideoGround", Ground(engine_));
    ground->Owner().GetRect()->SetAnchors({0, 0}, {1, kHorizon});
    ground->Owner().GetRect()->SetOffsets({}, {});

    // One entry per runner; the loop below starts at the last index, 2, so more runners need more
    // entries in both arrays and a new start value.
    const std::array<Color, 3> coats = {Color::FromRGB(0x6E4423), Color::FromRGB(0x3B3B46),
                                        Color::FromRGB(0xA8703A)};
    const std::array<Color, 3> blankets = {Color::FromRGB(0xFF3232), Color::FromRGB(0x3FB950),
                                           Color::FromRGB(0xFFB000)};
    // An empty runner_ starts the loop at -1 and skips it, so the empty function is never called.
    for (int i = runner_ ? 2 : -1; i >= 0; --i) {  // the nearest runner drawn last
        UIImage* hound = Image(root, "VideoHound" + std::to_string(i), runner_(engine_, 0),
                               coats[static_cast<size_t>(i)]);
        At(hound->Owner(), {0.5f, kHorizon}, {240, 140});
        GameObject* blanket = hound->Owner().CreateUIChild("Blanket");
        blanket->GetRect()->Place({0.0f, 0.0f}, {84.0f, 62.0f}, {64, 30});
        auto* look = blanket->AddComponent<NineSlicePanel>();
        look->sprite = ControlStyle::Rounded(engine_, 8.0f);
        look->color = blankets[static_cast<size_t>(i)];
        look->raycastTarget = false;
        // Built from 2 down to 0 but inserted at the front, so hounds[i] is VideoHound i, as
        // Animate's lanes expect. Phases are 0.15, 0.52 and 0.89 and speeds 0.16, 0.19 and 0.22,
        // so the runners overtake each other.
        s.hounds.insert(s.hounds.begin(),
                        Piece{&hound->Owner(), 0.15f + 0.37f * i, 0.16f + 0.03f * i});
    }

    for (int i = 0; i < 6; ++i) {
        UIImage* coin = Image(root, "VideoCoin" + std::to_string(i), Coin(engine_));
        At(coin->Owner(), {0.5f, 0.6f}, {72, 72});
        s.coins.push_back(Piece{&coin->Owner(), 0.2f * i, 0.09f + 0.02f * (i % 3)});
    }

    // The title card.
    NineSlicePanel* card = ControlFactory::CreatePanel(root, "VideoTitleCard", {900, 220});
    card->raycastTarget = false;
    At(card->Owner(), {0.5f, 0.74f}, {900, 220});
    // The whole card is kept, so the tagline pulses together with the title.
    s.title = &card->Owner();
    Text* title = ControlFactory::CreateLabel(card->Owner(), "VideoTitle",
                                              "<b>" + std::string(kTitleText) + "</b>", {836, 96},
                                              80.0f, TextAlign::Center);
    title->GetRect()->SetAnchoredPosition({0, 34});
    Text* tagline = ControlFactory::CreateLabel(
        card->Owner(), "VideoTagline", "Test advertisement: watch to the end for your reward",
        {836, 48}, ControlStyle::kSmallSize, TextAlign::Center);
    tagline->color = ControlStyle::kTextSecondary;
    tagline->GetRect()->SetAnchoredPosition({0, -52});

    // "AD" tag, top left.
    GameObject* tag = root.CreateUIChild("VideoAdTag");
    tag->GetRect()->Place({0, 1}, {32, -32}, {96, 56});
    auto* tagLook = tag->AddComponent<NineSlicePanel>();
    tagLook->sprite = ControlStyle::Rounded(engine_, 12.0f);
    tagLook->color = ControlStyle::kAccent;
    tagLook->raycastTarget = false;
    Text* tagText = ControlFactory::CreateLabel(*tag, "Label", "<b>AD</b>", {96, 56},
                                                ControlStyle::kSmallSize, TextAlign::Center);
    tagText->color = Color::FromRGB(0x1E2A3A);

    // The countdown, top right.
    GameObject* clock = root.CreateUIChild("VideoClock");
    clock->GetRect()->Place({1, 1}, {-32, -32}, {112, 112});
    auto* ring = clock->AddComponent<UIImage>();
    ring->sprite = ControlStyle::Disc(engine_, 56.0f);
    ring->color = ControlStyle::kPanel;
    ring->raycastTarget = false;
    GameObject* rim = clock->CreateUIChild("Rim");
    rim->GetRect()->Stretch();
    auto* rimLook = rim->AddComponent<NineSlicePanel>();
    rimLook->sprite = ControlStyle::Frame(engine_, 56.0f, 4.0f);
    rimLook->color = ControlStyle::kAccent;
    rimLook->raycastTarget = false;
    Text* countdown = ControlFactory::CreateLabel(*clock, std::string(kCountdownName), "",
                                                  {112, 112}, 52.0f, TextAlign::Center);
    s.countdown = countdown;

    // Progress along the bottom edge.
    UIImage* track = Image(root, "VideoProgressTrack", nullptr, Color::FromRGB(0x000000, 0.35f));
    track->Owner().GetRect()->SetAnchors({0, 0}, {1, 0});
    track->Owner().GetRect()->SetPivot({0.5f, 0.0f});
    track->Owner().GetRect()->SetOffsets({0, 0}, {0, 12});
    UIImage* bar = Image(track->Owner(), "VideoProgress", nullptr, ControlStyle::kAccent);
    bar->Owner().GetRect()->Stretch();
    bar->type = UIImage::Type::Filled;
    bar->fillOrigin = UIImage::FillOrigin::Left;
    s.progress = bar;

    Button* skip = ControlFactory::CreateButton(root, std::string(kSkipName), "Skip",
                                                ButtonKind::Neutral, {240, 88});
    skip->GetRect()->Place({1, 0}, {-32, 44}, {240, 88});
    std::weak_ptr<Session> weak = session_;
    skip->onClick.AddListener([weak] {
        if (auto locked = weak.lock())
            Finish(locked, false);
    });
    s.skip = &skip->Owner();
    skip->Owner().SetActive(false);

    OverlayMotion::Open(root, nullptr);
}

}  // namespace mw

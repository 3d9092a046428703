/*
 * Builds a scene that exercises the engine: a world of sprites, a recoloured hound and rain behind
 * a canvas with rich text, a scrolling list, easing tracks, a button and a fading badge. Build
 * makes one ShapeBaker, registers the inline icons, fills the world and then adds the panels,
 * sharing the baked sprites between them. After that the small components at the top keep things
 * moving, either from the engine's clock in Update or through tweens filed under their owner's id.
 * Pointer input reaches the button, the list and the text links because decorative elements have
 * raycasts switched off.
 */
#include "app/EngineDemo.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/Material.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/ParticleEmitter.h"
#include "engine/draw/RectMask.h"
#include "engine/draw/ShapeBaker.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/input/LinkClickHandler.h"
#include "engine/input/PointerHandlers.h"
#include "engine/log/Log.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenManager.h"

namespace mw {

const char* const EngineDemo::kRichSample =
    "<b>Bold</b>, <i>italic</i> and <b><i>bold italic</i></b>. "
    "<color=#FFB000>Accent</color>, <color=#BAFF82>your own</color> and "
    "<color=#FF3232>other players</color>.\n"
    "<size=44>Heading 44</size> and <size=22>small 22</size> type.\n"
    "A <link=help><color=#FFB000>link you can click</color></link> inside a sentence.\n"
    "Cash <sprite=0> 12,500 and tokens <sprite name=token> 40.<br>"
    "A line break came before this sentence, which is long enough to wrap at the edge of "
    "its box while 100\u00A0000\u00A0cash stays together.";

namespace {

const Color kPanel = Color::FromRGB(0x1E2A3A, 0.94f);
const Color kBorder = Color::FromRGB(0x3A4E66);
const Color kHeader = Color::FromRGB(0x2C3E55);
const Color kSecondary = Color::FromRGB(0xB8C7D9);
const Color kAccent = Color::FromRGB(0xFFB000);

// Drifts around where it started.
class Drift : public Component {
public:
    // Speed scales the clock, phase shifts the start so that neighbours don't move in step, and
    // amplitude is the furthest offset on each axis in the parent's units.
    Drift(float speed, float phase, Vec2 amplitude)
        : speed_(speed), phase_(phase), amplitude_(amplitude) {}

protected:
    // Home is read once, when the component starts, so the object must have been placed by then.
    void Start() override { home_ = GetTransform().LocalPosition(); }
    void Update() override {
        float t = static_cast<float>(GetEngine().GetTime().time) * speed_ + phase_;
        // Each frame is computed from home, not from the previous position, so rounding errors
        // don't build up and the offset stays within the amplitude. The factor 1.3 makes the
        // vertical swing faster than the horizontal one: the path closes only after 10 swings
        // across and 13 up and down, and looks less like a plain ellipse.
        GetTransform().SetLocalPosition(
            home_ + Vec2{std::sin(t) * amplitude_.x, std::cos(t * 1.3f) * amplitude_.y});
    }

private:
    float speed_, phase_;
    Vec2 amplitude_;
    Vec2 home_;
};

// Counts clicks into a label and gives the button a little press bounce.
class ClickCounter : public Component, public PointerClickHandler {
public:
    explicit ClickCounter(Text* label) : label_(label) {}
    void OnPointerClick(const PointerEventData&) override {
        // The count goes up even when the label no longer exists; only the text update depends on
        // it. One click reads "1 time", two read "2 times".
        ++count_;
        if (Text* t = label_.Get()) {
            t->SetText("Clicked <b>" + std::to_string(count_) + "</b> time" +
                       (count_ == 1 ? "" : "s"));
        }
        RectTransform* rect = GetRect();
        // Starts slightly shrunk at 0.9 and returns to 1.0 in a quarter of a second. BackOut
        // overshoots its target before settling, so the button briefly grows past full size, which
        // makes the bounce.
        GetEngine().Tweens().Start(Owner().Id(), "press", 0.9f, 1.0f, 0.25f, Easing::BackOut,
                                   [rect](float s) {
                                       rect->SetLocalScale({s, s});
                                   });
        Log::Info("demo button clicked");
    }

private:
    WeakRef<Text> label_;
    int count_ = 0;
};

// Scrolls a content rectangle inside its masked viewport by drag and wheel.
class DemoScroll : public Component, public DragHandler, public ScrollHandler {
public:
    DemoScroll(RectTransform* content, float contentHeight, float viewHeight)
        : content_(content), max_(std::max(0.0f, contentHeight - viewHeight)) {}
    void OnDrag(const PointerEventData& d) override {
        Canvas* canvas = Owner().GetComponentInParent<Canvas>();
        float s = canvas ? canvas->ScaleFactor() : 1.0f;
        // Pointer movement is in screen pixels while the content moves in canvas units, so the
        // delta is divided by the canvas scale: 30 pixels at a scale of 1.5 move the list 20
        // units, and the row stays under the pointer.
        MoveTo(content_->AnchoredPosition().y + d.delta.y / s);
    }
    void OnScroll(const PointerEventData& d) override {
        // A larger y moves the content up and shows later rows, so a negative wheel delta scrolls
        // down. A delta of -1 from y = 180 leads to 240.
        MoveTo(content_->AnchoredPosition().y - d.scrollDelta.y * 60.0f);
    }
    // Drag, wheel and the initial position all pass through here, which is what keeps the content
    // within its range. The x is reset to 0, so the list can't slip sideways.
    void MoveTo(float y) { content_->SetAnchoredPosition({0, std::clamp(y, 0.0f, max_)}); }

private:
    // Not owned. In BuildList it points to a child of the object that holds the component.
    RectTransform* content_;
    float max_;
};

// Moves a dot along its track with one easing, over and over.
class EasingRow : public Component {
public:
    EasingRow(Easing easing, RectTransform* dot, float track)
        : easing_(easing), dot_(dot), track_(track) {}

protected:
    void Start() override { Run(); }

private:
    // Runs one pass of 2 s, waits 0.6 s and then calls itself through a delayed call, giving a
    // cycle of 2.6 s. Each pass starts from the tween manager and not from inside the last one, so
    // the call stack doesn't grow. The move and the wait are both filed under the row's id.
    void Run() {
        RectTransform* dot = dot_;
        float track = track_;
        GetEngine().Tweens().Start(
            Owner().Id(), "ease", 0.0f, 1.0f, 2.0f, easing_,
            [dot, track](float v) {
                // Easings that overshoot give values outside 0 to 1, and the dot is then allowed
                // to run past the ends of its track.
                dot->SetAnchoredPosition({v * track, 0});
            },
            [this]() {
                GetEngine().Tweens().DelayedCall(Owner().Id(), "again", 0.6f, [this]() { Run(); });
            });
    }
    Easing easing_;
    RectTransform* dot_;
    float track_;
};

// Fades a group in and out.
class Pulse : public Component {
protected:
    void Update() override {
        if (auto* g = Owner().GetComponent<CanvasGroup>()) {
            float t = static_cast<float>(GetEngine().GetTime().time);
            // The alpha swings between 0.10 and 1.0, so the group dims but stays faintly visible.
            // It is fully opaque at time 0, and a full swing takes about 3.1 s.
            g->alpha = 0.55f + 0.45f * std::cos(t * 2.0f);
        }
    }
};

GameObject* AddText(GameObject* parent, const std::string& name, const std::string& text,
                    float size, Color color = Color::White()) {
    GameObject* o = parent->CreateUIChild(name);
    Text* t = o->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = size;
    t->color = color;
    // Labels let the pointer through, so a click on a button's caption reaches the button below. A
    // text that needs clicks has to switch this back on, as BuildTextPanel does for its links.
    t->raycastTarget = false;
    return o;
}

GameObject* AddPanel(GameObject* parent, const std::string& name,
                     const std::shared_ptr<const Sprite>& sprite) {
    GameObject* o = parent->CreateUIChild(name);
    o->AddComponent<NineSlicePanel>()->sprite = sprite;
    return o;
}

// Looks each icon up before baking it, so building the demo again on the same engine doesn't
// register a second copy. The order matters for text that refers to icons by index.
void RegisterIcons(Engine& engine, ShapeBaker& baker) {
    SpriteRegistry& sprites = engine.Sprites();
    if (sprites.IndexOf("cash") < 0) {
        Sprite coin = *baker.Circle(16, Color::FromRGB(0xF5C542), Color::FromRGB(0xC9952B), 3);
        sprites.Add("cash", coin);
    }
    if (sprites.IndexOf("token") < 0) {
        // The callback receives a scale and multiplies each coordinate by it, so the shape is
        // described in sprite units whatever the baked pixel density. The four end circles reach
        // from x = 2 to 34 and from y = 1 to 19, which fits the 36 by 20 area without clipping.
        auto bone = baker.Custom({36, 20}, [](PixelCanvas& c, float s) {
            Color gold = Color::FromRGB(0xF5C542);
            c.FillCapsule({9 * s, 10 * s}, {27 * s, 10 * s}, 4 * s, gold);
            for (float x : {7.0f, 29.0f}) {
                c.FillCircle({x * s, 6 * s}, 5 * s, gold);
                c.FillCircle({x * s, 14 * s}, 5 * s, gold);
            }
        });
        sprites.Add("token", *bone);
    }
}

void BuildWorld(Engine& engine, ShapeBaker& baker) {
    GameObject* cam = engine.CreateObject("Main Camera");
    Camera* camera = cam->AddComponent<Camera>();
    // The view covers y from -5 to 5, and the sky, turf, crowd and rain below are all placed by
    // that range. Changing it means moving them too.
    camera->halfHeight = 5.0f;

    // Sky and turf as plain opaque bands: a software backend fills those fastest.
    GameObject* sky = engine.CreateObject("Sky");
    auto plain = std::make_shared<Sprite>();
    plain->size = {100, 100};  // one world unit, no texture: a rectangle in the tint
    const int bands = 40;
    const Color top = Color::FromRGB(0x8ED1F2), bottom = Color::FromRGB(0xD9F1FB);
    for (int i = 0; i < bands; ++i) {
        // Dividing by one less than the band count makes the first band exactly the top colour (t
        // = 0) and the last exactly the bottom colour (t = 1).
        float t = static_cast<float>(i) / (bands - 1);
        GameObject* band = sky->CreateChild("SkyBand" + std::to_string(i));
        auto* r = band->AddComponent<SpriteRenderer>();
        r->sprite = plain;
        r->color = {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                    top.b + (bottom.b - top.b) * t, 1.0f};
        r->SetSortingOrder(-100);
        r->raycastTarget = false;
        // Each band is 0.25 high, with centres from 4.875 down to -4.875. The 0.02 added to the
        // scale makes neighbours overlap a little, so rounding to pixels can't open a gap between
        // them.
        float h = 10.0f / bands;
        band->GetTransform().SetLocalPosition({0, 5.0f - h * (static_cast<float>(i) + 0.5f)});
        band->GetTransform().SetLocalScale({20.0f, h + 0.02f});
    }
    GameObject* turf = engine.CreateObject("Turf");
    for (int i = 0; i < 20; ++i) {
        GameObject* stripe = turf->CreateChild("TurfStripe" + std::to_string(i));
        auto* r = stripe->AddComponent<SpriteRenderer>();
        r->sprite = plain;
        r->color = Color::FromRGB(i % 2 ? 0x4E9A3E : 0x58A847);
        // Sorting orders build the scene from back to front: sky at -100, turf at -90, crowd at 0
        // to 2, the hound at 10 and rain at 20.
        r->SetSortingOrder(-90);
        r->raycastTarget = false;
        // Twenty stripes, each one unit wide, have centres from -9.5 to 9.5 and so cover -10 to
        // 10. A height of 2 around y = -4 fills the view's bottom from -5 to -3.
        stripe->GetTransform().SetLocalPosition({-9.5f + static_cast<float>(i), -4.0f});
        stripe->GetTransform().SetLocalScale({1.0f, 2.0f});
    }

    // The drifting crowd: one baked circle, many tints and sorting orders.
    auto dot = baker.Circle(24, Color::White(), Color::White().WithAlpha(0.6f), 4);
    // Baked in white, like the circle, so that the tint set on each renderer decides the visible
    // colour.
    auto star = baker.Polygon({48, 48},
                              std::vector<Vec2>{{24, 2},
                                                {30, 18},
                                                {46, 18},
                                                {33, 28},
                                                {38, 45},
                                                {24, 35},
                                                {10, 45},
                                                {15, 28},
                                                {2, 18},
                                                {18, 18}},
                              Color::White());
    const uint32_t palette[] = {0xFFB000, 0xBAFF82, 0xFF3232, 0xF5C542,
                                0x3FB950, 0xFFFFFF, 0xD9534F};
    GameObject* crowd = engine.CreateObject("Crowd");
    // A fixed seed gives the same sequence of numbers on each run, which keeps screenshots
    // comparable.
    uint32_t seed = 12345;
    auto rnd = [&seed]() {
        // Unsigned arithmetic wraps on overflow, and the generator relies on that. Dropping the
        // low 8 bits leaves 24, which a float holds exactly, so the result lies in 0 to 1 with 1
        // excluded. The first draw is about 0.02.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < EngineDemo::kSprites; ++i) {
        GameObject* o = crowd->CreateChild("Sprite" + std::to_string(i));
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = i % 5 == 0 ? star : dot;
        // Shape, colour, order and size repeat every 5, 7, 3 and 4 sprites. These counts share no
        // factor, so a combination comes back only after 420 sprites. The 7 has to match the
        // length of the palette.
        r->color = Color::FromRGB(palette[i % 7], 0.85f);
        r->SetSortingOrder(i % 3);
        r->raycastTarget = false;
        // A few sizes: a software backend keeps scaled copies per size.
        float size = 0.2f + 0.1f * static_cast<float>(i % 4);
        // Values in braces are evaluated left to right, so x takes the first draw and y the
        // second; the first sprite lands near x = -8.4. Each sprite uses five draws, two here and
        // three for its drift, so adding or removing one moves all the sprites after it.
        o->GetTransform().SetLocalPosition({-8.8f + rnd() * 17.6f, -4.6f + rnd() * 9.2f});
        o->GetTransform().SetLocalScale({size, size});
        o->AddComponent<Drift>(0.5f + rnd(), rnd() * 6.28f, Vec2{0.2f + rnd() * 0.4f, 0.2f});
    }

    // A sprite whose material colours three regions, like a hound's coat, blanket and collar.
    auto body = baker.Custom({160, 90}, [](PixelCanvas& c, float s) {
        c.FillEllipse({80 * s, 50 * s}, {62 * s, 30 * s}, Color::White());
        c.FillCircle({140 * s, 26 * s}, 16 * s, Color::White());
    });
    auto blanket = baker.Custom({160, 90}, [](PixelCanvas& c, float s) {
        c.FillRoundedRect({52 * s, 24 * s, 50 * s, 40 * s}, 8 * s, Color::White());
    });
    auto collar = baker.Custom({160, 90}, [](PixelCanvas& c, float s) {
        c.FillRect({124 * s, 36 * s, 10 * s, 14 * s}, Color::White());
    });
    auto material = std::make_shared<Material>();
    material->SetColor("color1", Color::FromRGB(0xA8703A));
    material->SetColor("color2", Color::FromRGB(0x2C3E55));
    material->SetColor("color3", Color::FromRGB(0xFFB000));
    // A layer names its colour by key, so the blanket follows color2 and the collar color3.
    material->AddLayer(blanket, "color2");
    material->AddLayer(collar, "color3");
    // The base sprite is coloured by the main colour, which is taken from color1 here; color1 must
    // therefore be set beforehand.
    material->SetColor(Material::kMainColor, material->GetColor("color1"));
    GameObject* coat = engine.CreateObject("Coat");
    auto* cr = coat->AddComponent<SpriteRenderer>();
    cr->sprite = body;
    cr->material = material;
    cr->SetSortingOrder(10);
    coat->GetTransform().SetLocalPosition({0.6f, 0.6f});
    coat->GetTransform().SetLocalScale({0.7f, 0.7f});

    // Light rain.
    GameObject* rain = engine.CreateObject("Rain");
    // Drops start just above the view's top edge at 5, so they don't appear out of nothing.
    rain->GetTransform().SetLocalPosition({0, 5.2f});
    auto* em = rain->AddComponent<ParticleEmitter>(400, 7);
    em->emitBox = {18, 0};
    em->rate = 90;
    // At 5 to 7 units per second a drop covers 11 to 15.4 units in its life, enough to cross the
    // full height of 10. With 90 drops a second, about 198 are alive once the shower is steady.
    em->lifetime = 2.2f;
    em->minSpeed = 5;
    em->maxSpeed = 7;
    em->direction = -100;
    em->spread = 3;
    em->startSize = em->endSize = 0.04f;
    em->stretch = 3.0f;
    em->startColor = Color::FromRGB(0xFFFFFF, 0.7f);
    em->endColor = Color::FromRGB(0xFFFFFF, 0.2f);
    em->SetSortingOrder(20);
    em->raycastTarget = false;
    em->Simulate(0.0f);
    for (int i = 0; i < 120; ++i) {
        // 120 steps of 1/60 s add up to 2 s, close to the lifetime of 2.2 s, so the shower is
        // almost at full density in the first frame. The settings above have to come first, or the
        // early drops would be made without them.
        em->Simulate(1.0f / 60.0f);  // start mid-shower
    }
}

void BuildTextPanel(GameObject* root, const std::shared_ptr<const Sprite>& panelSprite) {
    GameObject* panel = AddPanel(root, "TextPanel", panelSprite);
    panel->GetRect()->SetAnchors({0, 1}, {0, 1});
    panel->GetRect()->SetPivot({0, 1});
    panel->GetRect()->SetAnchoredPosition({40, -40});
    panel->GetRect()->SetSizeDelta({700, 620});

    GameObject* title = AddText(panel, "Title", "<b>Rich text</b>", 44);
    title->GetRect()->SetAnchors({0, 1}, {1, 1});
    title->GetRect()->SetPivot({0.5f, 1});
    title->GetRect()->SetOffsets({32, -92}, {-32, -28});

    GameObject* body = AddText(panel, "RichSample", EngineDemo::kRichSample, 30);
    body->GetRect()->Stretch();
    // The title ends 92 units below the panel's top, and the text begins at 100, with a margin of
    // 32 on the other sides.
    body->GetRect()->SetOffsets({32, 32}, {-32, -100});
    Text* text = body->GetComponent<Text>();
    // AddText switched raycasts off; without them the link handler on this object would get no
    // clicks.
    text->raycastTarget = true;
    text->lineSpacing = 1.1f;
    auto* links = body->AddComponent<LinkClickHandler>();
    links->onLink = [](const std::string& id) { Log::Info("demo link clicked: " + id); };
}

void BuildList(Engine& engine, GameObject* root, const std::shared_ptr<const Sprite>& panelSprite,
               const std::shared_ptr<const Sprite>& rowSprite) {
    GameObject* panel = AddPanel(root, "ListPanel", panelSprite);
    panel->GetRect()->SetAnchors({1, 1}, {1, 1});
    panel->GetRect()->SetPivot({1, 1});
    panel->GetRect()->SetAnchoredPosition({-40, -40});
    panel->GetRect()->SetSizeDelta({500, 620});

    GameObject* title = AddText(panel, "ListTitle", "<b>Scrolling list</b>", 44);
    title->GetRect()->SetAnchors({0, 1}, {1, 1});
    title->GetRect()->SetPivot({0.5f, 1});
    title->GetRect()->SetOffsets({32, -92}, {-32, -28});

    GameObject* view = panel->CreateUIChild("ListView");
    view->GetRect()->Stretch();
    view->GetRect()->SetOffsets({24, 24}, {-24, -104});
    view->AddComponent<RectMask>();
    // Gives the view a surface for the pointer. The rows' backgrounds and labels ignore raycasts,
    // so drags and wheel turns anywhere in the list land here, where DemoScroll handles them.
    UIImage* hit = view->AddComponent<UIImage>();
    hit->color = Color::FromRGB(0x0F1722, 0.6f);
    // The view height is worked out by hand: the panel's 620 less the insets of 24 below and 104
    // above, which leaves 492. Change it together with the panel size or the offsets, or the
    // scroll range will no longer end at the last row.
    const float rowH = 72, viewH = 620 - 128;
    GameObject* content = view->CreateUIChild("ListContent");
    content->GetRect()->SetAnchors({0, 1}, {1, 1});
    content->GetRect()->SetPivot({0.5f, 1});
    content->GetRect()->SetSizeDelta({0, rowH * EngineDemo::kListRows});
    auto* scroll =
        view->AddComponent<DemoScroll>(content->GetRect(), rowH * EngineDemo::kListRows, viewH);
    // 2.5 rows of 72 give 180, which cuts the third row in half at the top. The lower edge then
    // falls at 672, a third of the way into the tenth row.
    scroll->MoveTo(rowH * 2.5f);  // start between rows so the clipping shows at both edges
    for (int i = 0; i < EngineDemo::kListRows; ++i) {
        GameObject* row = content->CreateUIChild("Row" + std::to_string(i + 1));
        row->GetRect()->SetAnchors({0, 1}, {1, 1});
        row->GetRect()->SetPivot({0.5f, 1});
        // Each row takes 72 units and is inset by 6 above and below: the first spans -6 to -66,
        // which leaves 12 between rows.
        row->GetRect()->SetOffsets({8, -rowH * static_cast<float>(i + 1) + 6},
                                   {-8, -rowH * static_cast<float>(i) - 6});
        auto* bg = row->AddComponent<NineSlicePanel>();
        bg->sprite = rowSprite;
        bg->color = i % 2 ? Color::FromRGB(0x3A4E66) : Color::FromRGB(0x2C3E55);
        bg->raycastTarget = false;
        GameObject* label = AddText(row, "Label",
                                    "Row " + std::to_string(i + 1) + "  <color=#B8C7D9>hound " +
                                        std::to_string(100 + i * 7) + "</color>",
                                    28);
        label->GetRect()->Stretch();
        label->GetRect()->SetOffsets({20, 0}, {-20, 0});
        Text* t = label->GetComponent<Text>();
        t->verticalAlignment = TextVAlign::Middle;
        GameObject* cash = AddText(row, "Cash", "<sprite=0> " + std::to_string((i + 1) * 250), 28,
                                   Color::FromRGB(0xF5C542));
        cash->GetRect()->Stretch();
        cash->GetRect()->SetOffsets({20, 0}, {-20, 0});
        cash->GetComponent<Text>()->alignment = TextAlign::Right;
        cash->GetComponent<Text>()->verticalAlignment = TextVAlign::Middle;
    }
    (void)engine;
}

void BuildEasings(Engine& engine, GameObject* root,
                  const std::shared_ptr<const Sprite>& panelSprite,
                  const std::shared_ptr<const Sprite>& dotSprite) {
    GameObject* panel = AddPanel(root, "EasingPanel", panelSprite);
    panel->GetRect()->SetAnchors({0, 0}, {1, 0});
    panel->GetRect()->SetPivot({0.5f, 0});
    panel->GetRect()->SetOffsets({40, 40}, {-40, 400});
    const float rowH = 44, labelW = 200, track = 560;
    int i = 0;
    for (Easing e : kAllEasings) {
        // The first seven easings fill the left column and the rest go to the right one. Seven
        // lines of 44 below a margin of 24 end at 332, inside the panel's height of 360. Rows are
        // 820 wide and columns start 920 apart, so they don't touch.
        int col = i < 7 ? 0 : 1;
        int line = i < 7 ? i : i - 7;
        float x = 32 + static_cast<float>(col) * 920, y = -24 - rowH * static_cast<float>(line);
        std::string name(EasingName(e));
        GameObject* row = panel->CreateUIChild("Easing" + name);
        row->GetRect()->SetAnchors({0, 1}, {0, 1});
        row->GetRect()->SetPivot({0, 1});
        row->GetRect()->SetAnchoredPosition({x, y});
        row->GetRect()->SetSizeDelta({labelW + track + 60, rowH});
        GameObject* label = AddText(row, "Label", name, 26, kSecondary);
        label->GetRect()->SetAnchors({0, 0}, {0, 1});
        label->GetRect()->SetPivot({0, 0.5f});
        label->GetRect()->SetSizeDelta({labelW, 0});
        label->GetComponent<Text>()->verticalAlignment = TextVAlign::Middle;
        GameObject* line_ = row->CreateUIChild("Track");
        line_->GetRect()->Place({0, 0.5f}, {labelW + 20, 0}, {track + 20, 4});
        auto* lineImg = line_->AddComponent<UIImage>();
        lineImg->color = kBorder;
        lineImg->raycastTarget = false;
        GameObject* dotObj = line_->CreateUIChild("Dot");
        dotObj->GetRect()->Place({0, 0.5f}, {0, 0}, {26, 26});
        // The pivot sits on the dot's left edge, so its position measures the distance from the
        // start of the line to that edge.
        dotObj->GetRect()->SetPivot({0, 0.5f});
        auto* dotImg = dotObj->AddComponent<UIImage>();
        dotImg->sprite = dotSprite;
        dotImg->color = kAccent;
        dotImg->raycastTarget = false;
        // The line is 580 long (track + 20) and the dot 26 wide. A travel of 554 (track - 6)
        // brings the dot's right edge to 554 + 26 = 580, flush with the end of the line when the
        // eased value is 1.
        row->AddComponent<EasingRow>(e, dotObj->GetRect(), track - 6);
        ++i;
    }
    (void)engine;
}

void BuildMiddle(GameObject* root, ShapeBaker& baker) {
    auto buttonSprite = baker.RoundedRect({120, 88}, 20, Color::White());
    GameObject* button = root->CreateUIChild("DemoButton");
    button->GetRect()->Place({0.5f, 1}, {0, -150}, {360, 96});
    auto* bg = button->AddComponent<NineSlicePanel>();
    bg->sprite = buttonSprite;
    bg->color = Color::FromRGB(0x3FB950);
    GameObject* label = AddText(button, "Label", "<b>Click me</b>", 36);
    label->GetRect()->Stretch();
    Text* lt = label->GetComponent<Text>();
    lt->alignment = TextAlign::Center;
    lt->verticalAlignment = TextVAlign::Middle;

    GameObject* status = AddText(root, "ClickStatus", "Not clicked yet", 30);
    status->GetRect()->Place({0.5f, 1}, {0, -256}, {520, 44});
    status->GetComponent<Text>()->alignment = TextAlign::Center;
    // The counter is given the status text, so that label has to exist before this line.
    button->AddComponent<ClickCounter>(status->GetComponent<Text>());

    auto badgeSprite = baker.RoundedRect({80, 60}, 24, kPanel, kAccent, 3);
    GameObject* badge = root->CreateUIChild("FadeBadge");
    badge->GetRect()->Place({0.5f, 1}, {0, -330}, {420, 72});
    badge->AddComponent<NineSlicePanel>()->sprite = badgeSprite;
    // The badge is only for show: the group lets the pointer pass through, while Pulse on the same
    // object drives its alpha.
    badge->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    badge->AddComponent<Pulse>();
    GameObject* bt = AddText(badge, "Label", "Opacity group", 30, kAccent);
    bt->GetRect()->Stretch();
    bt->GetComponent<Text>()->alignment = TextAlign::Center;
    bt->GetComponent<Text>()->verticalAlignment = TextVAlign::Middle;
}

}  // namespace

void EngineDemo::Build(Engine& engine) {
    // The baker is needed only while building. The sprites it returns are shared pointers held by
    // the components that draw them, so they remain after it goes out of scope.
    ShapeBaker baker(engine.GetRenderer());
    // Must come before the panels, whose rich text and list rows refer to the icons.
    RegisterIcons(engine, baker);
    BuildWorld(engine, baker);

    Canvas* canvas = engine.CreateCanvas("DemoCanvas");
    // The panel sizes are laid out for 1920 by 1080. At that size the text and list panels end 660
    // units below the top and the easing panel begins at 680, leaving a gap of 20.
    canvas->scaler.referenceResolution = {1920, 1080};
    canvas->scaler.matchWidthOrHeight = 0.5f;
    GameObject* root = &canvas->Owner();

    auto panelSprite = baker.RoundedRect({120, 120}, 24, kPanel, kBorder, 2);
    auto rowSprite = baker.RoundedRect({40, 40}, 10, Color::White());
    auto dotSprite = baker.Circle(13, Color::White());
    BuildTextPanel(root, panelSprite);
    BuildList(engine, root, panelSprite, rowSprite);
    BuildEasings(engine, root, panelSprite, dotSprite);
    BuildMiddle(root, baker);
    GameObject* header = root->CreateUIChild("HeaderBand");
    header->GetRect()->SetAnchors({0, 1}, {1, 1});
    header->GetRect()->SetPivot({0.5f, 1});
    header->GetRect()->SetSizeDelta({0, 8});
    auto* band = header->AddComponent<UIImage>();
    band->color = kHeader;
    band->raycastTarget = false;
}

}  // namespace mw

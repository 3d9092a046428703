/*
 * Turns one seed into a landscape and then feeds it out as the camera moves. GenerateScenery
 * creates the generator, chooses background and tint, fills two small pools of scenery objects,
 * and queues ascending x positions for both layers and the distance sign. DisplayScenery pops the
 * positions the camera has come near and moves pooled objects there, drawing mirror and scale from
 * the same generator. The number and order of draws therefore decide the look: a draw added,
 * dropped or moved changes what is drawn after it.
 */
#include "race_view/RaceBackground.h"

#include "core/Utils.h"
#include "core/art/TrackGeometry.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/SpriteRenderer.h"
#include "race/MersenneTwister.h"
#include "race_view/art/SceneryArt.h"
#include "race_view/art/SignPostArt.h"
#include "race_view/art/SkyArt.h"
#include "race_view/art/StartingBoxArt.h"
#include "race_view/art/TrackArt.h"

namespace mw {

namespace {

using G = TrackGeometry;

bool Alive(const WeakRef<GameObject>& o) {
    return o.Get() && !o->DestroyPending();
}

void Forget(WeakRef<GameObject>& o) {
    if (GameObject* g = o.Get()) {
        g->Destroy();
    }
    o = nullptr;
}

float Draw(MersenneTwister& mt, uint32_t lo, uint32_t hi) {
    return static_cast<float>(mt.MT_rand(lo, hi));
}

}  // namespace

RaceBackground::RaceBackground(Engine& engine, Camera* camera, GameObject* ground,
                               GameObject* container, SpriteRenderer* barrierBack)
    : engine_(engine),
      camera_(camera),
      ground_(ground),
      container_(container),
      barrierBack_(barrierBack) {
    // The day sky and its weather tint sit on the camera, behind everything else.
    GameObject* camObject = camera ? &camera->Owner() : nullptr;
    auto makeSky = [&](const char* name, std::shared_ptr<const Sprite> sprite, int order) {
        GameObject* o = camObject ? camObject->CreateChild(name) : engine_.CreateObject(name);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        r->SetSortingOrder(order);
        r->raycastTarget = false;
        return r;
    };
    daySky_ = makeSky("Sky", SkyArt::Day(engine_), G::kSkyOrder);
    SpriteRenderer* tint = makeSky("SkyTint", SkyArt::Tint(engine_), G::kSkyTintOrder);
    tint->color = Color::Clear();
    sky = tint;

    GameObject* sign =
        container ? container->CreateChild("SignPost") : engine_.CreateObject("SignPost");
    // Later moves change only x and reuse the y set here, so this is where the sign gets its
    // height.
    sign->GetTransform().SetLocalPosition({kOutOfSight, G::kSignBase});
    auto* signRenderer = sign->AddComponent<SpriteRenderer>();
    signRenderer->SetSortingOrder(G::kSignOrder);
    signRenderer->raycastTarget = false;
    // Must be assigned before SetSignText, which finds the renderer through this reference.
    signPost = sign;
    SetSignText(300);
    FitSky();
}

// Defined here, where MersenneTwister is a complete type, because the unique_ptr in the header
// sees only a forward declaration.
RaceBackground::~RaceBackground() = default;

float RaceBackground::ViewHeight() const {
    const Camera* cam = camera_.Get();
    return cam ? cam->halfHeight * 2.0f : G::kViewHeight;
}

float RaceBackground::ViewWidth() const {
    const Camera* cam = camera_.Get();
    if (!cam) {
        return G::kViewHeight * 16.0f / 9.0f;
    }
    return cam->VisibleWorld(engine_.ScreenWidth(), engine_.ScreenHeight()).w;
}

Color RaceBackground::SkyTint() const {
    return SkyArt::TintFor(skyType_);
}

// Stretches both sky layers to the view by dividing view size by sprite size, on each axis
// separately: a view 1600 wide over a sprite 800 wide gives an x scale of 2.
void RaceBackground::FitSky() {
    const Vec2 view{ViewWidth(), ViewHeight()};
    for (SpriteRenderer* r : {daySky_.Get(), sky.Get()}) {
        if (!r || !r->sprite) {
            continue;
        }
        const Vec2 size = r->sprite->WorldSize();
        r->Owner().GetTransform().SetLocalPosition({0, 0});
        r->Owner().GetTransform().SetLocalScale({view.x / size.x, view.y / size.y});
    }
}

void RaceBackground::LoadBackground(int index) {
    // Same background as in the last race: the tiles are kept. Destroy sets currentBackground to
    // -1, which no generated index matches, and so forces a reload.
    if (index == currentBackground && Alive(bg1) && Alive(bg2)) {
        return;
    }
    Forget(bg1);
    Forget(bg2);
    GameObject* ground = ground_.Get();
    bg1 = TrackArt::MakeTile(engine_, ground, index);
    bg2 = TrackArt::MakeTile(engine_, ground, index);
    bg2->GetTransform().SetLocalPosition({G::kTileWidth, 0});
    currentBackground = index;
    if (SpriteRenderer* back = barrierBack_.Get()) {
        back->sprite = StartingBoxArt::Back(engine_, index);
    }
}

// The object's name is more than a label: TransformScenery reads it back to pick height, mirroring
// and scale range.
GameObject* RaceBackground::LoadScenery(int number) {
    GameObject* container = container_.Get();
    const std::string name = "scenery" + std::to_string(number);
    GameObject* o = container ? container->CreateChild(name) : engine_.CreateObject(name);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = SceneryArt::Get(engine_, number);
    r->SetSortingOrder(SceneryArt::HangsFromTop(number) ? G::kFarSceneryOrder
                                                        : G::kNearSceneryOrder);
    r->raycastTarget = false;
    return o;
}

void RaceBackground::GenerateScenery(int32_t scenerySeed, int32_t raceLength) {
    mtScenery = std::make_unique<MersenneTwister>(scenerySeed);
    MersenneTwister& mt = *mtScenery;

    const uint32_t a = mt.MT_rand(0, 100);
    // A draw of 44 still gives background 0, 45 to 74 give 1, and 75 upwards gives 2.
    const int background = a <= 44 ? 0 : (a <= 74 ? 1 : 2);
    LoadBackground(background);

    scen1Loc.clear();
    scen2Loc.clear();
    signLoc.clear();
    scenPool1Pointer = 0;
    scenPool2Pointer = 0;

    skyType_ = static_cast<int>(mt.MT_rand(0, 100));
    FitSky();
    if (SpriteRenderer* tint = sky.Get()) {
        tint->color = SkyArt::TintFor(skyType_);
    }
    Utils::Log("SKYTYPE=" + std::to_string(skyType_));

    for (auto& slot : scenPool1) {
        Forget(slot);
        // Background 1 has a single far type and takes no draw here, while the other two draw once
        // per slot.
        int type = 6;
        if (background == 2) {
            type = static_cast<int>(mt.MT_rand(10, 11));
        } else if (background == 0) {
            type = static_cast<int>(mt.MT_rand(1, 2));
        }
        slot = LoadScenery(type);
    }
    // Background 2 leaves these slots empty and draws nothing for them.
    for (auto& slot : scenPool2) {
        Forget(slot);
        if (background == 0) {
            slot = LoadScenery(static_cast<int>(mt.MT_rand(3, 5)));
        } else if (background == 1) {
            slot = LoadScenery(static_cast<int>(mt.MT_rand(7, 9)));
        }
    }

    // Parks an object left of the track and keeps its y. The sign needs this too, since it
    // survives from race to race.
    auto hide = [](const WeakRef<GameObject>& o) {
        if (GameObject* g = o.Get()) {
            g->GetTransform().SetLocalPosition({kOutOfSight, g->GetTransform().LocalPosition().y});
        }
    };
    for (const auto& o : scenPool1) {
        hide(o);
    }
    for (const auto& o : scenPool2) {
        hide(o);
    }
    hide(signPost);

    uint32_t g = mt.MT_rand(2000, 5000);
    if (background == 2) {
        // Background 2 draws again and drops the first value; both draws count, as each one moves
        // the generator on.
        g = mt.MT_rand(2000, 3000);
    }
    const uint32_t h = mt.MT_rand(1500, 4000);

    const float end = static_cast<float>(raceLength) * G::kUnitsPerMetre + 300.0f;
    // x grows before it is stored, so the first object stands at 1200 or further and the last one
    // at or past end.
    for (float x = -300.0f; x < end;) {
        x += Draw(mt, 1500, g);
        scen1Loc.push_back(x);
    }
    for (float x = -300.0f; x < end;) {
        x += Draw(mt, 1400, h);
        scen2Loc.push_back(x);
    }
    Utils::Log("scen2 length " + std::to_string(scen2Loc.size()));

    const float line = static_cast<float>(raceLength) * G::kUnitsPerMetre;
    // The first sign stands 54000 units before the line, followed by ones at 36000 and 18000. A
    // 300 metre race starts at 36000 and has two signs.
    float t = line - 72000.0f + 18000.0f;
    if (raceLength == 300) {
        t += 18000.0f;
    }
    for (; t < line; t += 18000.0f) {
        signLoc.push_back(t);
    }

    DisplayScenery();
}

void RaceBackground::DisplayScenery() {
    FitSky();
    const Camera* cam = camera_.Get();
    const float centre = cam ? cam->Owner().GetTransform().Position().x : ViewWidth() / 2;
    DisplayScenery(centre, ViewWidth());
}

void RaceBackground::DisplayScenery(float cameraCentreX, float viewWidth) {
    if (!mtScenery) {
        return;
    }
    // Looks half a view beyond the right edge: centre 1000 and width 2000 give 3000, while the
    // edge is at 2000. Objects are thus moved before their x comes into view.
    const float c = cameraCentreX + viewWidth;
    while (!scen1Loc.empty() && scen1Loc.front() <= c) {
        const float x = scen1Loc.front();
        scen1Loc.pop_front();
        if (GameObject* o = scenPool1[scenPool1Pointer].Get()) {
            TransformScenery(*o, x);
        }
        // The pool is used in rotation, so with three slots the fourth position moves the first
        // object again.
        scenPool1Pointer = (scenPool1Pointer + 1) % scenPool1.size();
    }
    while (!scen2Loc.empty() && scen2Loc.front() <= c) {
        const float x = scen2Loc.front();
        scen2Loc.pop_front();
        if (GameObject* o = scenPool2[scenPool2Pointer].Get()) {
            TransformScenery(*o, x);
        }
        // Advances even when the slot is empty, as it is for background 2, so the queue drains
        // without any placement or draw.
        scenPool2Pointer = (scenPool2Pointer + 1) % scenPool2.size();
    }
    while (!signLoc.empty() && signLoc.front() <= c) {
        // Read before the pop, so this sign is counted: three pending give 300, then 200, then
        // 100.
        SetSignText(static_cast<int>(signLoc.size()) * 100);
        const float x = signLoc.front();
        signLoc.pop_front();
        if (GameObject* s = signPost.Get()) {
            s->GetTransform().SetLocalPosition({x, s->GetTransform().LocalPosition().y});
        }
    }
}

// Needs mtScenery, which DisplayScenery checks first. Takes the mirror draw before the scale draw;
// swapping them would change the look for a given seed.
void RaceBackground::TransformScenery(GameObject& object, float x) {
    MersenneTwister& mt = *mtScenery;
    const std::string& name = object.Name();
    const float vh = ViewHeight();
    float height = 0.0f;
    uint32_t flipMax = 75, scaleLo = 65, scaleHi = 120;
    bool known = true;
    if (name == "scenery1" || name == "scenery2" || name == "scenery6") {
        height = vh;
        flipMax = 100;
        scaleLo = 80;
        scaleHi = 100;
    } else if (name == "scenery10") {
        height = vh;
        scaleLo = 75;
        scaleHi = 110;
    } else if (name == "scenery3") {
        height = vh * 0.61f;
    } else if (name == "scenery4") {
        height = vh * 0.62f;
    } else if (name == "scenery5" || name == "scenery7" || name == "scenery8" ||
               name == "scenery9") {
        height = vh * 0.615f;
    } else if (name == "scenery11") {
        height = vh * 0.6f;
    } else {
        known = false;
    }
    bool mirrored = false;
    float r;
    if (known) {
        mirrored = mt.MT_rand(0, flipMax) > 50;
        r = static_cast<float>(mt.MT_rand(scaleLo, scaleHi));
    } else {
        // An unlisted name keeps height 0, is not mirrored and takes one draw instead of two.
        r = static_cast<float>(mt.MT_rand(99, 100));
    }
    object.GetTransform().SetLocalScale({mirrored ? -r : r, r});
    object.GetTransform().SetLocalPosition({x, height});
}

void RaceBackground::SetSignText(int metres) {
    signText_ = std::to_string(metres);
    if (GameObject* s = signPost.Get()) {
        if (auto* r = s->GetComponent<SpriteRenderer>()) {
            r->sprite = SignPostArt::Get(engine_, signText_);
        }
    }
}

void RaceBackground::Destroy() {
    // The tiles stay in place until the next LoadBackground, which removes them before it makes
    // new ones.
    currentBackground = -1;
}

}  // namespace mw

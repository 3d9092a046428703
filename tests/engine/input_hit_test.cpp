#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/RectMask.h"
#include "engine/draw/SceneDrawer.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/draw/UIImage.h"

namespace mw {
namespace {

// A 1280x720 screen; canvases at scale 1 (reference = screen) so canvas units are pixels
// with y flipped.
class HitTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetScreenSize(1280, 720);
        GameObject* cam = engine.CreateObject("camera");
        cam->AddComponent<Camera>()->halfHeight = 3.6f;  // 100 px per unit
        canvas = MakeCanvas("canvas", 0);
    }
    Canvas* MakeCanvas(const char* name, int order) {
        Canvas* c = engine.CreateCanvas(name, order);
        c->scaler.referenceResolution = {1280, 720};
        c->Fit(1280, 720);
        return c;
    }
    // A box at canvas position (x, y) from the bottom left, of size (w, h).
    GameObject* Box(GameObject* parent, const char* name, Rect r) {
        GameObject* o = parent->CreateUIChild(name);
        o->GetRect()->SetAnchors({0, 0}, {0, 0});
        o->GetRect()->SetPivot({0, 0});
        o->GetRect()->SetAnchoredPosition({r.x, r.y});
        o->GetRect()->SetSizeDelta({r.w, r.h});
        o->AddComponent<UIImage>();
        return o;
    }
    GameObject* WorldSprite(const char* name, Vec2 at, int order) {
        GameObject* o = engine.CreateObject(name);
        auto* r = o->AddComponent<SpriteRenderer>();
        auto s = std::make_shared<Sprite>();
        s->size = {100, 100};  // one world unit
        r->sprite = s;
        r->SetSortingOrder(order);
        o->GetTransform().SetLocalPosition(at);
        return o;
    }
    // Screen point (y down) for a canvas point (y up).
    GameObject* At(float x, float yUp) { return engine.Drawer().HitTest({x, 720 - yUp}).object; }

    Engine engine;
    Canvas* canvas = nullptr;
};

TEST_F(HitTest, InterfaceAboveWorldAndLaterSiblingsAbove) {
    GameObject* back = Box(&canvas->Owner(), "back", {100, 100, 200, 200});
    GameObject* front = Box(&canvas->Owner(), "front", {150, 150, 200, 200});
    GameObject* low = WorldSprite("low", {0, 0}, 0);
    GameObject* high = WorldSprite("high", {0.2f, 0}, 5);
    EXPECT_EQ(At(120, 120), back);
    EXPECT_EQ(At(200, 200), front);
    EXPECT_EQ(At(50, 50), nullptr);
    // World: screen centre is world (0, 0); the higher sorting order wins where both are.
    EXPECT_EQ(engine.Drawer().HitTest({640 + 10, 360}).object, high);
    EXPECT_EQ(engine.Drawer().HitTest({640 - 40, 360}).object, low);
    // An interface box over the world takes the hit.
    GameObject* cover = Box(&canvas->Owner(), "cover", {600, 300, 100, 100});
    EXPECT_EQ(engine.Drawer().HitTest({650, 360}).object, cover);
    // Lower sibling index, not creation, decides.
    back->SetAsLastSibling();
    EXPECT_EQ(At(200, 200), back);
    cover->SetActive(false);
    high->SetActive(false);
    EXPECT_EQ(engine.Drawer().HitTest({640 + 10, 360}).object, low);
}

TEST_F(HitTest, MasksGroupsTargetsAndCanvasOrder) {
    GameObject* view = Box(&canvas->Owner(), "view", {0, 0, 300, 300});
    view->AddComponent<RectMask>();
    GameObject* inside = Box(view, "row", {0, 250, 300, 100});  // sticks out above the mask
    EXPECT_EQ(At(10, 280), inside);
    EXPECT_EQ(At(10, 320), nullptr) << "the part outside the mask must not take hits";

    GameObject* ghost = Box(&canvas->Owner(), "ghost", {400, 0, 100, 100});
    ghost->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(At(450, 50), nullptr);
    GameObject* label = Box(&canvas->Owner(), "label", {600, 0, 100, 100});
    label->GetComponent<UIImage>()->raycastTarget = false;
    EXPECT_EQ(At(650, 50), nullptr);

    Canvas* top = MakeCanvas("top", 10);
    GameObject* popup = Box(&top->Owner(), "popup", {0, 0, 50, 50});
    EXPECT_EQ(At(10, 10), popup);
    // Nothing else changes: the new order alone must reach the next hit test.
    top->SetSortOrder(-1);
    EXPECT_EQ(At(10, 10), view);
    top->SetSortOrder(10);
    EXPECT_EQ(At(10, 10), popup);
}

TEST_F(HitTest, CanvasScaleMapsScreenToCanvasUnits) {
    canvas->scaler.referenceResolution = {1920, 1080};
    canvas->Fit(1280, 720);  // two thirds
    GameObject* b = Box(&canvas->Owner(), "b", {960, 540, 300, 150});
    EXPECT_EQ(engine.Drawer().HitTest({640 + 5, 360 - 5}).object, b);
    EXPECT_EQ(engine.Drawer().HitTest({640 + 205, 360 - 5}).object, nullptr);
    EXPECT_EQ(engine.Drawer().HitTest({640 + 195, 360 - 95}).object, b);
}

}  // namespace
}  // namespace mw

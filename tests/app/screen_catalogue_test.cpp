#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameCatalogue.h"
#include "app/GameComposition.h"
#include "app/GameScenes.h"
#include "core/ScreenCatalogue.h"
#include "engine/controls/Button.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/services/LogHaptics.h"
#include "tests/support/HeadlessGame.h"

namespace mw::testing {
namespace {

struct Shape {
    int width;
    int height;
    bool screenshot;  // pictures of every screen to look at
};
constexpr Shape kShapes[] = {{1280, 720, false},
                             {720, 1280, true},
                             {2400, 1080, true},
                             {1024, 768, false},
                             {640, 360, false}};

// Every screen and panel of the catalogue, opened alone over a fresh scene with its sample data
// (a 24-character name, an 8-digit amount), at five window shapes: no text overflows or is
// cut, nothing leaves the window, no two controls overlap.
TEST(ScreenCatalogueLayout, EveryScreenFitsEveryWindowShape) {
    const ScreenCatalogue catalogue = GameCatalogue::Make();
    for (const Shape& shape : kShapes) {
        HeadlessGame::Options options = HeadlessGame::Shape(shape.width, shape.height);
        // A device that vibrates: the settings show their vibrations switch.
        options.services = [](GameServices& services) {
            services.haptics = std::make_shared<LogHaptics>();
        };
        HeadlessGame game(options);
        game.Launch();
        for (const ScreenCatalogue::Screen& screen : catalogue.Screens()) {
            for (const std::string& scene : screen.scenes) {
                const std::string label = screen.name + " in " + scene + " " +
                                          std::to_string(shape.width) + "x" +
                                          std::to_string(shape.height);
                SCOPED_TRACE(label);
                game.LoadScene(scene);
                screen.openSample(game.engine());
                game.Frames(60);
                int roots = 0;
                for (const std::string& path : screen.roots) {
                    GameObject* root = game.engine().Find(path);
                    if (!root) {
                        continue;  // the screen's root in its other scene
                    }
                    ++roots;
                    EXPECT_TRUE(root->ActiveInHierarchy())
                        << path << ": the sample did not open it";
                    if (screen.fitChecked) {
                        const std::vector<std::string> faults = game.FitFaults(*root);
                        EXPECT_TRUE(faults.empty()) << label << "\n" << HeadlessGame::Lines(faults);
                    }
                }
                EXPECT_GE(roots, 1) << "none of its roots is in the scene";
                if (shape.screenshot) {
                    game.Screenshot("catalogue_" + screen.name +
                                    (screen.scenes.size() > 1 ? "_" + scene : std::string()) + "_" +
                                    std::to_string(shape.width) + "x" +
                                    std::to_string(shape.height));
                }
            }
        }
    }
}

// A screen left out of the catalogue fails here: every canvas of the built scenes is a
// catalogued screen or holds only catalogued panels, and every screen the composition opens
// is catalogued.
TEST(ScreenCatalogueLayout, EveryScreenOfTheGameIsInTheCatalogue) {
    const ScreenCatalogue catalogue = GameCatalogue::Make();
    std::set<std::string> roots;
    for (const ScreenCatalogue::Screen& screen : catalogue.Screens()) {
        roots.insert(screen.roots.begin(), screen.roots.end());
        EXPECT_TRUE(static_cast<bool>(screen.openSample)) << screen.name;
    }
    for (const std::string& name : GameComposition().Screens()) {
        EXPECT_NE(catalogue.Find(name), nullptr) << name << " opens but is not catalogued";
    }
    HeadlessGame game(1280, 720);
    game.Launch();
    for (std::string_view scene :
         {GameScenes::kAuth, GameScenes::kRace, GameScenes::kDogDesigner}) {
        game.LoadScene(scene);
        int canvases = 0;
        const Scene& active = game.engine().ActiveScene();
        for (size_t r = 0; r < active.RootCount(); ++r) {
            GameObject* object = active.Root(r);
            if (!object->GetComponent<Canvas>()) {
                continue;
            }
            ++canvases;
            const std::string path = object->Path();
            if (roots.count(path)) {
                continue;
            }
            for (size_t i = 0; i < object->ChildCount(); ++i) {
                const std::string child = object->Child(i)->Path();
                EXPECT_TRUE(roots.count(child)) << child << " is in no catalogue entry";
            }
        }
        EXPECT_GE(canvases, 2) << scene;
    }
}

// The fit check on a small screen with one fault of each kind, and what it must let pass.
TEST(ScreenCatalogueLayout, TheFitCheckFindsEachKindOfFault) {
    HeadlessGame game(1280, 720);
    game.engine().RegisterScene("Faults", [](Engine& e) {
        GameObject& root = e.CreateCanvas("Faults", 0)->Owner();
        auto control = [](GameObject& parent, const char* name, Vec2 at, Vec2 size) {
            GameObject* o = parent.CreateUIChild(name);
            o->GetRect()->Place({0, 0}, at, size);
            o->AddComponent<UIImage>();
            o->AddComponent<Button>();
            return o;
        };
        GameObject* catcher = control(root, "Catcher", {0, 0}, {1920, 1080});  // covers all
        catcher->GetRect()->Stretch();
        control(root, "Leaving", {-40, 100}, {200, 80});
        control(root, "Left", {400, 100}, {200, 80});
        control(root, "Right", {560, 100}, {200, 80});
        GameObject* card = control(root, "Card", {400, 400}, {600, 300});
        control(*card, "Inner", {20, 20}, {200, 80});  // a control on a control
        GameObject* label = root.CreateUIChild("Label");
        label->GetRect()->Place({0, 0}, {1200, 100}, {120, 50});
        Text* text = label->AddComponent<Text>();
        text->wrap = false;
        text->overflow = TextOverflow::Truncate;
        text->SetText("Bartholomew Quickfoot XV");
    });
    game.engine().LoadSceneNow("Faults");
    game.Frames(1);
    std::vector<std::string> faults = game.FitFaults(*game.engine().Find("Faults"));
    std::sort(faults.begin(), faults.end());
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "controls overlap: Faults/Left and Faults/Right",
                          "outside the window: Faults/Leaving",
                          "text does not fit: Faults/Label \"Bartholomew Quickfoot XV\""}));
}

}  // namespace
}  // namespace mw::testing

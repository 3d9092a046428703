/*
 * Loads the demo scene through the engine's scene registry, steps it once and looks up some of its
 * objects by name.
 */
#include <gtest/gtest.h>

#include "app/EngineDemo.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"

namespace mw {
namespace {

TEST(DemoScene, BuildsEveryPieceHeadless) {
    Engine engine;
    engine.RegisterScene("demo", EngineDemo::Build);
    ASSERT_TRUE(engine.LoadSceneNow("demo"));
    engine.Step();
    // Asserted, because the next line dereferences the result and a null would crash the run.
    ASSERT_NE(engine.Find("Crowd"), nullptr);
    EXPECT_EQ(engine.Find("Crowd")->ChildCount(), static_cast<size_t>(EngineDemo::kSprites));
    EXPECT_NE(engine.Find("EasingBounceInOut"), nullptr);
    EXPECT_NE(engine.Find("Row30"), nullptr);
    EXPECT_EQ(engine.Find("RichSample")->GetComponent<Text>()->GetText(), EngineDemo::kRichSample);
}

}  // namespace
}  // namespace mw

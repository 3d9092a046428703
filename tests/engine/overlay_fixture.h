#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/controls/Button.h"
#include "engine/controls/ControlFactory.h"
#include "engine/controls/ControlTester.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SoftwareRenderer.h"
#include "tests/support/ScreenFile.h"

namespace mw {

// A drawing headless engine with a game screen behind the overlays: a backdrop in the panel
// colour and a button that counts the clicks that get through.
class OverlayFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        std::string error;
        renderer = SoftwareRenderer::Create(1280, 720, &error);
        ASSERT_TRUE(renderer) << error;
        engine = std::make_unique<Engine>();
        engine->SetRenderer(renderer.get());
        GameObject& game = engine->CreateCanvas("Game")->Owner();
        ControlFactory::CreateButton(game, "BehindButton", "PLAY", ButtonKind::Positive,
                                     {1800, 1000})
            ->onClick.AddListener([this] { ++behindClicks; });
        engine->PrepareLayout();
    }
    void TearDown() override {
        engine.reset();
        renderer.reset();
    }

    // Draws the frame and writes it to screens/ in the working folder; returns the pixels.
    std::vector<uint8_t> Screenshot(const std::string& name) {
        return mw::testing::SaveScreen(*engine, *renderer,
                                       std::filesystem::path(name).stem().string());
    }
    static Color PixelAt(const std::vector<uint8_t>& px, int width, int x, int y) {
        size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f, px[i + 3] / 255.0f};
    }

    std::unique_ptr<SoftwareRenderer> renderer;
    std::unique_ptr<Engine> engine;
    int behindClicks = 0;
};

}  // namespace mw

#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"

namespace mw::testing {

// Draws the engine's frame and writes it to screens/<name>.png in the working folder, where
// the screenshots of every suite are looked at; returns the pixels (RGBA rows, top first).
inline std::vector<uint8_t> SaveScreen(Engine& engine, Renderer& renderer,
                                       const std::string& name) {
    engine.Draw();
    std::vector<uint8_t> px;
    EXPECT_TRUE(renderer.ReadPixels(px));
    const auto dir = std::filesystem::current_path() / "screens";
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(PngWriter::Write((dir / (name + ".png")).string(), renderer.Width(),
                                 renderer.Height(), px.data(), &error))
        << error;
    return px;
}

}  // namespace mw::testing

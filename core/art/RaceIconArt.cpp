/*
 * Draws the track condition icons and the grade badges on a 64 by 64 field and hands each to the
 * baker as a name with a painter. Wet and Dry return their sprite, so a caller can ask for one
 * directly; Register goes through both and then the six badges, dropping the results.
 */
#include "core/art/RaceIconArt.h"

#include <cmath>
#include <string>

#include "core/art/ArtBake.h"
#include "core/art/ArtPen.h"
#include "core/art/ArtText.h"
#include "engine/core/Engine.h"

namespace mw {

namespace {

constexpr float S = RaceIconArt::kSize;

ArtBake::Sheet IconSheet(std::string_view name) {
    ArtBake::Sheet sheet{std::string(name), S, S, 2.0f, 0.5f, 0.5f};
    sheet.scaleUnit = 1.0f;
    sheet.shown1080 = 1.0f;
    return sheet;
}

void Cloud(ArtPen& p) {
    const Color cloud = Color::FromRGB(0xE6EEF5), shade = Color::FromRGB(0xB8C7D9);
    p.Circle(22, 40, 12, shade);
    p.Circle(34, 44, 15, cloud);
    p.Circle(46, 38, 11, cloud);
    p.RoundBox(12, 28, 56, 42, 7, cloud);
    const Color drop = Color::FromRGB(0x5BB6F0);
    // Each drop slants 4 to the left as it falls from 22 to 10, below the cloud's lower edge at
    // 28.
    for (float x : {20.0f, 32.0f, 44.0f}) {
        p.Line(x, 22, x - 4, 10, 4, drop);
    }
}

void Sun(ArtPen& p) {
    const Color ray = Color::FromRGB(0xFFB000), disc = Color::FromRGB(0xF5C542);
    for (int i = 0; i < 8; ++i) {
        // The step is a quarter of pi, so the eight rays stand 45 degrees apart; they start 17
        // out, beyond the disc's radius of 14.
        float a = static_cast<float>(i) * 0.785398f;
        p.Line(32 + std::cos(a) * 17, 32 + std::sin(a) * 17, 32 + std::cos(a) * 27,
               32 + std::sin(a) * 27, 5, ray);
    }
    p.Circle(32, 32, 14, disc);
    p.Circle(28, 36, 5, Color(1, 1, 1, 0.45f));
}

}  // namespace

std::shared_ptr<const Sprite> RaceIconArt::Wet(Engine& engine) {
    return ArtBake::Get(engine, IconSheet(kWet), [](ArtPen& pen) { Cloud(pen); });
}

std::shared_ptr<const Sprite> RaceIconArt::Dry(Engine& engine) {
    return ArtBake::Get(engine, IconSheet(kDry), [](ArtPen& pen) { Sun(pen); });
}

void RaceIconArt::Register(Engine& engine) {
    Wet(engine);
    Dry(engine);
    for (int grade = 1; grade <= 6; ++grade) {
        const std::string label = grade == 6 ? "M" : std::to_string(grade);
        // The label is captured by value because the string ends with this pass of the loop.
        ArtBake::Get(
            engine, IconSheet("grade-" + std::to_string(grade)), [&engine, label](ArtPen& pen) {
                pen.Circle(32, 32, 29, Color::FromRGB(0xC9952B));
                pen.Circle(32, 32, 25, Color::FromRGB(0xFFB000));
                ArtText::Centred(pen, engine.Fonts(), label, 32, 32, 26, Color::FromRGB(0x1E2A3A));
            });
    }
}

}  // namespace mw

/*
 * Checks the pickaxe icons of messages, from the item name to the recoloured picture. LookUpIcon
 * turns a name into a picture path and a set of colours, and PaletteSwap replaces the index
 * colours of a drawing with palette entries. The last test follows the result into the message
 * box, where the recoloured sprite lasts as long as its message.
 */
#include <gtest/gtest.h>

#include <array>

#include "core/Utils.h"
#include "core/art/IconArt.h"
#include "core/art/PaletteSwap.h"
#include "engine/draw/UIImage.h"
#include "tests/game/message_fixture.h"

namespace mw {
namespace {

using testing::PopupScene;

void ExpectColour(const PixelCanvas& c, int x, int y, Color want) {
    const Color got = c.At(x, y);
    EXPECT_NEAR(got.r, want.r, 0.02f) << x << "," << y;
    EXPECT_NEAR(got.g, want.g, 0.02f) << x << "," << y;
    EXPECT_NEAR(got.b, want.b, 0.02f) << x << "," << y;
    EXPECT_GT(got.a, 0.95f) << x << "," << y;
}

TEST(MessageIconTest, PickaxeTiersAreRecolouredThroughThePalette) {
    // The head takes colour 3, the handle colour 1, in the palette's order.
    const Color c1 = Utils::HexToColor("192d1e", 255);
    const Color c2 = Utils::HexToColor("192d1e", 255);
    const Color c3 = Utils::HexToColor("80e4aa", 255);
    std::array<Color, PaletteSwap::kPaletteWidth> palette{};
    palette.fill(Color::Clear());
    Utils::ColorPalette(palette, c1, c2, c3);
    const PixelCanvas pick = IconArt::RecolouredPickaxe(palette);
    // The sample points are given in the drawing's own units and scaled to pixels.
    const float s = IconArt::kScale;
    ExpectColour(pick, static_cast<int>(75 * s), static_cast<int>(18 * s), c3);
    ExpectColour(pick, static_cast<int>(47.5f * s), static_cast<int>(92.5f * s), c1);
    // Outside the picture nothing is drawn.
    EXPECT_EQ(pick.At(2, 250).a, 0.0f);
}

// Every tier's message names its item; nothing else is taken for a pickaxe.
TEST(MessageIconTest, PickaxeTiersAreLookedUpByTheirExactItemName) {
    // Tiers run from 91 to 97, so 90 and 98 fall just outside. A leading zero or a trailing letter
    // must not pass as a number.
    const struct {
        const char* name;
        int32_t tier;  // 0: no pickaxe
    } kCases[] = {
        {"Item-91", 91}, {"Item-94", 94}, {"Item-97", 97}, {"Item-90", 0},
        {"Item-98", 0},  {"Item-091", 0}, {"Item-91x", 0}, {"Item-", 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const GameMessage::IconInfo info = GameMessage::LookUpIcon(c.name);
        if (c.tier == 0) {
            EXPECT_TRUE(info.path.empty());
            continue;
        }
        EXPECT_EQ(info.path, IconArt::kPickaxe);
        EXPECT_EQ(info.tint, "FFFFFF");
        EXPECT_EQ(info.palette, IconArt::PickaxeColours(c.tier));
        EXPECT_FALSE(info.palette[0].empty());
    }
    EXPECT_EQ(GameMessage::LookUpIcon("Item-14").path, "HD/Items/Item-14-Scrap");
}

TEST(MessageIconTest, PaletteIndicesRoundTripAndUnknownOnesStayClear) {
    PixelCanvas indexed(16, 1);
    for (int i = 0; i < 16; ++i)
        indexed.Set(i, 0, PaletteSwap::IndexColor(i));
    // Thirteen colours for sixteen indices: 13 to 15 have no entry and must stay clear. Red rises
    // by 1/12 from entry to entry, so a shifted index would show up as a wrong colour.
    std::array<Color, 13> palette{};
    for (int i = 0; i < 13; ++i)
        palette[static_cast<size_t>(i)] = Color(i / 12.0f, 0.5f, 0.25f);
    const PixelCanvas out = PaletteSwap::Apply(indexed, palette);
    EXPECT_EQ(out.At(0, 0).a, 0.0f);  // index 0 is never drawn
    for (int i = 1; i < 13; ++i)
        ExpectColour(out, i, 0, palette[static_cast<size_t>(i)]);
    for (int i = 13; i < 16; ++i)
        EXPECT_EQ(out.At(i, 0).a, 0.0f) << i;
}

TEST(MessageIconTest, PickaxeMessageUsesItsOwnPictureUntilClosed) {
    PopupScene s;
    auto* icon = s.Object(s.BoxPart("IconBadge/Icon"))->GetComponent<UIImage>();
    const auto plain = s.engine.Sprites().Get(IconArt::kPickaxe);
    ASSERT_NE(plain, nullptr);
    GameMessage::AddMessage("You found a pickaxe", "", "Item-95", "OK", {}, "", {});
    EXPECT_TRUE(s.Shown(s.BoxPart("IconBadge")));
    // The message gets a sprite other than the registered plain one, so the shared picture is not
    // what was recoloured. Closing puts the plain sprite back on the icon.
    EXPECT_NE(icon->sprite, nullptr);
    EXPECT_NE(icon->sprite, plain);
    EXPECT_EQ(icon->color.ToRGB(), 0xFFFFFFu);
    GameMessage::Close(true);
    EXPECT_EQ(icon->sprite, plain);
}

}  // namespace
}  // namespace mw

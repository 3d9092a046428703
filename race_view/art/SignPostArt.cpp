/*
 * Draws the distance sign from back to front: ground shadow, post, board, then text. The text is
 * part of the sheet name, so each different text gets a sprite of its own.
 */
#include "race_view/art/SignPostArt.h"

#include <string>

#include "core/art/ArtBake.h"
#include "core/art/ArtPen.h"
#include "core/art/ArtText.h"
#include "engine/core/Engine.h"

namespace mw {

std::shared_ptr<const Sprite> SignPostArt::Get(Engine& engine, std::string_view text) {
    ArtBake::Sheet sheet{"HD/signpost-" + std::string(text), kWidth, kHeight, 1.3f, 0.5f, 0.0f};
    // The drawing code captures this copy, since a string_view only borrows the caller's
    // characters.
    const std::string label(text);
    return ArtBake::Get(engine, sheet, [&engine, label](ArtPen& pen) {
        const Color wood = Color::FromRGB(0xA8703A), woodDark = Color::FromRGB(0x6E4423);
        pen.Ellipse(125, 8, 40, 8, Color(0, 0, 0, 0.25f));
        pen.Box(112, 0, 138, 250, woodDark);
        pen.Box(112, 0, 120, 250, wood);
        pen.RoundBox(16, 226, 234, 384, 16, Color(0, 0, 0, 0.25f));
        pen.RoundBox(10, 232, 240, 388, 16, woodDark);
        pen.RoundBox(20, 242, 230, 378, 10, Color::FromRGB(0xFFFFFF));
        pen.Box(20, 242, 230, 256, Color::FromRGB(0xFFB000));
        ArtText::Centred(pen, engine.Fonts(), label, 125, 318, 74, Color::FromRGB(0x1E2A3A));
    });
}

}  // namespace mw

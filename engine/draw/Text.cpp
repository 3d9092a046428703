/*
 * Keeps two layouts of one text: layout_ for drawing, links and content size, measure_ for the
 * preferred size. Ensure creates either on first use and discards both when the engine's text
 * generation moves on. Prepared then finds the font size and updates layout_ with settings built
 * afresh from the public fields, so changed fields take effect at the next call. Only SetText
 * announces a new preferred size.
 */
#include "engine/draw/Text.h"

#include <limits>

#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/FontLibrary.h"

namespace mw {

Text::Text() = default;
Text::~Text() = default;

// Screen pixels per canvas unit: a canvas factor of 1.5 and a vertical scale of 2 give 3.
// DrawGraphic forms the same product from the context.
float Text::PixelScale() const {
    Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    if (RectTransform* rect = GetRect()) {
        scale *= rect->CanvasScale().y;
    }
    return scale;
}

void Text::SetText(std::string text) {
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    PreferredSizeChanged();
}

TextLayout* Text::Ensure(std::unique_ptr<TextLayout>& layout) {
    Engine& engine = GetEngine();
    const FontLibrary* fonts = engine.Fonts();
    if (!fonts) {
        return nullptr;
    }
    GlyphAtlas* atlas = engine.Atlas();  // first: making it moves the generation on
    // The two layouts share one generation number, so both go at once; otherwise the one not asked
    // for would pass as current later. The parameter refers to one of these members, so the check
    // below sees the reset.
    if (layoutGeneration_ != engine.TextGeneration()) {
        layout_.reset();
        measure_.reset();
        layoutGeneration_ = engine.TextGeneration();
    }
    if (!layout) {
        layout = std::make_unique<TextLayout>(*fonts, atlas);
        SpriteRegistry* sprites = &engine.Sprites();
        // The callback keeps a pointer to the engine's registry, so the layout must not be used
        // after the engine is gone. An unknown sprite counts as square.
        layout->SetSpriteAspect([sprites](const SpriteSlot& slot) {
            auto s = slot.name.empty() ? sprites->Get(slot.index) : sprites->Get(slot.name);
            return s ? s->Aspect() : 1.0f;
        });
    }
    return layout.get();
}

TextSettings Text::Settings(float pixelScale) const {
    TextSettings settings;
    settings.size = fontSize;
    settings.pixelScale = pixelScale;
    if (RectTransform* rect = GetRect()) {
        Vec2 size = rect->Size();
        settings.width = size.x;
        settings.height = size.y;
    }
    settings.wrap = wrap;
    settings.align = alignment;
    settings.valign = verticalAlignment;
    settings.lineSpacing = lineSpacing;
    settings.overflow = overflow;
    settings.color = color;
    return settings;
}

TextLayout* Text::Prepared(float pixelScale) {
    TextLayout* layout = Ensure(layout_);
    if (layout) {
        TextSettings settings = Settings(pixelScale);
        settings.size = FittedSize(*layout, pixelScale);
        // Needed even after a fit was searched, because the search leaves the layout at whichever
        // size it tried last.
        layout->Update(text_, settings);
    }
    return layout;
}

float Text::FittedSize(TextLayout& layout, float pixelScale) {
    if (minFontSize <= 0.0f || minFontSize >= fontSize) {
        return fontSize;
    }
    const Vec2 box = GetRect() ? GetRect()->Size() : Vec2{};
    // A size above 0 marks the cache as filled; the other fields are the inputs it was found with.
    if (fit_.size > 0.0f && fit_.text == text_ && fit_.box.x == box.x && fit_.box.y == box.y &&
        fit_.fontSize == fontSize && fit_.minFontSize == minFontSize &&
        fit_.lineSpacing == lineSpacing && fit_.wrap == wrap && fit_.pixelScale == pixelScale) {
        return fit_.size;
    }
    TextSettings settings = Settings(pixelScale);
    // Each trial really lays the text out again in the caller's layout. Half a unit of slack is
    // allowed on both axes.
    auto fits = [&](float size) {
        settings.size = size;
        layout.Update(text_, settings);
        const Vec2 content = layout.ContentSize();
        return !layout.Overflows() && !layout.Truncated() && content.x <= box.x + 0.5f &&
               content.y <= box.y + 0.5f;
    };
    float size = fontSize;
    if (!fits(size)) {
        // The largest size that fits, to a tenth of a unit.
        float lo = minFontSize, hi = fontSize;
        // Halves the range while lo moves only to sizes that fit and hi only to ones that do not;
        // from 10 to 42 that takes nine trials. If nothing fits, lo is still minFontSize.
        while (hi - lo > 0.1f) {
            const float mid = 0.5f * (lo + hi);
            (fits(mid) ? lo : hi) = mid;
        }
        size = lo;
    }
    // The values are matched to the members of Fit by position, so the order here must follow the
    // struct.
    fit_ = {text_, box, fontSize, minFontSize, lineSpacing, wrap, pixelScale, size};
    return size;
}

float Text::LaidOutSize() {
    TextLayout* layout = Ensure(layout_);
    return layout ? FittedSize(*layout, PixelScale()) : fontSize;
}

Vec2 Text::PreferredSize(float width) {
    TextLayout* layout = Ensure(measure_);
    if (!layout) {
        return {};
    }
    // Measured at the full fontSize, without shrinking, and with unlimited height so that the
    // rectangle's own height has no effect.
    TextSettings settings = Settings(PixelScale());
    settings.width = width;
    settings.height = std::numeric_limits<float>::infinity();
    settings.overflow = TextOverflow::Overflow;
    layout->Update(text_, settings);
    return layout->ContentSize();
}

const TextLayout* Text::Layout() {
    return Prepared(PixelScale());
}

std::string Text::LinkAt(Vec2 canvasPoint) {
    const TextLayout* layout = Layout();
    RectTransform* rect = GetRect();
    if (!layout || !rect) {
        return {};
    }
    // Box space: units from the top left of the rectangle, y down.
    Vec2 local = rect->FromCanvas(canvasPoint);
    const Rect& r = rect->LocalRect();
    // Local y runs up, so it is taken from the top edge: with r.y = -50, r.h = 100 and local.y =
    // 30, the point is 20 below the top.
    return layout->LinkAt({local.x - r.x, r.y + r.h - local.y});
}

Vec2 Text::ContentSize() {
    const TextLayout* layout = Layout();
    return layout ? layout->ContentSize() : Vec2{};
}

void Text::DrawGraphic(DrawContext& ctx) {
    RectTransform* rect = GetRect();
    if (!rect || text_.empty()) {
        return;
    }
    float scale = ctx.canvasScale * rect->CanvasScale().y;
    TextLayout* layout = Prepared(scale);
    if (!layout) {
        return;
    }
    Rect screen = ctx.CanvasToScreen(rect->CanvasRect());
    Vec2 origin = screen.Min();
    layout->Draw(ctx.batch, origin, scale);
    SpriteRegistry& sprites = GetEngine().Sprites();
    for (const SpriteSlot& slot : layout->Sprites()) {
        auto s = slot.name.empty() ? sprites.Get(slot.index) : sprites.Get(slot.name);
        // An unknown sprite is skipped, but the layout has already reserved its space, so a gap
        // remains.
        if (!s) {
            continue;
        }
        // Slots are in canvas units from the text's top left: x = 20 at scale 1.5 with the origin
        // at 100 lands on 130.
        Rect dest{origin.x + slot.rect.x * scale, origin.y + slot.rect.y * scale,
                  slot.rect.w * scale, slot.rect.h * scale};
        ctx.batch.DrawQuad(s->texture.get(), dest, s->uv, slot.color);
    }
}

}  // namespace mw

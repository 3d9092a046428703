/*
 * Turns parsed rich text into positioned glyphs, sprite slots, link rectangles and line records in
 * box space. Update decides whether anything changed and runs Compute, which flattens the runs
 * into measured items, breaks them into lines, truncates if asked, and then places every remaining
 * item. Each stage relies on the one before: truncation can replace the end of a line, so widths,
 * alignment and the overflow flag are worked out only afterwards. Draw and LinkAt just read the
 * stored results, so they show the state of the last Update.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteBatch.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Utf8.h"

namespace mw {

namespace {

// Slack, in units, for comparisons with the box, so that rounding in a sum of advances does not
// push out something that fits exactly.
constexpr float kEpsilon = 0.01f;
constexpr char32_t kEllipsis = 0x2026;
// Upper limit for an em in target pixels. With a pixelScale of 2 it holds a style to 1024 units.
constexpr float kMaxPixels = 2048.0f;

// A run's style resolved against the settings.
struct Style {
    const Font* face = nullptr;  // the styled face: line metrics come from it
    bool bold = false;
    bool italic = false;
    float size = 0.0f;  // units
    int pixels = 1;     // glyphs are rasterised at this em size
    float em = 0.0f;    // units per em as rasterised (pixels / scale)
    Color color;
    std::string link;
};

// The unit of line breaking and placement. Lines refer to items, and items to styles, by index,
// because both vectors can grow and move their elements while the layout is being built.
struct Item {
    enum class Kind { Glyph, Sprite, Break };
    Kind kind = Kind::Glyph;
    char32_t codepoint = 0;
    const Font* font = nullptr;
    int glyph = 0;
    int style = 0;
    float advance = 0.0f;  // units, kerning with the next glyph included
    int run = -1;          // sprite: its run
};

bool IsBreakingSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x200B;
}
// Unlike IsBreakingSpace this includes U+00A0, which therefore hangs past the edge and is trimmed
// like a space but offers no place to break.
bool IsBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x00A0 || c == 0x200B;
}
bool IsHyphen(char32_t c) {
    return c == '-' || c == 0x2010 || c == 0x2013;
}

}  // namespace

// Both are kept by reference or pointer, so they must outlive the layout.
TextLayout::TextLayout(const FontLibrary& fonts, GlyphAtlas* atlas)
    : fonts_(fonts), atlas_(atlas) {}

bool TextLayout::Update(std::string_view text, const TextSettings& settings) {
    const bool textChanged = text != text_;
    if (valid_ && !textChanged && settings == settings_)
        return false;
    // The parsed runs do not depend on the settings, so a change of settings alone reuses them.
    if (textChanged || !valid_) {
        text_ = std::string(text);
        parsed_ = RichText::Parse(text_);
    }
    settings_ = settings;
    Compute();
    valid_ = true;
    ++recomputes_;
    return true;
}

void TextLayout::SetSpriteAspect(std::function<float(const SpriteSlot&)> aspect) {
    aspect_ = std::move(aspect);
    // Update compares only text and settings and cannot notice a new callback. If the same
    // callback starts to give other answers, the caller has to use Invalidate.
    valid_ = false;
}

void TextLayout::Compute() {
    lines_.clear();
    glyphs_.clear();
    sprites_.clear();
    links_.clear();
    contentSize_ = {};
    overflows_ = false;
    truncated_ = false;

    const TextSettings& st = settings_;
    // A zero, negative, infinite or NaN scale falls back to 1, since later steps divide by it.
    const float scale = st.pixelScale > 0.0f && std::isfinite(st.pixelScale) ? st.pixelScale : 1.0f;
    const float boxW = st.width, boxH = st.height;

    // Styles and the flat list of items.
    std::vector<Style> styles;
    // Finds or adds the style for a run and returns its index. Adding may move the vector, so a
    // reference into styles must not be held across a call.
    auto styleIndex = [&](const RichStyle& rs) {
        // Absurd sizes from outside text are held to something a glyph can be drawn at.
        float size = std::clamp(rs.SizeFor(st.size), 0.0f, kMaxPixels / scale);
        // clamp lets NaN through, because every comparison with it is false. Infinity has already
        // been held to the maximum.
        if (!std::isfinite(size))
            size = 0.0f;
        // Rasterising needs whole pixels, so em is derived back from the rounded size to keep
        // advances in step with the glyph images: size 15 at scale 1.5 is 22.5, rounds to 23
        // pixels, and gives an em of 23 / 1.5 = 15.33 units.
        int pixels = std::max(1, static_cast<int>(std::lround(size * scale)));
        // A run's own colour still takes the alpha of the text, so fading the text fades coloured
        // parts too.
        Color color = rs.color ? rs.color->WithAlpha(rs.color->a * st.color.a) : st.color;
        // Size is compared as well as pixels, because 32.1 and 32.2 both round to 32 pixels at
        // scale 1 but give sprites different sizes.
        for (size_t i = 0; i < styles.size(); ++i) {
            const Style& s = styles[i];
            if (s.bold == rs.bold && s.italic == rs.italic && s.pixels == pixels &&
                s.size == size && s.color == color && s.link == rs.link)
                return static_cast<int>(i);
        }
        Style s;
        s.face = &fonts_.Face(rs.bold, rs.italic);
        s.bold = rs.bold;
        s.italic = rs.italic;
        s.size = size;
        s.pixels = pixels;
        s.em = static_cast<float>(pixels) / scale;
        s.color = color;
        s.link = rs.link;
        styles.push_back(std::move(s));
        return static_cast<int>(styles.size()) - 1;
    };
    // Stands in where no item supplies a style, as on an empty last line.
    const int baseStyle = styleIndex(RichStyle{});

    std::vector<Item> items;
    const auto& runs = parsed_.Runs();
    for (size_t r = 0; r < runs.size(); ++r) {
        const RichRun& run = runs[r];
        const int si = styleIndex(run.style);
        const Style& s = styles[si];
        if (run.kind == RichRun::Kind::LineBreak) {
            items.push_back({Item::Kind::Break, '\n', nullptr, 0, si, 0.0f, -1});
        } else if (run.kind == RichRun::Kind::Sprite) {
            float aspect = 1.0f;
            if (aspect_) {
                SpriteSlot probe;
                probe.index = run.spriteIndex;
                probe.name = run.spriteName;
                aspect = aspect_(probe);
                // Written as a negation so that NaN is caught too; a bad ratio makes the sprite
                // square.
                if (!(aspect > 0.0f) || !std::isfinite(aspect))
                    aspect = 1.0f;
            }
            items.push_back(
                {Item::Kind::Sprite, 0xFFFC, nullptr, 0, si, s.size * aspect, static_cast<int>(r)});
        } else {
            for (char32_t c : run.text) {
                if (c == '\t')
                    c = ' ';
                ResolvedGlyph g = fonts_.Resolve(c, s.bold, s.italic);
                Item it{Item::Kind::Glyph, c, g.font, g.glyph, si, 0.0f, -1};
                it.advance = c == 0x200B ? 0.0f : g.font->Advance(g.glyph) * s.em;
                // Kerning is added to the earlier glyph, once its neighbour is known. It applies
                // only within one font and pixel size, so pairs that cross a sprite, a break or a
                // size change get none.
                if (!items.empty()) {
                    Item& prev = items.back();
                    if (prev.kind == Item::Kind::Glyph && prev.font == it.font &&
                        styles[prev.style].pixels == s.pixels)
                        prev.advance += it.font->Kerning(prev.glyph, it.glyph) * s.em;
                }
                items.push_back(it);
            }
        }
    }

    // Greedy line breaking into lists of item indices.
    struct Line {
        std::vector<int> items;
        int breakStyle = -1;  // style of the break that ended it, for empty lines
    };
    std::vector<Line> lines;
    const bool wrap = st.wrap && std::isfinite(boxW);
    {
        size_t start = 0, breakAt = 0;  // breakAt > start: where the next line may begin
        float width = 0.0f;
        auto emit = [&](size_t from, size_t to, int breakStyle) {
            Line line;
            for (size_t k = from; k < to; ++k)
                line.items.push_back(static_cast<int>(k));
            line.breakStyle = breakStyle;
            lines.push_back(std::move(line));
        };
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& it = items[i];
            if (it.kind == Item::Kind::Break) {
                // The break item belongs to no line. Its style is kept so that an empty line takes
                // its height from the text around the break.
                emit(start, i, it.style);
                start = breakAt = i + 1;
                width = 0.0f;
                continue;
            }
            const bool blank = it.kind == Item::Kind::Glyph && IsBlank(it.codepoint);
            // Blanks hang past the edge; anything else that does not fit starts a new line.
            while (wrap && !blank && i > start && width + it.advance > boxW + kEpsilon) {
                if (breakAt > start) {
                    emit(start, breakAt, -1);
                    start = breakAt;
                    width = 0.0f;
                    for (size_t k = start; k < i; ++k)
                        width += items[k].advance;
                } else {
                    emit(start, i, -1);  // a word longer than the line: cut it here
                    start = breakAt = i;
                    width = 0.0f;
                }
            }
            width += it.advance;
            if (it.kind == Item::Kind::Glyph) {
                if (IsBreakingSpace(it.codepoint)) {
                    breakAt = i + 1;
                } else if (IsHyphen(it.codepoint) && i > start) {
                    // A hyphen that starts a line or follows a blank gives no break, which keeps
                    // "-5" in one piece.
                    const Item& prev = items[i - 1];
                    if (prev.kind != Item::Kind::Glyph || !IsBlank(prev.codepoint))
                        breakAt = i + 1;
                }
            }
        }
        // Runs even with nothing left, so empty text yields one empty line and a final line break
        // is followed by one.
        emit(start, items.size(), -1);
    }

    // Measures a line: visible width (trailing blanks hang) and how many items are visible.
    auto measure = [&](const Line& line, size_t* visible) {
        size_t n = line.items.size();
        while (n > 0) {
            const Item& it = items[line.items[n - 1]];
            if (it.kind == Item::Kind::Glyph && IsBlank(it.codepoint))
                --n;
            else
                break;
        }
        float w = 0.0f;
        for (size_t k = 0; k < n; ++k)
            w += items[line.items[k]].advance;
        // The last glyph's kerning is with something not on this line.
        if (n > 0) {
            const Item& last = items[line.items[n - 1]];
            if (last.kind == Item::Kind::Glyph)
                w += last.font->Advance(last.glyph) * styles[last.style].em - last.advance;
        }
        if (visible)
            *visible = n;
        return w;
    };

    struct Metrics {
        float ascent = 0.0f;
        float descent = 0.0f;
        float height = 0.0f;
    };
    // Takes the largest value of each metric over all items, so one big word raises the whole
    // line. Trailing blanks count here although they add no width.
    auto metrics = [&](const Line& line) {
        Metrics m;
        auto add = [&](int si) {
            const Style& s = styles[si];
            m.ascent = std::max(m.ascent, s.face->Ascent() * s.em);
            // Descent is negative below the baseline, so it is negated to get a positive distance.
            m.descent = std::max(m.descent, -s.face->Descent() * s.em);
            m.height = std::max(m.height,
                                (s.face->Ascent() - s.face->Descent() + s.face->LineGap()) * s.em);
        };
        for (int k : line.items)
            add(items[k].style);
        if (line.items.empty())
            add(line.breakStyle >= 0 ? line.breakStyle : baseStyle);
        // Spacing scales the height but not ascent or descent; placement spreads the difference
        // around the text.
        m.height *= std::max(0.0f, st.lineSpacing);
        return m;
    };

    // Cuts a line so that it and an ellipsis fit the width, then adds the ellipsis.
    auto ellipsize = [&](Line& line) {
        // The ellipsis takes the style of the last visible item, chosen before the cut, or the
        // base style on an empty line.
        int si = baseStyle;
        size_t visible = 0;
        measure(line, &visible);
        line.items.resize(visible);
        if (!line.items.empty())
            si = items[line.items.back()].style;
        const Style& s = styles[si];
        ResolvedGlyph g = fonts_.Resolve(kEllipsis, s.bold, s.italic);
        int count = 1;
        char32_t cp = kEllipsis;
        // Glyph 0 is taken as "not in the font", and three full stops are used instead.
        if (g.glyph == 0) {
            g = fonts_.Resolve('.', s.bold, s.italic);
            cp = '.';
            count = 3;
        }
        const float dot = g.font->Advance(g.glyph) * s.em;
        const float ellipsisW = dot * static_cast<float>(count);
        if (std::isfinite(boxW)) {
            // The longest prefix that leaves room for the ellipsis (its last glyph unkerned).
            size_t keep = 0;
            float before = 0.0f;
            for (size_t k = 0; k < line.items.size(); ++k) {
                const Item& it = items[line.items[k]];
                const float own = it.kind == Item::Kind::Glyph
                                      ? it.font->Advance(it.glyph) * styles[it.style].em
                                      : it.advance;
                // With a width of 100, an ellipsis of 12 and glyphs of 10, the eighth glyph needs
                // 70 + 10 + 12 = 92 and stays, while the ninth needs 102 and is cut. If nothing
                // fits, the ellipsis stands alone.
                if (before + own + ellipsisW > boxW + kEpsilon)
                    break;
                before += it.advance;
                keep = k + 1;
            }
            line.items.resize(keep);
        }
        // The cut may have exposed blanks at the end; they are trimmed again so the ellipsis sits
        // directly after the text.
        measure(line, &visible);
        line.items.resize(visible);
        // Kerning towards a character that is gone no longer applies.
        if (!line.items.empty()) {
            Item& last = items[line.items.back()];
            if (last.kind == Item::Kind::Glyph)
                last.advance = last.font->Advance(last.glyph) * styles[last.style].em;
        }
        for (int k = 0; k < count; ++k) {
            // New items go at the end of the list, which leaves the indices held by other lines
            // valid.
            items.push_back({Item::Kind::Glyph, cp, g.font, g.glyph, si, dot, -1});
            line.items.push_back(static_cast<int>(items.size()) - 1);
        }
        truncated_ = true;
    };

    if (st.overflow == TextOverflow::Truncate) {
        if (std::isfinite(boxH)) {
            float y = 0.0f;
            size_t keep = 0;
            while (keep < lines.size()) {
                float h = metrics(lines[keep]).height;
                if (y + h > boxH + kEpsilon)
                    break;
                y += h;
                ++keep;
            }
            // The first line stays even when it is taller than the box, so there is a line to
            // carry the ellipsis.
            keep = std::max<size_t>(keep, 1);
            if (keep < lines.size()) {
                lines.resize(keep);
                ellipsize(lines.back());
            }
        }
        // Needed mainly without wrapping, but also for a single item wider than the box, which
        // wrapping cannot split.
        if (std::isfinite(boxW)) {
            for (Line& line : lines)
                if (measure(line, nullptr) > boxW + kEpsilon)
                    ellipsize(line);
        }
    }

    // Placement.
    std::vector<float> widths;
    std::vector<Metrics> lineMetrics;
    float contentW = 0.0f, contentH = 0.0f;
    for (const Line& line : lines) {
        widths.push_back(measure(line, nullptr));
        lineMetrics.push_back(metrics(line));
        contentW = std::max(contentW, widths.back());
        contentH += lineMetrics.back().height;
    }
    contentSize_ = {contentW, contentH};
    overflows_ = (std::isfinite(boxW) && contentW > boxW + kEpsilon) ||
                 (std::isfinite(boxH) && contentH > boxH + kEpsilon);

    // Without a width limit, lines are aligned against the widest one.
    const float alignW = std::isfinite(boxW) ? boxW : contentW;
    float top = 0.0f;
    if (std::isfinite(boxH)) {
        if (st.valign == TextVAlign::Middle)
            top = (boxH - contentH) * 0.5f;
        else if (st.valign == TextVAlign::Bottom)
            top = boxH - contentH;
    }

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const Metrics& m = lineMetrics[li];
        TextLine tl;
        tl.top = top;
        tl.height = m.height;
        // Half of the spare height goes above the text. Ascent 24, descent 6 and height 36 leave 6
        // spare, so the baseline is at top + 24 + 3.
        tl.baseline = top + m.ascent + (m.height - m.ascent - m.descent) * 0.5f;
        tl.width = widths[li];
        tl.x = 0.0f;
        if (st.align == TextAlign::Center)
            tl.x = (alignW - tl.width) * 0.5f;
        else if (st.align == TextAlign::Right)
            tl.x = alignW - tl.width;

        size_t visible = 0;
        // Items past visible still move the pen but add nothing to link rectangles or the line's
        // text.
        measure(line, &visible);
        float pen = tl.x;
        const std::string* openLink = nullptr;
        for (size_t k = 0; k < line.items.size(); ++k) {
            const Item& it = items[line.items[k]];
            const Style& s = styles[it.style];
            if (it.kind == Item::Kind::Glyph) {
                GlyphBox box;
                PositionedGlyph pg;
                if (atlas_) {
                    const AtlasGlyph& ag = atlas_->Get(*it.font, it.glyph, s.pixels);
                    box = ag.box;
                    pg.page = ag.page;
                    pg.uv = ag.uv;
                } else {
                    // Without an atlas the box comes from the font at the same pixel size, so
                    // rectangles are still produced.
                    box = it.font->Box(it.glyph, static_cast<float>(s.pixels));
                }
                // Boxes are in pixels, hence the division by scale. A glyph with an empty box is
                // not stored, so glyphs_ can hold fewer entries than the line has characters.
                if (box.Width() > 0 && box.Height() > 0) {
                    pg.rect = {pen + static_cast<float>(box.x0) / scale,
                               tl.baseline + static_cast<float>(box.y0) / scale,
                               static_cast<float>(box.Width()) / scale,
                               static_cast<float>(box.Height()) / scale};
                    pg.color = s.color;
                    glyphs_.push_back(pg);
                }
            } else if (it.kind == Item::Kind::Sprite) {
                const RichRun& run = runs[it.run];
                SpriteSlot slot;
                slot.index = run.spriteIndex;
                slot.name = run.spriteName;
                // Centres the sprite between ascent and descent. With ascent 0.8, descent -0.2 and
                // an em of 30, the centre is 0.3 * 30 = 9 units above the baseline.
                const float centre =
                    tl.baseline - (s.face->Ascent() + s.face->Descent()) * 0.5f * s.em;
                slot.rect = {pen, centre - s.size * 0.5f, it.advance, s.size};
                slot.color = Color::White().WithAlpha(st.color.a);
                slot.link = s.link;
                sprites_.push_back(std::move(slot));
            }
            // Link rectangles: one per line segment, visible items only.
            if (k < visible && !s.link.empty()) {
                float right = pen + it.advance;
                // Neighbouring items of the same link widen one rectangle, even when their other
                // styles differ.
                if (openLink && *openLink == s.link) {
                    Rect& r = links_.back().rects.back();
                    r.w = right - r.x;
                } else {
                    auto region = std::find_if(links_.begin(), links_.end(),
                                               [&](const LinkRegion& l) { return l.id == s.link; });
                    Rect r{pen, tl.top, it.advance, tl.height};
                    // Only the latest region is extended, which is how a link continues on the
                    // next line. If another link came in between, the same id gets a new region.
                    if (region == links_.end() || &*region != &links_.back()) {
                        links_.push_back({s.link, {r}});
                    } else {
                        region->rects.push_back(r);
                    }
                    // Points into links_, so it is set again after each push_back, which may have
                    // moved the elements.
                    openLink = &links_.back().id;
                }
            } else {
                // Also reached by trailing blanks, so a link's rectangle does not cover them.
                openLink = nullptr;
            }
            if (k < visible && it.kind != Item::Kind::Break)
                Utf8::Append(tl.text, it.codepoint);
            pen += it.advance;
        }
        lines_.push_back(std::move(tl));
        top += m.height;
    }
}

// Regions are searched in layout order, and the first rectangle that contains the point decides.
std::string TextLayout::LinkAt(Vec2 point) const {
    for (const LinkRegion& l : links_)
        for (const Rect& r : l.rects)
            if (r.Contains(point))
                return l.id;
    return {};
}

void TextLayout::Draw(SpriteBatch& batch, Vec2 origin, float scale, Color tint) const {
    if (!atlas_)
        return;
    for (const PositionedGlyph& g : glyphs_) {
        if (g.page < 0)
            continue;
        // Fetched at draw time because PageTexture uploads glyphs added since the last draw.
        const Texture* texture = atlas_->PageTexture(g.page);
        if (!texture)
            continue;
        // This scale is independent of the pixelScale used for rasterising; glyphs map one to one
        // to pixels only when the two agree.
        Rect dest{origin.x + g.rect.x * scale, origin.y + g.rect.y * scale, g.rect.w * scale,
                  g.rect.h * scale};
        batch.DrawQuad(texture, dest, g.uv, g.color * tint);
    }
}

}  // namespace mw

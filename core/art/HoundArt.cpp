/*
 * Draws one frame of a hound as vector shapes in reference pixels, posed by a HoundRig and scaled
 * onto a canvas. The rig moves rest points of the body, neck and head; Pen turns them into canvas
 * contours, which are first outlined and then filled. Draw works from back to front, and that
 * order hides the inner halves of the outlines and the joints between the parts. The blanket with
 * its number is built on a layer of its own, so it can be cut to the body before it is added.
 */
#include "core/art/HoundArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/Utils.h"
#include "core/art/HoundRig.h"
#include "engine/text/Font.h"

namespace mw {

namespace {

using Contour = std::vector<Vec2>;
using Shape = std::vector<Contour>;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kOutline = 1.1f;  // reference pixels

// The result is opaque whatever the inputs' alpha, and t is expected from 0 to 1 because nothing
// clamps it.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}
// A factor below 1 darkens and one above 1 lightens, with each channel held in range; the alpha
// becomes 1.
Color Shade(Color c, float f) {
    return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f),
            std::clamp(c.b * f, 0.0f, 1.0f), 1.0f};
}

// The shoelace sum, whose sign tells the winding: (0,0), (1,0), (1,1), (0,1) gives 1 and the same
// points backwards give -1. The modulo joins the last point to the first.
float SignedArea(const Contour& c) {
    float a = 0.0f;
    for (size_t i = 0; i < c.size(); ++i) {
        const Vec2& p = c[i];
        const Vec2& q = c[(i + 1) % c.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

// Every contour wound the same way, so overlapping ones fill as one shape.
Contour Oriented(Contour c) {
    if (SignedArea(c) < 0.0f) {
        std::reverse(c.begin(), c.end());
    }
    return c;
}

// Draws in reference pixels onto a canvas baked at `scale` pixels per reference pixel.
class Pen {
public:
    Pen(PixelCanvas& canvas, float scale, Vec2 origin)
        : canvas_(canvas), scale_(scale), origin_(origin) {}

    // The origin is added before scaling, so it is in reference pixels too. Positions go through P
    // exactly once, lengths through S, which leaves the origin out.
    Vec2 P(Vec2 v) const { return (v + origin_) * scale_; }
    float S(float v) const { return v * scale_; }

    // The angle is in radians and turns the ellipse about its own centre before the point is
    // mapped to the canvas.
    Contour Ellipse(Vec2 c, Vec2 r, float angle = 0.0f, int n = 28) const {
        Contour out;
        const float ca = std::cos(angle), sa = std::sin(angle);
        for (int i = 0; i < n; ++i) {
            const float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
            const Vec2 p{r.x * std::cos(t), r.y * std::sin(t)};
            out.push_back(P(c + Vec2{p.x * ca - p.y * sa, p.x * sa + p.y * ca}));
        }
        return Oriented(std::move(out));
    }
    Contour Circle(Vec2 c, float r) const { return Ellipse(c, {r, r}, 0.0f, 20); }

    // The hull of two discs: a limb segment that tapers from ra to rb.
    Contour Segment(Vec2 a, Vec2 b, float ra, float rb) const {
        const Vec2 d = b - a;
        // The floor avoids dividing by zero: when both ends coincide, u is zero and the contour
        // shrinks to a point instead of filling with NaN.
        const float len = std::max(d.Length(), 0.001f);
        const Vec2 u = d / len;
        const Vec2 n{-u.y, u.x};
        Contour out;
        const int k = 8;
        // Nine points go from -90 to 90 degrees around b and nine more from 90 to 270 around a.
        // The straight sides appear where one arc's last point joins the other's first.
        for (int i = 0; i <= k; ++i) {  // round end at b
            const float t = -kPi / 2 + kPi * static_cast<float>(i) / k;
            out.push_back(P(b + (u * std::cos(t) + n * std::sin(t)) * rb));
        }
        for (int i = 0; i <= k; ++i) {  // round end at a
            const float t = kPi / 2 + kPi * static_cast<float>(i) / k;
            out.push_back(P(a + (u * std::cos(t) + n * std::sin(t)) * ra));
        }
        return Oriented(std::move(out));
    }

    Contour Polygon(std::initializer_list<Vec2> pts) const {
        Contour out;
        for (Vec2 p : pts) {
            out.push_back(P(p));
        }
        return Oriented(std::move(out));
    }

    // A closed Catmull-Rom curve through the points.
    Contour Smooth(const std::vector<Vec2>& pts, int steps = 6) const {
        Contour out;
        const size_t n = pts.size();
        for (size_t i = 0; i < n; ++i) {
            // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i
            // = 0.
            const Vec2 p0 = pts[(i + n - 1) % n], p1 = pts[i], p2 = pts[(i + 1) % n],
                       p3 = pts[(i + 2) % n];
            for (int s = 0; s < steps; ++s) {
                const float t = static_cast<float>(s) / static_cast<float>(steps);
                const float t2 = t * t, t3 = t2 * t;
                const Vec2 p =
                    (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                     (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
                    0.5f;
                out.push_back(P(p));
            }
        }
        return Oriented(std::move(out));
    }

    void Outline(const Shape& shape, Color c) {
        for (const Contour& contour : shape) {
            // The stroke straddles the edge, so only half its width shows outside: at scale 2 it
            // is 4.4 pixels wide and 2.2 remain after the fill. Call Fill for the shape later, or
            // it stays a solid blot in the line colour.
            canvas_.StrokePolygon(contour, S(kOutline * 2.0f), c);
        }
        canvas_.FillContours(shape, c);
    }
    void Fill(const Shape& shape, const Paint& paint) { canvas_.FillContours(shape, paint); }

    // Both ends have x 0, so the colour depends on height alone and shapes sharing one paint match
    // where they meet.
    Paint Vertical(float top, Color a, float bottom, Color b) const {
        return Paint::Linear(P({0.0f, top}), a, P({0.0f, bottom}), b);
    }

    PixelCanvas& Canvas() { return canvas_; }

private:
    PixelCanvas& canvas_;
    float scale_;
    Vec2 origin_;
};

Shape LegShape(const Pen& pen, const HoundRig::Leg& leg) {
    Shape s;
    const auto& j = leg.joints;
    // Four joints mean a hind leg. The width lists have four and three entries and are read
    // alongside the joints, so a leg with more joints needs a longer list; it also needs at least
    // one joint for the toe segment.
    const bool hind = j.size() == 4;
    // Widths at each joint: a hind leg is a strong thigh tapering to a fine hock.
    const std::vector<float> widths =
        hind ? std::vector<float>{8.5f, 4.6f, 2.7f, 2.4f} : std::vector<float>{5.6f, 2.9f, 2.4f};
    for (size_t i = 0; i + 1 < j.size(); ++i) {
        s.push_back(pen.Segment(j[i], j[i + 1], widths[i], widths[i + 1]));
    }
    // Starts at 2.4, the last width in both lists, so the foot continues the leg without a step.
    s.push_back(pen.Segment(j.back(), leg.toe, 2.4f, 2.2f));
    return s;
}

std::vector<Vec2> BodyOutline(const HoundRig& rig) {
    // Rest positions with y down, running from the withers along the back to the rump, then under
    // the belly to the chest. Smooth joins neighbours, so a new point has to be put in its place
    // along this loop.
    static const Vec2 rest[] = {{112, 31},  {98, 33},  {84, 33.5}, {70, 32},  {58, 31},  {46, 33},
                                {38, 38},   {35, 46},  {38, 55},   {46, 61},  {57, 60},  {66, 54},
                                {76, 50.5}, {88, 55},  {100, 63},  {110, 68}, {120, 66}, {127, 58},
                                {129, 47},  {126, 38}, {120, 32}};
    std::vector<Vec2> out;
    for (Vec2 p : rest) {
        out.push_back(rig.Body(p));
    }
    return out;
}

Shape NeckShape(const Pen& pen, const HoundRig& rig) {
    return {pen.Segment(rig.Neck({120, 38}), rig.Neck({136, 23}), 8.8f, 5.6f)};
}

Shape HeadShape(const Pen& pen, const HoundRig& rig) {
    auto h = [&](float x, float y) { return rig.Head({x, y}); };
    // Already posed by the rig but still in reference pixels; Smooth does the mapping to the
    // canvas.
    Contour skull;
    for (Vec2 p : {h(131, 21), h(133, 15.5), h(139, 13.5), h(145, 15.5), h(152, 19), h(158.5, 22),
                   h(158.4, 24.6), h(151, 27), h(143, 27.5), h(135, 27)}) {
        skull.push_back(p);
    }
    return {pen.Smooth(skull, 5)};
}

void DrawNumber(PixelCanvas& dst, const Font& font, const std::string& text, Vec2 centre,
                float pixelSize, Color color, float angle) {
    // Centred on its digits' ink; a body that leans carries the digits up or down with it.
    std::vector<int> glyphs;
    // This first pass must add kerning and advances exactly as the drawing loop below does, or the
    // number ends up off centre.
    float width = 0.0f;
    int top = 0, bottom = 0;
    for (char ch : text) {
        const int g = font.GlyphIndex(static_cast<char32_t>(ch));
        if (!glyphs.empty()) {
            width += font.Kerning(glyphs.back(), g) * pixelSize;
        }
        glyphs.push_back(g);
        width += font.Advance(g) * pixelSize;
        const GlyphBox box = font.Box(g, pixelSize);
        top = std::min(top, box.y0);
        bottom = std::max(bottom, box.y1);
    }
    float pen = centre.x - width * 0.5f;
    // Box heights are measured from the baseline: a top of -14 and a bottom of 0 put the baseline
    // 7 pixels below the centre, with the ink evenly around it.
    const float baseline = centre.y - static_cast<float>(top + bottom) * 0.5f;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const int g = glyphs[i];
        if (i > 0) {
            pen += font.Kerning(glyphs[i - 1], g) * pixelSize;
        }
        const GlyphBox box = font.Box(g, pixelSize);
        if (box.Width() > 0 && box.Height() > 0) {
            std::vector<uint8_t> coverage(static_cast<size_t>(box.Width()) * box.Height());
            font.Rasterize(g, pixelSize, coverage.data(), box.Width());
            PixelCanvas glyph(box.Width(), box.Height());
            for (int y = 0; y < box.Height(); ++y) {
                for (int x = 0; x < box.Width(); ++x) {
                    const float a = coverage[static_cast<size_t>(y) * box.Width() + x] / 255.0f;
                    if (a > 0.0f) {
                        // Coverage replaces the colour's own alpha here, so the digits are drawn
                        // at full strength.
                        glyph.Set(x, y, color.WithAlpha(a));
                    }
                }
            }
            // Leaning with the body: each glyph shifted by how far its centre is turned.
            const float gx = pen + static_cast<float>(box.x0 + box.x1) * 0.5f - centre.x;
            // The glyphs stay upright and only move: at angle 0.1 a glyph 6 pixels left of the
            // centre rises by about 0.6 and one 6 pixels right sinks as much.
            const float lift = gx * std::sin(angle);
            dst.Composite(glyph, static_cast<int>(std::lround(pen + box.x0)),
                          static_cast<int>(std::lround(baseline + box.y0 + lift)));
        }
        pen += font.Advance(g) * pixelSize;
    }
}

// The blanket's alpha kept only where the body is.
void ClipTo(PixelCanvas& layer, const PixelCanvas& mask) {
    auto& px = layer.Pixels();
    const auto& m = mask.Pixels();
    // Every fourth byte from index 3 is an alpha. Adding 127 rounds the division: 200 under a mask
    // of 128 gives 100, while a mask of 255 leaves the value as it is and 0 clears it.
    for (size_t i = 3; i < px.size(); i += 4) {
        px[i] = static_cast<uint8_t>((px[i] * m[i] + 127) / 255);
    }
}

}  // namespace

namespace {

// The same offset for every pose and frame, so the frames of an animation line up.
Vec2 Origin(const HoundRig&) {
    return {HoundArt::kMarginLeft, 0.0f};
}

}  // namespace

// A fraction of the canvas with y up, hence the subtraction from 1: the rig measures the ground
// downwards from the top.
Vec2 HoundArt::Pivot() {
    return {(kMarginLeft + kPivotX) / kCanvasWidth, 1.0f - HoundRig::kGround / kCanvasHeight};
}

// The result is in unscaled reference pixels; multiply by the scale given to Draw to find the
// baked pixel.
Vec2 HoundArt::CanvasPoint(HoundPose pose, int frame, Vec2 rigPoint) {
    return rigPoint + Origin(HoundRig::For(pose, frame));
}

PixelCanvas HoundArt::Draw(const HoundLook& look, HoundPose pose, int frame, const Font* numberFont,
                           float scale) {
    const HoundRig rig = HoundRig::For(pose, frame);
    // Rounded up so that a fractional size does not cut off the last row or column.
    PixelCanvas canvas(static_cast<int>(std::ceil(kCanvasWidth * scale)),
                       static_cast<int>(std::ceil(kCanvasHeight * scale)));
    const Vec2 origin = Origin(rig);
    Pen pen(canvas, scale, origin);

    const Color coat = look.color1.WithAlpha(1.0f);
    const Color line = Shade(coat, 0.32f);
    const Color farCoat = Shade(coat, 0.7f);
    // The gradient has fixed heights, 30 to 70, and does not turn with the rig, so the light keeps
    // coming from above as the body pitches.
    const Paint bodyPaint =
        pen.Vertical(30.0f, Mix(coat, Color::White(), 0.2f), 70.0f, Shade(coat, 0.78f));
    const Paint farPaint = pen.Vertical(50.0f, farCoat, HoundRig::kGround, Shade(farCoat, 0.85f));

    // Shadow on the ground, softer and smaller while the hound is in the air.
    {
        const float cx = (rig.Body({56, 46}).x + rig.Body({110, 46}).x) * 0.5f;
        // With y down, a risen body has a smaller y. A lift of 5 gives k = 0.8, a half width of
        // 43.2 and a centre alpha of 0.24; from a lift of 10 on, k stays at 0.6.
        const float lift = std::max(0.0f, 46.0f - rig.Body({80, 46}).y);
        const float k = std::clamp(1.0f - lift * 0.04f, 0.6f, 1.0f);
        canvas.FillEllipse(pen.P({cx, HoundRig::kGround}), Vec2{pen.S(54.0f * k), pen.S(4.2f)},
                           Paint::Radial(pen.P({cx, HoundRig::kGround}), pen.S(54.0f * k),
                                         Color(0, 0, 0, 0.3f * k), Color(0, 0, 0, 0)));
    }

    // Far side: the two far legs, behind everything else.
    for (const auto& leg : rig.legs) {
        if (leg.far) {
            const Shape s = LegShape(pen, leg);
            pen.Outline(s, line);
            pen.Fill(s, farPaint);
        }
    }

    // The tail, behind the rump.
    {
        Shape tail;
        for (size_t i = 0; i + 1 < rig.tail.size(); ++i) {
            const float n = static_cast<float>(rig.tail.size() - 1);
            // The radius tapers from 3.0 at the root to 1.1 at the tip, and each segment ends with
            // the radius the next one starts with. With five points the first goes from 3.0 to
            // 2.525.
            const float r0 = 3.0f - 1.9f * static_cast<float>(i) / n;
            const float r1 = 3.0f - 1.9f * static_cast<float>(i + 1) / n;
            tail.push_back(pen.Segment(rig.tail[i], rig.tail[i + 1], r0, r1));
        }
        pen.Outline(tail, line);
        pen.Fill(tail, bodyPaint);
    }

    const Shape body = {pen.Smooth(BodyOutline(rig))};
    const Shape neck = NeckShape(pen, rig);
    const Shape head = HeadShape(pen, rig);
    std::vector<Shape> nearLegs;
    for (const auto& leg : rig.legs) {
        if (!leg.far) {
            nearLegs.push_back(LegShape(pen, leg));
        }
    }
    const Contour ear =
        pen.Smooth({rig.Head({137, 15}), rig.Head({132, 12.5}), rig.Head({126.5, 15}),
                    rig.Head({131, 18.2}), rig.Head({136, 19})},
                   4);

    // One outline around the whole near silhouette, then the fills over it.
    pen.Outline(body, line);
    pen.Outline(neck, line);
    pen.Outline(head, line);
    pen.Outline({ear}, line);
    for (const Shape& s : nearLegs) {
        pen.Outline(s, line);
    }
    // Fills start only after all the near outlines are down; outlining and filling part by part
    // would leave dark lines across the neck and shoulders. Near legs, head and ear are filled
    // further down because they lie over the blanket or collar.
    pen.Fill(body, bodyPaint);
    pen.Fill(neck, bodyPaint);

    // Muscle: a soft light over the thigh and the shoulder.
    for (auto [at, r] : {std::pair{Vec2{52, 44}, 13.0f}, std::pair{Vec2{110, 45}, 12.0f}}) {
        const Vec2 c = rig.Body(at);
        canvas.FillCircle(
            pen.P(c), pen.S(r),
            Paint::Radial(pen.P(c), pen.S(r), Color(1, 1, 1, 0.16f), Color(1, 1, 1, 0.0f)));
    }

    // The racing blanket over the back, kept inside the body, with its number.
    {
        // Layer and mask have the canvas's size, and lp has the same scale and origin as pen, so
        // the body contours fit all three without conversion.
        PixelCanvas layer(canvas.Width(), canvas.Height());
        PixelCanvas mask(canvas.Width(), canvas.Height());
        mask.FillContours(body, Color::White());
        Pen lp(layer, scale, origin);
        const Color cloth = look.color2.WithAlpha(1.0f);
        // Runs from front to rear and serves twice, as the blanket's lower side and as the trim,
        // so the two stay together.
        std::vector<Vec2> edge = {rig.Body({107.5f, 60.0f}), rig.Body({97, 61.5f}),
                                  rig.Body({85, 56.5f}), rig.Body({74, 50.5f})};
        // The top points lie at y 23 and 24, above the back at 31 to 33.5, so it is the clipping
        // that shapes the upper edge along the back.
        Contour blanket = lp.Smooth({rig.Body({72, 24}), rig.Body({90, 23}), rig.Body({108, 24}),
                                     edge[0], edge[1], edge[2], edge[3]},
                                    6);
        layer.FillContours(std::vector<Contour>{blanket},
                           lp.Vertical(rig.Body({90, 30}).y, Mix(cloth, Color::White(), 0.15f),
                                       rig.Body({90, 60}).y, Shade(cloth, 0.8f)));
        std::vector<Vec2> trim;
        for (Vec2 p : edge) {
            trim.push_back(lp.P(p));
        }
        layer.DrawPolyline(trim, lp.S(1.6f), Mix(cloth, Color::White(), 0.75f));
        if (numberFont && look.number > 0) {
            const Vec2 c = rig.Body({90, 43});
            // The number sits between the two halves of the body, so it leans by the mean of their
            // angles.
            const float lean = (rig.rear.angle + rig.front.angle) * 0.5f;
            DrawNumber(layer, *numberFont, std::to_string(look.number), lp.P(c), lp.S(19.0f),
                       Utils::PickInverseColor(cloth), lean);
        }
        // Comes after the trim and number, so they are cut at the body's edge too, and before the
        // composite, which could no longer be undone.
        ClipTo(layer, mask);
        canvas.Composite(layer, 0, 0);
    }

    // The same shading as the body, so the thighs and shoulders melt into it.
    for (const Shape& s : nearLegs) {
        pen.Fill(s, bodyPaint);
    }

    // Collar round the neck, just behind the head, with its tag.
    {
        const Vec2 a = rig.Neck({120, 38}), b = rig.Neck({136, 23});
        const Vec2 u = (b - a) / std::max((b - a).Length(), 0.001f);
        const Vec2 n{-u.y, u.x};
        // The collar sits 0.7 of the way up the line NeckShape uses. The neck's radius there is
        // 8.8 - 0.7 * 3.2, about 6.6, so a half length of 7.6 stands out by 1 on each side.
        const Vec2 c = a + (b - a) * 0.7f;
        const float half = 7.6f;
        // The corners go round the band in order, 1.9 to either side along the neck; swapping two
        // would cross its edges.
        const Shape collar = {pen.Polygon({c + n * half - u * 1.9f, c + n * half + u * 1.9f,
                                           c - n * half + u * 1.9f, c - n * half - u * 1.9f})};
        const Color band = look.color3.WithAlpha(1.0f);
        pen.Outline(collar, Shade(band, 0.35f));
        pen.Fill(collar, band);
        // The throat side is the lower one.
        const Vec2 throat =
            (c + n * half).y > (c - n * half).y ? c + n * (half + 1.8f) : c - n * (half + 1.8f);
        // The dark disc is 0.5 larger in radius than the gold one over it, which leaves a thin rim
        // round the tag.
        canvas.FillCircle(pen.P(throat), pen.S(1.9f), Color::FromRGB(0x5A4A2A));
        canvas.FillCircle(pen.P(throat), pen.S(1.4f), Color::FromRGB(0xF5C542));
    }

    // Filled after the collar, so the head covers any part of the band that reaches under it.
    pen.Fill(head, bodyPaint);
    pen.Fill({ear}, pen.Vertical(rig.Head({0, 12}).y, Shade(coat, 0.62f), rig.Head({0, 19}).y,
                                 Shade(coat, 0.5f)));
    // Eye, nose and mouth.
    canvas.FillEllipse(pen.P(rig.Head({144.5f, 18.6f})), Vec2{pen.S(1.7f), pen.S(1.35f)},
                       Color::FromRGB(0x1A120C));
    canvas.FillCircle(pen.P(rig.Head({145.1f, 18.1f})), pen.S(0.5f), Color(1, 1, 1, 0.9f));
    // The centres of the eye, nose and mouth follow the head, but the eye's ellipse itself keeps
    // its axes level when the head turns.
    canvas.FillCircle(pen.P(rig.Head({157.4f, 22.9f})), pen.S(1.9f), Color::FromRGB(0x1A120C));
    canvas.DrawLine(pen.P(rig.Head({156.5f, 25.2f})), pen.P(rig.Head({147.5f, 25.8f})), pen.S(0.7f),
                    line.WithAlpha(0.8f));
    return canvas;
}

}  // namespace mw

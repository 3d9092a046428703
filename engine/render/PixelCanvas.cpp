/*
 * Rasterises shapes in software into an 8-bit RGBA buffer. The fill and stroke helpers turn their
 * shape into closed contours, with curves flattened to short chords, and hand them to FillPath.
 * FillPath adds signed edge contributions to scratch_, takes the running sum along each row as
 * coverage and passes colour and coverage to Blend. Composite and DrawShadow end in Blend as well,
 * while Blur works on float copies of the channels. Because scratch_ is overwritten by each fill,
 * one canvas must not be drawn on from two threads at once.
 */
#include "engine/render/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Renderer.h"

namespace mw {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTolerance = 0.05f;  // how far flattened curves may stray, in pixels

uint8_t ToByte(float v) {
    // Clamps first, since converting an out-of-range float to a byte is undefined; adding 0.5
    // rounds to nearest, so 0.5 becomes 128.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Segments for an arc of radius r through `angle` radians, within the tolerance.
int ArcSegments(float r, float angle) {
    if (r <= kTolerance)
        return 1;
    // A chord spanning `step` strays at most r * (1 - cos(step / 2)) from the arc; setting that
    // equal to the tolerance gives the step. For r = 10, acos(0.995) is about 0.1, so the step is
    // about 0.2 and a full circle takes 32 segments.
    float step = 2.0f * std::acos(std::max(-1.0f, 1.0f - kTolerance / r));
    // The floor on step avoids dividing by zero when the radius is so large that kTolerance / r
    // vanishes in float precision.
    int n = static_cast<int>(std::ceil(std::fabs(angle) / std::max(step, 1e-3f)));
    // At least two segments give a partial arc an inner point that AppendArc can push out; the
    // upper limit bounds the work for huge radii.
    return std::clamp(n, 2, 2048);
}

// Appends an elliptical arc around c from angle a0 to a1 (radians, y down).
void AppendArc(std::vector<Vec2>& out, Vec2 c, Vec2 radii, float a0, float a1) {
    // The larger radius decides the count, so the flatter direction of an ellipse gets more points
    // than it needs, not fewer.
    const int n = ArcSegments(std::max(radii.x, radii.y), a1 - a0);
    // Chords cut inside the curve; pushing the points out by half the sagitta keeps the
    // filled area right. The ends of a partial arc stay put: straight edges continue there.
    const float step = (a1 - a0) / static_cast<float>(n);
    const float grow = 1.0f + 0.5f * (1.0f - std::cos(step * 0.5f));
    const bool closed = std::fabs(a1 - a0) >= 2.0f * kPi - 1e-4f;
    for (int i = 0; i <= n; ++i) {
        const float a = a0 + step * static_cast<float>(i);
        const float k = closed || (i > 0 && i < n) ? grow : 1.0f;
        out.push_back({c.x + radii.x * k * std::cos(a), c.y + radii.y * k * std::sin(a)});
    }
}

std::vector<Vec2> Ellipse(Vec2 c, Vec2 radii) {
    std::vector<Vec2> pts;
    AppendArc(pts, c, radii, 0.0f, 2.0f * kPi);
    pts.pop_back();  // the last point repeats the first
    return pts;
}

std::vector<Vec2> RoundedRect(const Rect& r, float radius) {
    // Beyond half the shorter side the corner arcs would cross: a 40 by 20 rectangle asked for
    // radius 15 gets 10.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    std::vector<Vec2> pts;
    if (radius <= 0.0f)
        return {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    const float x0 = r.x + radius, x1 = r.x + r.w - radius;
    const float y0 = r.y + radius, y1 = r.y + r.h - radius;
    const Vec2 rr{radius, radius};
    // The arcs run clockwise on screen from the top right corner, and the straight sides arise
    // from joining the end of one arc to the start of the next. Ellipse, Capsule and the
    // square-cornered case wind the same way, which overlapping contours need to add up and
    // Reversed needs to cut holes.
    AppendArc(pts, {x1, y0}, rr, -0.5f * kPi, 0.0f);
    AppendArc(pts, {x1, y1}, rr, 0.0f, 0.5f * kPi);
    AppendArc(pts, {x0, y1}, rr, 0.5f * kPi, kPi);
    AppendArc(pts, {x0, y0}, rr, kPi, 1.5f * kPi);
    return pts;
}

std::vector<Vec2> Capsule(Vec2 a, Vec2 b, float radius) {
    Vec2 d = b - a;
    // Coinciding ends have no direction; with angle 0 the two half arcs below form a full circle,
    // which DrawPolyline uses for a single point.
    float angle = d.Length() > 1e-6f ? std::atan2(d.y, d.x) : 0.0f;
    std::vector<Vec2> pts;
    const Vec2 rr{radius, radius};
    // A half circle around b facing away from a, then one around a facing away from b; the long
    // sides are the joins between them.
    AppendArc(pts, b, rr, angle - 0.5f * kPi, angle + 0.5f * kPi);
    AppendArc(pts, a, rr, angle + 0.5f * kPi, angle + 1.5f * kPi);
    return pts;
}

std::vector<Vec2> Reversed(std::vector<Vec2> pts) {
    std::reverse(pts.begin(), pts.end());
    return pts;
}

// Adds the signed area a line leaves to its right, row by row, into an accumulation buffer
// (the prefix sum of a row is the coverage). x must lie within [0, stride - 2].
void AccumulateLine(float* acc, int stride, int height, Vec2 p0, Vec2 p1) {
    // A horizontal edge spans no height, so it changes no row's coverage.
    if (p0.y == p1.y)
        return;
    // The sign records the edge's direction: downward edges add and upward ones subtract, so the
    // sum returns to zero to the right of a closed shape.
    float dir = 1.0f;
    if (p0.y > p1.y) {
        std::swap(p0, p1);
        dir = -1.0f;
    }
    const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
    // Rows above and below the buffer can simply be cut off, because each row's sum depends only
    // on the edges crossing that row.
    const float ys = std::max(0.0f, p0.y), ye = std::min(static_cast<float>(height), p1.y);
    if (ys >= ye)
        return;
    const int rowEnd = static_cast<int>(std::ceil(ye));
    for (int y = static_cast<int>(std::floor(ys)); y < rowEnd; ++y) {
        const float ya = std::max(static_cast<float>(y), ys);
        const float yb = std::min(static_cast<float>(y + 1), ye);
        if (yb <= ya)
            continue;
        // The signed part of the row's height that the edge spans; the shares written below add up
        // to d, so pixels further right receive all of it.
        const float d = (yb - ya) * dir;
        // Endpoints are clamped to x >= 0, but interpolating between them can round a hair
        // below it; that must not reach the pixel left of the row.
        const float xa = std::max(0.0f, p0.x + (ya - p0.y) * dxdy);
        const float xb = std::max(0.0f, p0.x + (yb - p0.y) * dxdy);
        float* row = acc + static_cast<size_t>(y) * stride;
        const float x0 = std::min(xa, xb), x1 = std::max(xa, xb);
        const float x0floor = std::floor(x0);
        const int x0i = static_cast<int>(x0floor);
        const float x1ceil = std::ceil(x1);
        const int x1i = static_cast<int>(x1ceil);
        if (x1i <= x0i + 1) {
            // The edge stays within one pixel column, so its mean x splits d between that pixel
            // and the next. A full-height downward edge at x = 2.25 adds 0.75 to pixel 2 and 0.25
            // to pixel 3, for running sums of 0.75 and then 1.
            const float xmf = 0.5f * (xa + xb) - x0floor;
            row[x0i] += d - d * xmf;
            row[x0i + 1] += d * xmf;
        } else {
            // The edge crosses several columns: s is the share of d per pixel of x, a0 the small
            // triangle covered in the first pixel and am the one left over in the last. From x =
            // 0.5 to 2.5 over a full row, s is 0.5 and both triangles are 0.0625, so the row
            // receives 0.0625, 0.4375, 0.4375, 0.0625 and the running sums are 0.0625, 0.5,
            // 0.9375, 1.
            const float s = 1.0f / (x1 - x0);
            const float x0f = x0 - x0floor;
            const float a0 = 0.5f * s * (1.0f - x0f) * (1.0f - x0f);
            const float x1f = x1 - x1ceil + 1.0f;
            const float am = 0.5f * s * x1f * x1f;
            row[x0i] += d * a0;
            if (x1i == x0i + 2) {
                row[x0i + 1] += d * (1.0f - a0 - am);
            } else {
                const float a1 = s * (1.5f - x0f);
                row[x0i + 1] += d * (a1 - a0);
                for (int xi = x0i + 2; xi < x1i - 1; ++xi)
                    row[xi] += d * s;
                const float a2 = a1 + static_cast<float>(x1i - x0i - 3) * s;
                row[x1i - 1] += d * (1.0f - a2 - am);
            }
            row[x1i] += d * am;
        }
    }
}

Color Premultiply(Color c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

Color Unpremultiply(Color c) {
    // Without alpha there is no colour to recover, and dividing would give NaN or infinity.
    if (c.a <= 0.0f)
        return Color::Clear();
    return {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
}

// A three-pass box blur of one plane, outside counting as zero.
void BoxBlurPlane(std::vector<float>& plane, int w, int h, int radius) {
    if (radius <= 0)
        return;
    // Holds a copy of the row or column being blurred, since the pass writes in place while the
    // sliding sum still needs the old values. Sized for the longer side so both directions can use
    // it.
    std::vector<float> line(static_cast<size_t>(std::max(w, h)));
    const float inv = 1.0f / static_cast<float>(2 * radius + 1);
    auto pass = [&](float* data, int n, int step) {
        for (int i = 0; i < n; ++i)
            line[i] = data[static_cast<size_t>(i) * step];
        float sum = 0.0f;
        // Preloads the entries before index `radius`; the loop below adds line[radius] itself at i
        // = 0.
        for (int i = 0; i < std::min(radius, n); ++i)
            sum += line[i];
        for (int i = 0; i < n; ++i) {
            if (i + radius < n)
                sum += line[i + radius];
            if (i - radius - 1 >= 0)
                sum -= line[i - radius - 1];
            // Divides by the full window even near the border, where part of it lies outside; this
            // is what makes the outside count as zero and edges fade.
            data[static_cast<size_t>(i) * step] = sum * inv;
        }
    };
    // Repeating the box approaches a Gaussian and spreads each value by 3 * radius. Along one axis
    // with radius 1, a lone 27 ends as 1 3 6 7 6 3 1.
    for (int p = 0; p < 3; ++p) {
        for (int y = 0; y < h; ++y)
            pass(&plane[static_cast<size_t>(y) * w], w, 1);
        for (int x = 0; x < w; ++x)
            pass(&plane[x], h, w);
    }
}

}  // namespace

Paint Paint::Linear(Vec2 start, Color from, Vec2 end, Color to) {
    Paint p;
    p.kind = Kind::Linear;
    p.start = start;
    p.end = end;
    p.from = from;
    p.to = to;
    return p;
}

Paint Paint::Radial(Vec2 centre, float radius, Color inner, Color outer) {
    Paint p;
    p.kind = Kind::Radial;
    // A radial paint keeps its centre in `start`; `end` stays unused.
    p.start = centre;
    p.radius = radius;
    p.from = inner;
    p.to = outer;
    return p;
}

Color Paint::At(Vec2 p) const {
    float t = 0.0f;
    if (kind == Kind::Solid) {
        return from;
    } else if (kind == Kind::Linear) {
        Vec2 d = end - start;
        float len2 = d.x * d.x + d.y * d.y;
        // Projects p onto the line from start to end, so colour is constant across it: from (0, 0)
        // to (10, 0), the point (2.5, 7) gives t = 0.25. Coinciding ends give `from` everywhere.
        t = len2 > 0.0f ? ((p.x - start.x) * d.x + (p.y - start.y) * d.y) / len2 : 0.0f;
    } else {
        t = radius > 0.0f ? (p - start).Length() / radius : 0.0f;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    // Halfway from opaque red to (0, 0, 0, 0) the premultiplied mix is (0.5, 0, 0, 0.5), which
    // divides back to full red at half alpha.
    Color a = Premultiply(from), b = Premultiply(to);
    return Unpremultiply({a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                          a.a + (b.a - a.a) * t});
}

PixelCanvas::PixelCanvas(int width, int height, Color fill)
    : width_(std::max(0, width)), height_(std::max(0, height)) {
    // Uses the clamped members, so a negative size yields an empty canvas; widening to size_t
    // before multiplying avoids int overflow.
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    Clear(fill);
}

Color PixelCanvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return Color::Clear();
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void PixelCanvas::Set(int x, int y, Color c) {
    // Unlike Blend, Set checks bounds and replaces the pixel, alpha included, without mixing.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void PixelCanvas::Clear(Color c) {
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4)
        std::copy(px, px + 4, &pixels_[i]);
}

// Source-over for straight alpha. There is no bounds check, so callers must clip first, as
// FillPath and Composite do.
void PixelCanvas::Blend(int x, int y, Color c, float coverage) {
    const float sa = c.a * coverage;
    if (sa <= 0.0f)
        return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    if (sa >= 1.0f) {
        p[0] = ToByte(c.r);
        p[1] = ToByte(c.g);
        p[2] = ToByte(c.b);
        p[3] = 255;
        return;
    }
    const float da = p[3] / 255.0f;
    const float keep = da * (1.0f - sa);
    const float outA = sa + keep;
    // outA is at least sa, which is above zero here, so the division is defined. White at sa = 0.5
    // over a clear pixel keeps its full white and stores alpha 128; over opaque black it gives
    // grey 128 with alpha 255.
    const float k = 1.0f / outA;
    p[0] = ToByte((c.r * sa + p[0] / 255.0f * keep) * k);
    p[1] = ToByte((c.g * sa + p[1] / 255.0f * keep) * k);
    p[2] = ToByte((c.b * sa + p[2] / 255.0f * keep) * k);
    p[3] = ToByte(outA);
}

void PixelCanvas::FillPath(std::span<const std::vector<Vec2>> contours, const Paint& paint) {
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const auto& c : contours)
        for (Vec2 p : c) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return;  // a broken shape draws nothing rather than garbage
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    // Without points the box is still inverted, and points on one horizontal or vertical line
    // leave it flat. Both stop here, before infinities could reach the int casts.
    if (!(minX < maxX) || !(minY < maxY))
        return;
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(maxX)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(maxY)));
    if (x0 >= x1 || y0 >= y1)
        return;
    // The two spare floats per row take the writes of edges clamped to x = bw, which touch entries
    // bw and bw + 1.
    const int bw = x1 - x0, bh = y1 - y0, stride = bw + 2;
    scratch_.assign(static_cast<size_t>(stride) * bh, 0.0f);
    const float fx = static_cast<float>(x0), fy = static_cast<float>(y0);
    const float maxLocalX = static_cast<float>(bw);
    auto local = [&](Vec2 p) {
        // Left of the area an edge covers whole pixels, so clamping it to the border is exact
        // up to the pixel it crosses in; right of the area nothing is visible.
        return Vec2{std::clamp(p.x - fx, 0.0f, maxLocalX), p.y - fy};
    };
    for (const auto& c : contours) {
        const size_t n = c.size();
        if (n < 3)
            continue;
        // The modulo joins the last point to the first, so contours need not repeat their start.
        for (size_t i = 0; i < n; ++i)
            AccumulateLine(scratch_.data(), stride, bh, local(c[i]), local(c[(i + 1) % n]));
    }
    const bool solid = paint.kind == Paint::Kind::Solid;
    for (int y = 0; y < bh; ++y) {
        const float* row = &scratch_[static_cast<size_t>(y) * stride];
        float acc = 0.0f;
        for (int x = 0; x < bw; ++x) {
            acc += row[x];
            // The absolute value lets a shape wound either way fill, and the limit of 1 keeps
            // overlapping contours, whose sum reaches 2, from counting twice. Inside a reversed
            // inner contour the sum is 1 - 1 = 0, a hole.
            const float cov = std::min(1.0f, std::fabs(acc));
            // Less than half a step of an 8-bit channel; this also drops the rounding residue the
            // running sum can leave beyond a shape.
            if (cov < 1.0f / 512.0f)
                continue;
            const int px = x0 + x, py = y0 + y;
            // Gradients are sampled at the pixel's centre.
            Color c =
                solid ? paint.from
                      : paint.At({static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f});
            Blend(px, py, c, cov);
        }
    }
}

void PixelCanvas::FillContours(std::span<const std::vector<Vec2>> contours, const Paint& paint) {
    FillPath(contours, paint);
}

void PixelCanvas::FillPolygon(std::span<const Vec2> points, const Paint& paint) {
    std::vector<Vec2> c(points.begin(), points.end());
    FillPath(std::span(&c, 1), paint);
}

void PixelCanvas::FillRect(const Rect& r, const Paint& paint) {
    if (r.Empty())
        return;
    std::vector<Vec2> c{{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    FillPath(std::span(&c, 1), paint);
}

void PixelCanvas::StrokeRect(const Rect& r, float width, const Paint& paint) {
    StrokeRoundedRect(r, 0.0f, width, paint);
}

void PixelCanvas::FillRoundedRect(const Rect& r, float radius, const Paint& paint) {
    if (r.Empty())
        return;
    std::vector<Vec2> c = RoundedRect(r, radius);
    FillPath(std::span(&c, 1), paint);
}

void PixelCanvas::StrokeRoundedRect(const Rect& r, float radius, float width, const Paint& paint) {
    if (width <= 0.0f)
        return;
    // The stroke is centred on the outline: a 10 wide rectangle with width 2 gets an outer contour
    // 12 wide and an inner one 8 wide.
    const float h = width * 0.5f;
    const Rect outer{r.x - h, r.y - h, r.w + width, r.h + width};
    const Rect inner{r.x + h, r.y + h, r.w - width, r.h - width};
    std::vector<std::vector<Vec2>> contours;
    // Offsetting both radii by h keeps the corner arcs concentric and the band evenly wide: radius
    // 6 with width 4 gives 8 outside and 4 inside. Radius 0 stays square on the outside.
    contours.push_back(RoundedRect(outer, radius > 0.0f ? radius + h : 0.0f));
    // When the stroke is wide enough to consume the interior, there is no hole and the outer shape
    // is filled whole.
    if (!inner.Empty())
        contours.push_back(Reversed(RoundedRect(inner, std::max(0.0f, radius - h))));
    FillPath(contours, paint);
}

void PixelCanvas::FillCircle(Vec2 centre, float radius, const Paint& paint) {
    FillEllipse(centre, {radius, radius}, paint);
}

void PixelCanvas::StrokeCircle(Vec2 centre, float radius, float width, const Paint& paint) {
    StrokeEllipse(centre, {radius, radius}, width, paint);
}

void PixelCanvas::FillEllipse(Vec2 centre, Vec2 radii, const Paint& paint) {
    if (radii.x <= 0.0f || radii.y <= 0.0f)
        return;
    std::vector<Vec2> c = Ellipse(centre, radii);
    FillPath(std::span(&c, 1), paint);
}

void PixelCanvas::StrokeEllipse(Vec2 centre, Vec2 radii, float width, const Paint& paint) {
    if (width <= 0.0f)
        return;
    const float h = width * 0.5f;
    std::vector<std::vector<Vec2>> contours;
    contours.push_back(Ellipse(centre, {radii.x + h, radii.y + h}));
    // Both inner radii must be positive; otherwise the two halves of the stroke meet and the
    // ellipse is filled solid.
    if (radii.x - h > 0.0f && radii.y - h > 0.0f)
        contours.push_back(Reversed(Ellipse(centre, {radii.x - h, radii.y - h})));
    FillPath(contours, paint);
}

void PixelCanvas::FillCapsule(Vec2 a, Vec2 b, float radius, const Paint& paint) {
    if (radius <= 0.0f)
        return;
    std::vector<Vec2> c = Capsule(a, b, radius);
    FillPath(std::span(&c, 1), paint);
}

void PixelCanvas::DrawLine(Vec2 a, Vec2 b, float width, const Paint& paint) {
    FillCapsule(a, b, width * 0.5f, paint);
}

void PixelCanvas::DrawPolyline(std::span<const Vec2> points, float width, const Paint& paint) {
    if (width <= 0.0f || points.empty())
        return;
    // Every segment as a capsule, all filled at once so the joins are not painted twice.
    std::vector<std::vector<Vec2>> contours;
    if (points.size() == 1)
        contours.push_back(Capsule(points[0], points[0], width * 0.5f));
    // Each capsule winds the same way whatever its segment's direction, so doubling back over a
    // segment does not cancel it.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        contours.push_back(Capsule(points[i], points[i + 1], width * 0.5f));
    FillPath(contours, paint);
}

void PixelCanvas::StrokePolygon(std::span<const Vec2> points, float width, const Paint& paint) {
    // One point has no side to close and becomes a round dot; an empty span draws nothing and must
    // not reach points[0] below.
    if (points.size() < 2) {
        DrawPolyline(points, width, paint);
        return;
    }
    std::vector<Vec2> closed(points.begin(), points.end());
    // Repeating the first point makes DrawPolyline add the closing side, and the capsule ends
    // round its join.
    closed.push_back(points[0]);
    DrawPolyline(closed, width, paint);
}

void PixelCanvas::Composite(const PixelCanvas& src, int x, int y, Color tint) {
    // Clips src to the canvas because Blend does not: with x = -3, sx starts at 3 and lands on
    // column 0. src is read while this canvas is written, so it must be a different canvas.
    const int sx0 = std::max(0, -x), sy0 = std::max(0, -y);
    const int sx1 = std::min(src.width_, width_ - x), sy1 = std::min(src.height_, height_ - y);
    for (int sy = sy0; sy < sy1; ++sy)
        for (int sx = sx0; sx < sx1; ++sx) {
            const uint8_t* p = &src.pixels_[(static_cast<size_t>(sy) * src.width_ + sx) * 4];
            if (p[3] == 0)
                continue;
            Color c{p[0] / 255.0f * tint.r, p[1] / 255.0f * tint.g, p[2] / 255.0f * tint.b,
                    p[3] / 255.0f * tint.a};
            Blend(sx + x, sy + y, c, 1.0f);
        }
}

void PixelCanvas::Blur(float radius) {
    // Three passes of half the radius reach about 1.5 times the radius: radius 4 gives box 2 and a
    // reach of 6 pixels.
    const int box = static_cast<int>(std::lround(radius * 0.5f));
    if (box <= 0 || width_ == 0 || height_ == 0)
        return;
    const size_t n = static_cast<size_t>(width_) * height_;
    std::vector<float> planes[4];
    for (auto& p : planes)
        p.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const float a = pixels_[i * 4 + 3] / 255.0f;
        // Weighting by alpha keeps the hidden colour of transparent pixels from bleeding into
        // their neighbours; the loop after the blur divides it out again.
        for (int ch = 0; ch < 3; ++ch)
            planes[ch][i] = pixels_[i * 4 + ch] / 255.0f * a;
        planes[3][i] = a;
    }
    for (auto& p : planes)
        BoxBlurPlane(p, width_, height_, box);
    for (size_t i = 0; i < n; ++i) {
        const float a = planes[3][i];
        for (int ch = 0; ch < 3; ++ch)
            pixels_[i * 4 + ch] = a > 0.0f ? ToByte(planes[ch][i] / a) : 0;
        pixels_[i * 4 + 3] = ToByte(a);
    }
}

void PixelCanvas::DrawShadow(const PixelCanvas& src, int x, int y, Vec2 offset, float blur,
                             Color color) {
    // Room for the blur's full reach on each side, so the shadow is not cut off: blur 4 gives box
    // 2, a reach of 6 and a margin of 7.
    const int margin = static_cast<int>(std::ceil(std::max(0.0f, blur) * 1.5f)) + 1;
    PixelCanvas shadow(src.width_ + 2 * margin, src.height_ + 2 * margin);
    for (int sy = 0; sy < src.height_; ++sy)
        for (int sx = 0; sx < src.width_; ++sx) {
            const uint8_t a = src.pixels_[(static_cast<size_t>(sy) * src.width_ + sx) * 4 + 3];
            if (a)
                shadow.Set(sx + margin, sy + margin, color.WithAlpha(a / 255.0f));
        }
    // Alpha alone is blurred; the colour is the same everywhere.
    std::vector<float> alpha(static_cast<size_t>(shadow.width_) * shadow.height_);
    for (size_t i = 0; i < alpha.size(); ++i)
        alpha[i] = shadow.pixels_[i * 4 + 3] / 255.0f;
    BoxBlurPlane(alpha, shadow.width_, shadow.height_,
                 static_cast<int>(std::lround(std::max(0.0f, blur) * 0.5f)));
    for (size_t i = 0; i < alpha.size(); ++i) {
        shadow.pixels_[i * 4 + 0] = ToByte(color.r);
        shadow.pixels_[i * 4 + 1] = ToByte(color.g);
        shadow.pixels_[i * 4 + 2] = ToByte(color.b);
        // The shadow colour's own alpha is applied only now, after the blur, scaling the finished
        // plane.
        shadow.pixels_[i * 4 + 3] = ToByte(alpha[i] * color.a);
    }
    // Subtracting the margin puts src's top left, not the enlarged canvas's, at the requested
    // position. The offset is rounded to whole pixels.
    Composite(shadow, x + static_cast<int>(std::lround(offset.x)) - margin,
              y + static_cast<int>(std::lround(offset.y)) - margin);
}

std::shared_ptr<Texture> PixelCanvas::ToTexture(Renderer& renderer) const {
    return renderer.CreateTexture(width_, height_, pixels_.data());
}

}  // namespace mw

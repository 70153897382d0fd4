// Icon drawing: a tiny signed-distance rasteriser. Shapes are functions from a point in the
// unit square (y up) to a signed distance (negative inside); coverage comes from the distance
// over one pixel, which gives smooth edges at any size. Each shape can carry a dark rim.
#include "game/art/IconLibrary.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "engine/math/VectorMath.h"
#include "game/art/ArtPalette.h"

namespace Art {

namespace {

using engine::Color;
using engine::Vector2;
using Sdf = std::function<float(Vector2)>;
constexpr float kPi = 3.14159265f;

// The lambdas in these shape functions capture by value, so a returned shape owns its numbers and
// can be kept or nested after the call ends.
Sdf Circle(Vector2 c, float r) {
    return [=](Vector2 p) { return engine::Length(p - c) - r; };
}
// w is the full width of the band, half on either side of r: radius 0.14 with width 0.09 covers
// 0.095 to 0.185 from the centre.
Sdf Ring(Vector2 c, float r, float w) {
    return [=](Vector2 p) { return std::fabs(engine::Length(p - c) - r) - w * 0.5f; };
}
// The half extents include the rounding, so a larger radius cuts the corners without growing the
// box. The radius should not exceed the smaller half extent, or the box no longer reaches its
// stated size.
Sdf Box(Vector2 c, Vector2 half, float radius = 0.0f) {
    return [=](Vector2 p) {
        const Vector2 q = engine::Abs(p - c) - half + Vector2(radius);
        // The first term is the distance outside the box, the second the depth inside it. With
        // half extents 0.3 and 0.2 and no radius, a point 0.4 to the right of the centre gives q
        // (0.1, -0.2) and a distance of 0.1, while the centre itself gives -0.2.
        return engine::Length(engine::Max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) -
               radius;
    };
}
Sdf Capsule(Vector2 a, Vector2 b, float r) {
    return [=](Vector2 p) {
        const Vector2 pa = p - a, ba = b - a;
        // h is how far along the segment the nearest point lies, clamped so that the ends become
        // round caps. The two ends must differ, because equal ones would divide zero by zero.
        const float h = std::clamp(engine::Dot(pa, ba) / engine::Dot(ba, ba), 0.0f, 1.0f);
        return engine::Length(pa - ba * h) - r;
    };
}
// Any simple polygon (winding ignored), optionally with rounded corners.
Sdf Polygon(std::vector<Vector2> v, float round = 0.0f) {
    return [v = std::move(v), round](Vector2 p) {
        // Squared distances are compared throughout, and the root is taken once at the end.
        // Starting from vertex 0 means that the list must not be empty.
        float d = engine::Dot(p - v[0], p - v[0]);
        bool inside = false;
        // j trails i and starts at the last vertex, so the edge that closes the polygon is handled
        // with the rest.
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            const Vector2 e = v[j] - v[i], w = p - v[i];
            // The vector from the nearest point of this edge to p. Two equal neighbouring vertices
            // would make e zero and the division invalid.
            const Vector2 b = w - e * std::clamp(engine::Dot(w, e) / engine::Dot(e, e), 0.0f, 1.0f);
            d = std::min(d, engine::Dot(b, b));
            // Even-odd test: count the edges crossed by a ray going right from p. Comparing with >
            // on both ends counts a shared vertex once, and it also skips level edges, which would
            // divide by zero in the next line.
            if ((v[i].y > p.y) != (v[j].y > p.y) &&
                p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
                inside = !inside;
            }
        }
        // Subtracting round pushes the outline outwards, so unlike Box a rounded polygon ends up
        // larger than its points by that amount.
        return (inside ? -std::sqrt(d) : std::sqrt(d)) - round;
    };
}
// The first point is straight up, since sine goes to x and cosine to y. Outer and inner points
// then alternate: for five points that is ten vertices, 36 degrees apart.
std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner, int points = 5) {
    std::vector<Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(points * 2) * 2.0f * kPi;
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back(c + Vector2(std::sin(a), std::cos(a)) * r);
    }
    return v;
}
// The smaller distance wins. Joining parts before drawing gives them one common rim; drawing them
// one by one would put a rim across the places where they meet.
Sdf Union(Sdf a, Sdf b) {
    return [=](Vector2 p) { return std::min(a(p), b(p)); };
}
// Negating b swaps its inside and outside, so what remains is the part of a outside b. A rim drawn
// on the result also follows the edge of the cut.
Sdf Subtract(Sdf a, Sdf b) {
    return [=](Vector2 p) { return std::max(a(p), -b(p)); };
}
Sdf Intersect(Sdf a, Sdf b) {
    return [=](Vector2 p) { return std::max(a(p), b(p)); };
}
// Negative, and so inside, where p.y is greater than y. Used with Intersect to keep the upper part
// of a shape.
Sdf HalfPlaneAbove(float y) {
    return [=](Vector2 p) { return y - p.y; };
}
Sdf Rotated(Sdf s, Vector2 c, float degrees) {
    // The sample point is turned, not the shape, hence the minus sign: the shape itself appears
    // turned anticlockwise by degrees. With 90 degrees about (0.5, 0.5), the point (0.2, 0.5)
    // reads the shape at (0.5, 0.8), so a part at the top shows up on the left.
    const float a = -degrees * kPi / 180.0f;
    return [=](Vector2 p) {
        const Vector2 d = p - c;
        return s(c + Vector2(d.x * std::cos(a) - d.y * std::sin(a),
                             d.x * std::sin(a) + d.y * std::cos(a)));
    };
}

// A square picture built up in layers: a later Draw covers earlier ones, so the order of calls in
// the icon functions decides what hides what.
class Canvas {
public:
    // The product is worked out as an int before the cast. The public functions hold size to
    // 8..1024, which keeps it at 1048576 or less.
    explicit Canvas(int size)
        : size_(size), px_(static_cast<size_t>(size * size), Color::Clear()) {}

    // Paints `shape` in `color`, with a rim of `rim` units (0: none) in the outline colour.
    void Draw(const Sdf& shape, const Color& color, float rim = 0.035f) {
        // The width of one pixel in the units of the shapes, which is what makes edges equally
        // smooth at different sizes.
        const float pixel = 1.0f / static_cast<float>(size_);
        for (int y = 0; y < size_; ++y) {
            for (int x = 0; x < size_; ++x) {
                // Samples at the pixel's centre and flips y, as row 0 is the top of the picture
                // while shapes have y going up. At size 8, row 0 samples y 0.9375.
                const Vector2 p((static_cast<float>(x) + 0.5f) * pixel,
                                1.0f - (static_cast<float>(y) + 0.5f) * pixel);
                const float d = shape(p);
                // Coverage has already dropped to zero half a pixel beyond the rim, so skipping
                // from a full pixel on loses nothing.
                if (d > rim + pixel) continue;
                Color& dst = px_[static_cast<size_t>(y * size_ + x)];
                // The rim is the whole shape grown by rim and filled with the outline colour. The
                // real colour then goes on top, leaving just the outer band dark, so a see-through
                // colour would let the outline show through.
                if (rim > 0.0f) Over(dst, Palette::kOutline, Coverage(d - rim, pixel));
                Over(dst, color, Coverage(d, pixel));
            }
        }
    }

    // Converts to 8-bit RGBA with straight alpha, rows from top to bottom as they were drawn.
    [[nodiscard]] engine::Bitmap ToBitmap() const {
        engine::Bitmap b(size_, size_, 4);
        for (size_t i = 0; i < px_.size(); ++i) {
            const Color& c = px_[i];
            const float a = c.a;
            // Stored premultiplied while drawing; written straight.
            const auto ch = [&](float v) {
                // Dividing by alpha undoes the premultiplying, with untouched pixels kept at zero
                // instead of dividing by zero. A white edge pixel at half coverage is held as 0.5
                // with alpha 0.5 and comes out as 255 with alpha 128.
                return static_cast<uint8_t>(
                    std::lround(std::clamp(a > 0 ? v / a : 0.0f, 0.0f, 1.0f) * 255.0f));
            };
            b.pixels[i * 4 + 0] = ch(c.r);
            b.pixels[i * 4 + 1] = ch(c.g);
            b.pixels[i * 4 + 2] = ch(c.b);
            b.pixels[i * 4 + 3] =
                static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
        }
        return b;
    }

private:
    // A ramp one pixel wide and centred on the edge: 1 from half a pixel inside, 0.5 on the edge
    // itself, 0 from half a pixel outside.
    static float Coverage(float d, float pixel) { return std::clamp(0.5f - d / pixel, 0.0f, 1.0f); }
    // Source-over blending. src has straight alpha and is multiplied here, while dst is already
    // premultiplied; mixing the two up would darken or brighten the edges.
    static void Over(Color& dst, const Color& src, float coverage) {
        const float a = src.a * coverage;
        if (a <= 0.0f) return;
        dst.r = src.r * a + dst.r * (1.0f - a);
        dst.g = src.g * a + dst.g * (1.0f - a);
        dst.b = src.b * a + dst.b * (1.0f - a);
        dst.a = a + dst.a * (1.0f - a);
    }

    int size_;
    std::vector<Color> px_;  // premultiplied
};

namespace P = Palette;
// Palette colours whose alpha is a mesh tint mask, made opaque for drawing.
constexpr Color Solid(Color c) {
    // Over returns early when alpha is 0, so a colour such as kPupil would leave no mark without
    // this. The argument is a copy, and the palette entry stays as it is.
    c.a = 1.0f;
    return c;
}
constexpr Color kShine{1.0f, 1.0f, 1.0f, 0.55f};

void Coin(Canvas& c) {
    c.Draw(Circle({0.5f, 0.5f}, 0.4f), P::kGoldDark);
    // The smaller disc leaves 0.08 of the darker gold showing around it as the coin's edge. It has
    // no rim, as the outline is already there from the first disc.
    c.Draw(Circle({0.5f, 0.5f}, 0.32f), P::kGold, 0.0f);
    c.Draw(Polygon(StarPoints({0.5f, 0.49f}, 0.2f, 0.09f), 0.01f), P::kGoldLight, 0.0f);
    c.Draw(Capsule({0.3f, 0.66f}, {0.38f, 0.75f}, 0.03f), kShine, 0.0f);
}
void Key(Canvas& c) {
    // Ring, shaft and both teeth are joined first so that a single rim runs around the key. The
    // teeth start on the line of the shaft, where x + y = 1.
    const Sdf key = Union(Ring({0.33f, 0.67f}, 0.14f, 0.09f),
                          Union(Capsule({0.43f, 0.57f}, {0.8f, 0.2f}, 0.045f),
                                Union(Capsule({0.7f, 0.3f}, {0.78f, 0.38f}, 0.04f),
                                      Capsule({0.6f, 0.4f}, {0.67f, 0.47f}, 0.04f))));
    c.Draw(key, P::kGold);
}
void Gear(Canvas& c) {
    Sdf teeth = Circle({0.5f, 0.5f}, 0.3f);
    for (int i = 0; i < 8; ++i) {
        // Each pass wraps the shape so far together with one more tooth, 45 degrees on. The tooth
        // reaches from 0.2 to 0.4 from the centre, so its inner end is buried in the disc of
        // radius 0.3.
        teeth = Union(teeth, Rotated(Box({0.5f, 0.8f}, {0.07f, 0.1f}, 0.02f), {0.5f, 0.5f},
                                     static_cast<float>(i) * 45.0f));
    }
    // The hole is cut after the teeth are joined, which gives the hole a rim as well.
    c.Draw(Subtract(teeth, Circle({0.5f, 0.5f}, 0.12f)), {0.70f, 0.76f, 0.88f, 1.0f});
}
void Lock(Canvas& c) {
    // The upper part of a ring makes the bow. The two legs sit at x 0.32 and 0.68, the ring's
    // radius of 0.18 to either side of the middle.
    c.Draw(Intersect(Ring({0.5f, 0.56f}, 0.18f, 0.08f), HalfPlaneAbove(0.5f)),
           {0.75f, 0.78f, 0.86f, 1});
    c.Draw(Capsule({0.32f, 0.5f}, {0.32f, 0.58f}, 0.04f), {0.75f, 0.78f, 0.86f, 1});
    c.Draw(Capsule({0.68f, 0.5f}, {0.68f, 0.58f}, 0.04f), {0.75f, 0.78f, 0.86f, 1});
    // Drawn after the shackle to hide its lower ends: the body reaches up to y 0.54, above the cut
    // at 0.5.
    c.Draw(Box({0.5f, 0.34f}, {0.27f, 0.2f}, 0.06f), P::kGold);
    c.Draw(Union(Circle({0.5f, 0.38f}, 0.05f), Box({0.5f, 0.29f}, {0.02f, 0.06f})), P::kDark, 0.0f);
}
void Play(Canvas& c) {
    c.Draw(Circle({0.5f, 0.5f}, 0.4f), P::kGreen);
    // The triangle is set to the right so that its centre of area, at x 0.507, falls near the
    // middle of the disc.
    c.Draw(Polygon({{0.4f, 0.3f}, {0.4f, 0.7f}, {0.72f, 0.5f}}, 0.03f), P::kWhite, 0.0f);
}
void Shop(Canvas& c) {
    // The handle goes first, and the bag, whose top is at y 0.64, then covers the cut ends at
    // 0.58.
    c.Draw(Intersect(Ring({0.5f, 0.6f}, 0.15f, 0.06f), HalfPlaneAbove(0.58f)), P::kDark, 0.0f);
    c.Draw(Box({0.5f, 0.4f}, {0.3f, 0.24f}, 0.06f), P::kPink);
    c.Draw(Polygon(StarPoints({0.5f, 0.39f}, 0.11f, 0.05f), 0.005f), P::kWhite, 0.0f);
}
void Star(Canvas& c) {
    // The top point is 0.42 above the centre but the lowest ones are only about 0.34 below it.
    // Rounding and rim add another 0.065, which takes the top to about y 0.955.
    c.Draw(Polygon(StarPoints({0.5f, 0.47f}, 0.42f, 0.19f), 0.03f), P::kYellow);
}
void Heart(Canvas& c) {
    // Two discs for the lobes and a triangle for the point, joined so that the rim follows the
    // heart and not its parts.
    const Sdf heart = Union(Union(Circle({0.36f, 0.6f}, 0.17f), Circle({0.64f, 0.6f}, 0.17f)),
                            Polygon({{0.21f, 0.55f}, {0.79f, 0.55f}, {0.5f, 0.2f}}, 0.02f));
    c.Draw(heart, P::kRed);
    c.Draw(Capsule({0.3f, 0.66f}, {0.33f, 0.7f}, 0.03f), kShine, 0.0f);
}
void Home(Canvas& c) {
    c.Draw(Polygon({{0.15f, 0.5f}, {0.5f, 0.84f}, {0.85f, 0.5f}}, 0.03f), P::kRoof);
    // The walls reach up to y 0.54, past the foot of the roof, so they have to follow the roof to
    // cover that overlap.
    c.Draw(Box({0.5f, 0.34f}, {0.26f, 0.2f}, 0.02f), P::kWood);
    c.Draw(Box({0.5f, 0.27f}, {0.07f, 0.13f}, 0.03f), P::kDoor, 0.0f);
}
void Close(Canvas& c) {
    c.Draw(Circle({0.5f, 0.5f}, 0.4f), P::kRed);
    c.Draw(Union(Capsule({0.35f, 0.35f}, {0.65f, 0.65f}, 0.055f),
                 Capsule({0.35f, 0.65f}, {0.65f, 0.35f}, 0.055f)),
           P::kWhite, 0.0f);
}
void Check(Canvas& c) {
    c.Draw(Circle({0.5f, 0.5f}, 0.4f), P::kGreen);
    c.Draw(Union(Capsule({0.32f, 0.5f}, {0.45f, 0.36f}, 0.055f),
                 Capsule({0.45f, 0.36f}, {0.7f, 0.64f}, 0.055f)),
           P::kWhite, 0.0f);
}
void Chest(Canvas& c) {
    c.Draw(Box({0.5f, 0.36f}, {0.34f, 0.2f}, 0.04f), P::kWood);
    // A rounded box cut flat at y 0.56, which is also the top of the base, so that only the lid's
    // upper corners are round.
    c.Draw(Intersect(Box({0.5f, 0.58f}, {0.34f, 0.16f}, 0.12f), HalfPlaneAbove(0.56f)),
           P::kWoodDark);
    // With its rim, the band ends exactly at y 0.56 and so hides the seam between lid and base.
    // The lock plate is drawn over it.
    c.Draw(Box({0.5f, 0.5f}, {0.36f, 0.04f}), P::kGold, 0.02f);
    c.Draw(Box({0.5f, 0.46f}, {0.07f, 0.09f}, 0.02f), P::kGold, 0.02f);
}
void Trophy(Canvas& c) {
    c.Draw(Union(Ring({0.3f, 0.62f}, 0.1f, 0.05f), Ring({0.7f, 0.62f}, 0.1f, 0.05f)), P::kGold);
    // The box is wider and deeper than the disc, so what matters is the half plane taken away from
    // it: it slices off the top at y 0.78 to make the flat mouth of the cup. The cup also covers
    // the inner parts of the handles drawn before it.
    c.Draw(Intersect(Circle({0.5f, 0.7f}, 0.24f),
                     Subtract(Box({0.5f, 0.6f}, {0.3f, 0.3f}), HalfPlaneAbove(0.78f))),
           P::kGold);
    c.Draw(Box({0.5f, 0.36f}, {0.05f, 0.1f}), P::kGoldDark);
    c.Draw(Box({0.5f, 0.22f}, {0.17f, 0.05f}, 0.02f), P::kGoldDark);
}
void Video(Canvas& c) {
    c.Draw(Box({0.5f, 0.5f}, {0.38f, 0.28f}, 0.08f), P::kPurple);
    c.Draw(Polygon({{0.42f, 0.36f}, {0.42f, 0.64f}, {0.65f, 0.5f}}, 0.02f), P::kWhite, 0.0f);
}
Sdf Speaker() {
    return Polygon(
        {{0.16f, 0.4f}, {0.3f, 0.4f}, {0.48f, 0.24f}, {0.48f, 0.76f}, {0.3f, 0.6f}, {0.16f, 0.6f}},
        0.02f);
}
void SoundOn(Canvas& c) {
    c.Draw(Speaker(), P::kWhite);
    // Inside where x is greater than 0.55. It keeps the right-hand arcs of the two rings as sound
    // waves and removes the parts behind the speaker.
    const Sdf right = [](Vector2 p) { return 0.55f - p.x; };
    c.Draw(Intersect(Union(Ring({0.48f, 0.5f}, 0.16f, 0.05f), Ring({0.48f, 0.5f}, 0.3f, 0.05f)),
                     right),
           P::kWhite);
}
void SoundOff(Canvas& c) {
    c.Draw(Speaker(), P::kWhite);
    c.Draw(Union(Capsule({0.6f, 0.38f}, {0.82f, 0.62f}, 0.04f),
                 Capsule({0.6f, 0.62f}, {0.82f, 0.38f}, 0.04f)),
           P::kRed);
}
void Vibration(Canvas& c) {
    c.Draw(Box({0.5f, 0.5f}, {0.15f, 0.3f}, 0.05f), P::kBlue);
    c.Draw(Box({0.5f, 0.52f}, {0.1f, 0.21f}, 0.02f), {0.8f, 0.92f, 1.0f, 1}, 0.0f);
    for (const float s : {-1.0f, 1.0f}) {
        c.Draw(Capsule({0.5f + s * 0.24f, 0.38f}, {0.5f + s * 0.24f, 0.62f}, 0.025f), P::kWhite);
        c.Draw(Capsule({0.5f + s * 0.34f, 0.43f}, {0.5f + s * 0.34f, 0.57f}, 0.025f), P::kWhite);
    }
}
void Arrow(Canvas& c, bool right) {
    // s mirrors the arrow about x 0.5: the tip lies at 0.5 + 0.27 = 0.77 for the right one and at
    // 0.23 for the left one.
    const float s = right ? 1.0f : -1.0f;
    c.Draw(Union(Capsule({0.5f - s * 0.28f, 0.5f}, {0.5f + s * 0.25f, 0.5f}, 0.06f),
                 Union(Capsule({0.5f + s * 0.27f, 0.5f}, {0.5f + s * 0.05f, 0.72f}, 0.06f),
                       Capsule({0.5f + s * 0.27f, 0.5f}, {0.5f + s * 0.05f, 0.28f}, 0.06f))),
           P::kWhite);
}
// An arrow head pointing up, for the markers at the screen edge.
void MarkerArrow(Canvas& c) {
    c.Draw(Polygon({{0.5f, 0.9f}, {0.86f, 0.22f}, {0.14f, 0.22f}}, 0.04f), P::kWhite);
}
void Lightning(Canvas& c) {
    c.Draw(Polygon({{0.55f, 0.9f},
                    {0.25f, 0.45f},
                    {0.47f, 0.45f},
                    {0.4f, 0.1f},
                    {0.75f, 0.57f},
                    {0.53f, 0.57f},
                    {0.66f, 0.9f}},
                   0.01f),
           P::kSpeed);
}
void Ghost(Canvas& c) {
    Sdf body = Union(Circle({0.5f, 0.58f}, 0.26f), Box({0.5f, 0.4f}, {0.26f, 0.18f}));
    for (int i = 0; i < 3; ++i) {
        // The body ends at y 0.22, and the circles centred at 0.2 bite up to 0.27, which makes the
        // wavy hem. Each pass cuts from the result of the one before.
        body =
            Subtract(body, Circle({0.33f + 0.17f * static_cast<float>(i) + 0.085f, 0.2f}, 0.07f));
    }
    c.Draw(body, P::kGhost);
    c.Draw(Union(Circle({0.42f, 0.6f}, 0.045f), Circle({0.58f, 0.6f}, 0.045f)), Solid(P::kPupil),
           0.0f);
}
void Info(Canvas& c) {
    c.Draw(Circle({0.5f, 0.5f}, 0.4f), P::kBlue);
    c.Draw(Union(Circle({0.5f, 0.7f}, 0.055f), Capsule({0.5f, 0.28f}, {0.5f, 0.5f}, 0.05f)),
           P::kWhite, 0.0f);
}
void Skull(Canvas& c) {
    // Cranium and jaw are joined for one rim; the eyes and the nose go on top without a rim.
    c.Draw(Union(Circle({0.5f, 0.56f}, 0.28f), Box({0.5f, 0.3f}, {0.15f, 0.1f}, 0.04f)), P::kWhite);
    c.Draw(Union(Circle({0.4f, 0.55f}, 0.07f), Circle({0.6f, 0.55f}, 0.07f)), P::kDark, 0.0f);
    c.Draw(Polygon({{0.5f, 0.46f}, {0.46f, 0.39f}, {0.54f, 0.39f}}), P::kDark, 0.0f);
}

// Where a head-space drawing lands on the icon: p_icon = offset + p_head * scale.
struct Placement {
    Vector2 offset{0.0f, 0.0f};
    float scale = 1.0f;
};
// Maps the icon point back into head space, then scales the distance so that it is in icon units
// again. Without the last factor the smooth edge and the rim would have the wrong width: at scale
// 0.66 a head distance of 0.1 is 0.066 on the icon. The scale must not be zero.
Sdf Placed(const Sdf& s, Placement at) {
    return [=](Vector2 p) { return s((p - at.offset) / at.scale) * at.scale; };
}

// Draws in head space: the unit square of the head icon, placed on the canvas.
class HeadPen {
public:
    HeadPen(Canvas& c, Placement at) : c_(c), at_(at) {}
    void operator()(const Sdf& shape, const Color& color, float rim = 0.035f) const {
        // The rim is scaled along with the shape, because Canvas::Draw takes it in icon units:
        // 0.035 becomes about 0.023 at scale 0.66.
        c_.Draw(Placed(shape, at_), color, rim * at_.scale);
    }

private:
    Canvas& c_;
    Placement at_;
};

void Head(const HeadPen& d, const Color& skin) {
    // The radius of 0.34 is nearly the half width of 0.36, so the box comes out almost as round as
    // a bean.
    d(Box({0.5f, 0.42f}, {0.36f, 0.4f}, 0.34f), skin, 0.04f);
    for (const float s : {-1.0f, 1.0f}) {
        d(Box({0.5f + s * 0.14f, 0.55f}, {0.085f, 0.1f}, 0.08f), P::kWhite, 0.0f);
        // Drawn on top of the white, with the glint on top of it in turn. Both are a little nearer
        // the middle than the white is (0.135 and 0.115 against 0.14).
        d(Box({0.5f + s * 0.135f, 0.54f}, {0.05f, 0.065f}, 0.045f), Solid(P::kPupil), 0.0f);
        d(Circle({0.5f + s * 0.115f, 0.575f}, 0.018f), P::kWhite, 0.0f);
        d(Box({0.5f + s * 0.25f, 0.42f}, {0.05f, 0.028f}, 0.025f), Solid(P::kCheek), 0.0f);
    }
    // The inline shape is inside where y is below 0.43, the reverse of HalfPlaneAbove, and leaves
    // the lower arc of the ring as a smile.
    d(Intersect(Ring({0.5f, 0.44f}, 0.07f, 0.03f), [](Vector2 p) { return p.y - 0.43f; }),
      Solid(P::kMouth), 0.0f);
}

// The character's head as the shop and skin screens show it, in a skin colour.
void CharacterHead(Canvas& c, const Color& skin) {
    // The empty braces give the default placement, offset 0 and scale 1, so here head space is the
    // icon itself.
    Head(HeadPen(c, {}), skin);
}

constexpr Color kSteel{0.55f, 0.58f, 0.68f, 1};
constexpr Color kCloth{0.85f, 0.2f, 0.3f, 1};

// An extra as the skin icons show it, in head space. `behind` extras are drawn before the head.
struct ExtraLook {
    const char* name;
    bool behind;
    void (*draw)(const HeadPen&, const Color& skin);
};

// The lambdas capture nothing, which is what lets them be stored as plain function pointers. The
// names are those of kExtras in ExtraArt.cpp.
const ExtraLook kExtraLooks[] = {
    {"extra_antenna", false,
     [](const HeadPen& d, const Color&) {
         d(Capsule({0.5f, 0.8f}, {0.5f, 0.93f}, 0.02f), kSteel);
         d(Circle({0.5f, 0.95f}, 0.045f), P::kYellow);
     }},
    {"extra_halo", false,
     [](const HeadPen& d, const Color&) {
         // The top of this ring is at y 1.10, outside the unit square. The head icon's scale of
         // 0.88 brings it down to 0.97.
         d(Ring({0.5f, 0.93f}, 0.15f, 0.045f), P::kGold);
     }},
    {"extra_wings", true,
     [](const HeadPen& d, const Color&) {
         // The wings reach in to about x 0.2 and 0.8, within the head's width of 0.14 to 0.86, so
         // drawing them behind the head hides their inner edges.
         for (const float s : {-1.0f, 1.0f})
             d(Rotated(Box({0.5f + s * 0.4f, 0.5f}, {0.1f, 0.2f}, 0.1f), {0.5f + s * 0.4f, 0.5f},
                       s * 25.0f),
               P::kWhite);
     }},
    {"extra_headphones", false,
     [](const HeadPen& d, const Color&) {
         // The upper half of a ring around the head; the ear cups then cover its cut ends.
         d(Intersect(Ring({0.5f, 0.45f}, 0.4f, 0.05f), HalfPlaneAbove(0.45f)), P::kDark);
         for (const float s : {-1.0f, 1.0f})
             d(Box({0.5f + s * 0.38f, 0.45f}, {0.06f, 0.1f}, 0.04f), P::kPink);
     }},
    {"extra_bow", false,
     [](const HeadPen& d, const Color&) {
         d(Polygon({{0.7f, 0.8f}, {0.56f, 0.9f}, {0.56f, 0.7f}}, 0.02f), kCloth);
         d(Polygon({{0.7f, 0.8f}, {0.84f, 0.9f}, {0.84f, 0.7f}}, 0.02f), kCloth);
         d(Circle({0.7f, 0.8f}, 0.035f), kCloth);
     }},
    {"extra_horns", false,
     [](const HeadPen& d, const Color&) {
         // Multiplying by s reverses the order in which the corners go round, which is harmless
         // because Polygon ignores winding.
         for (const float s : {-1.0f, 1.0f})
             d(Polygon(
                   {{0.5f + s * 0.14f, 0.74f}, {0.5f + s * 0.3f, 0.74f}, {0.5f + s * 0.3f, 0.97f}},
                   0.015f),
               P::kDark);
     }},
    {"extra_tail", true,
     [](const HeadPen& d, const Color& skin) {
         d(Capsule({0.8f, 0.2f}, {0.95f, 0.35f}, 0.035f), skin);
     }},
    {"extra_cap", false,
     [](const HeadPen& d, const Color&) {
         d(Intersect(Circle({0.5f, 0.72f}, 0.25f), HalfPlaneAbove(0.72f)), P::kBlue);
         // The brim runs from x 0.40 to 0.84, so it sticks out to the right as if the cap were
         // turned.
         d(Box({0.62f, 0.73f}, {0.22f, 0.03f}, 0.02f), P::kBlue);
     }},
    {"extra_backpack", true,
     [](const HeadPen& d, const Color&) {
         // Wider than the head (0.08 to 0.92 against 0.14 to 0.86), so that a strip of it shows on
         // both sides from behind.
         d(Box({0.5f, 0.3f}, {0.42f, 0.2f}, 0.08f), P::kWood);
     }},
    {"extra_hat_top", false,
     [](const HeadPen& d, const Color&) {
         d(Box({0.5f, 0.76f}, {0.3f, 0.03f}, 0.02f), P::kDark);
         d(Box({0.5f, 0.88f}, {0.17f, 0.11f}, 0.02f), P::kDark);
         d(Box({0.5f, 0.8f}, {0.17f, 0.025f}), kCloth, 0.0f);
     }},
    {"extra_mustache", false,
     [](const HeadPen& d, const Color&) {
         for (const float s : {-1.0f, 1.0f})
             d(Capsule({0.5f, 0.47f}, {0.5f + s * 0.12f, 0.45f}, 0.03f), P::kDark, 0.0f);
     }},
    {"extra_crown", false,
     [](const HeadPen& d, const Color&) {
         // Two base corners, then the top edge from right to left: three spikes, the middle one
         // highest at 0.99, with dips at 0.86 between them.
         d(Polygon({{0.3f, 0.76f},
                    {0.7f, 0.76f},
                    {0.72f, 0.97f},
                    {0.61f, 0.86f},
                    {0.5f, 0.99f},
                    {0.39f, 0.86f},
                    {0.28f, 0.97f}},
                   0.01f),
           P::kGold);
     }},
    {"extra_scarf", false,
     [](const HeadPen& d, const Color&) {
         d(Box({0.5f, 0.06f}, {0.3f, 0.05f}, 0.04f), kCloth);
     }},
    {"extra_ears_bunny", false,
     [](const HeadPen& d, const Color& skin) {
         for (const float s : {-1.0f, 1.0f}) {
             d(Box({0.5f + s * 0.14f, 0.9f}, {0.06f, 0.16f}, 0.06f), skin);
             // The inner ear has no rim, so it reads as a marking and not as a separate piece.
             d(Box({0.5f + s * 0.14f, 0.9f}, {0.03f, 0.11f}, 0.03f), P::kPink, 0.0f);
         }
     }},
    {"extra_propeller", false,
     [](const HeadPen& d, const Color&) {
         d(Intersect(Circle({0.5f, 0.78f}, 0.14f), HalfPlaneAbove(0.78f)), kCloth);
         d(Capsule({0.5f, 0.9f}, {0.5f, 0.95f}, 0.015f), kSteel);
         d(Capsule({0.34f, 0.96f}, {0.66f, 0.96f}, 0.025f), P::kYellow);
     }},
    {"extra_glasses", false,
     [](const HeadPen& d, const Color&) {
         // The rings are centred on the same points as the whites of the eyes in Head, 0.14 from
         // the middle at y 0.55. Moving the eyes means moving these too.
         for (const float s : {-1.0f, 1.0f})
             d(Ring({0.5f + s * 0.14f, 0.55f}, 0.1f, 0.025f), P::kDark, 0.0f);
         d(Capsule({0.46f, 0.57f}, {0.54f, 0.57f}, 0.012f), P::kDark, 0.0f);
     }},
    {"extra_ears_cat", false,
     [](const HeadPen& d, const Color& skin) {
         for (const float s : {-1.0f, 1.0f})
             d(Polygon(
                   {{0.5f + s * 0.1f, 0.76f}, {0.5f + s * 0.32f, 0.7f}, {0.5f + s * 0.28f, 0.95f}},
                   0.02f),
               skin);
     }},
    {"extra_flower", false,
     [](const HeadPen& d, const Color&) {
         for (int i = 0; i < 5; ++i) {
             // Five petals 72 degrees apart, the first one straight up. The yellow middle is drawn
             // last to cover their inner rims.
             const float a = static_cast<float>(i) * 2.0f * kPi / 5.0f;
             d(Circle({0.72f + 0.06f * std::sin(a), 0.8f + 0.06f * std::cos(a)}, 0.045f),
               P::kWhite);
         }
         d(Circle({0.72f, 0.8f}, 0.04f), P::kYellow, 0.0f);
     }},
};

// Returns null for an unknown or empty name, which MakeSkin takes as no extra. A pointer that is
// returned refers to the static table and stays valid.
const ExtraLook* FindExtra(std::string_view name) {
    for (const ExtraLook& look : kExtraLooks) {
        if (name == look.name) return &look;
    }
    return nullptr;
}

void PetDog(Canvas& c) {
    for (const float s : {-1.0f, 1.0f}) {
        // The ear turns about a point near its top (y 0.7), not its middle, so the lower end
        // swings outwards. The head is drawn afterwards and covers the inner part.
        c.Draw(Rotated(Box({0.5f + s * 0.27f, 0.55f}, {0.09f, 0.2f}, 0.09f),
                       {0.5f + s * 0.27f, 0.7f}, s * 20.0f),
               P::kWoodDark);
    }
    c.Draw(Circle({0.5f, 0.5f}, 0.3f), P::kWood);
    c.Draw(Box({0.5f, 0.36f}, {0.14f, 0.1f}, 0.09f), {1.0f, 0.9f, 0.75f, 1}, 0.0f);
    c.Draw(Box({0.5f, 0.41f}, {0.05f, 0.035f}, 0.035f), P::kDark, 0.0f);
    c.Draw(Union(Circle({0.4f, 0.55f}, 0.04f), Circle({0.6f, 0.55f}, 0.04f)), P::kDark, 0.0f);
}
void PetCat(Canvas& c) {
    for (const float s : {-1.0f, 1.0f}) {
        c.Draw(
            Polygon({{0.5f + s * 0.12f, 0.7f}, {0.5f + s * 0.3f, 0.86f}, {0.5f + s * 0.3f, 0.55f}},
                    0.02f),
            P::kOrange);
    }
    // Drawn over the ears so that just their tips stick out; the whiskers come last to lie on top
    // of the face.
    c.Draw(Circle({0.5f, 0.48f}, 0.3f), P::kOrange);
    c.Draw(Union(Circle({0.4f, 0.52f}, 0.045f), Circle({0.6f, 0.52f}, 0.045f)), P::kDark, 0.0f);
    c.Draw(Polygon({{0.46f, 0.43f}, {0.54f, 0.43f}, {0.5f, 0.39f}}), P::kPink, 0.0f);
    for (const float s : {-1.0f, 1.0f}) {
        c.Draw(Capsule({0.5f + s * 0.1f, 0.4f}, {0.5f + s * 0.28f, 0.42f}, 0.008f), P::kDark, 0.0f);
    }
}
void PetChick(Canvas& c) {
    c.Draw(Circle({0.5f, 0.46f}, 0.32f), P::kYellow);
    c.Draw(Polygon({{0.42f, 0.47f}, {0.58f, 0.47f}, {0.5f, 0.37f}}, 0.01f), P::kOrange, 0.0f);
    c.Draw(Union(Circle({0.4f, 0.56f}, 0.04f), Circle({0.6f, 0.56f}, 0.04f)), P::kDark, 0.0f);
    // The tuft starts at y 0.78, the top edge of the head, and is drawn after it, so its lower end
    // overlaps the head.
    c.Draw(Capsule({0.5f, 0.78f}, {0.56f, 0.86f}, 0.025f), P::kYellow);
}

// Emoji faces for the characters' reaction bubbles: a round yellow face with its expression.
constexpr Color kFace{1.0f, 0.84f, 0.24f, 1};
constexpr Color kFaceShade{0.96f, 0.66f, 0.16f, 1};
constexpr Vector2 kFaceCentre{0.5f, 0.5f};

void Face(Canvas& c) {
    c.Draw(Circle(kFaceCentre, 0.42f), kFaceShade);
    // A lighter disc, slightly smaller and moved up and to the left, leaves a darker crescent at
    // the lower right. The shift of about 0.022 plus the radius of 0.39 stays within the 0.42 of
    // the disc below.
    c.Draw(Circle({0.49f, 0.52f}, 0.39f), kFace, 0.0f);
    c.Draw(Capsule({0.3f, 0.7f}, {0.36f, 0.76f}, 0.035f), kShine, 0.0f);
}
// y is the centre of the ring, not the height of the mouth. Only the arc more than 0.02 below it
// is kept: with y 0.46, r 0.17 and w 0.05 the mouth runs from 0.44 down to 0.265.
Sdf Smile(float y, float r, float w) {
    return Intersect(Ring({0.5f, y}, r, w), [y](Vector2 p) { return p.y - (y - 0.02f); });
}
void Eyes(Canvas& c, float y = 0.58f, float r = 0.05f) {
    c.Draw(Union(Circle({0.37f, y}, r), Circle({0.63f, y}, r)), P::kDark, 0.0f);
}
void EmojiHappy(Canvas& c) {
    Face(c);
    Eyes(c);
    c.Draw(Smile(0.46f, 0.17f, 0.05f), P::kDark, 0.0f);
}
void EmojiLaugh(Canvas& c) {
    Face(c);
    // Squeezed eyes and an open mouth.
    for (const float s : {-1.0f, 1.0f}) {
        const float x = 0.5f + s * 0.13f;
        c.Draw(Union(Capsule({x - 0.06f, 0.62f}, {x, 0.58f}, 0.022f),
                     Capsule({x, 0.58f}, {x + 0.06f, 0.62f}, 0.022f)),
               P::kDark, 0.0f);
    }
    const Sdf mouth = Intersect(Circle({0.5f, 0.44f}, 0.2f), HalfPlaneAbove(0.44f));
    // Mirrors the upper half disc about y 0.44, since 0.88 is twice that, which gives an open
    // mouth with a flat top.
    c.Draw([mouth](Vector2 p) { return mouth({p.x, 0.88f - p.y}); }, Solid(P::kMouth), 0.0f);
    // The tongue is limited to 0.19 from the mouth's centre, 0.01 less than the mouth itself, so a
    // thin dark edge stays visible below it.
    c.Draw(Intersect(Circle({0.5f, 0.3f}, 0.1f), Circle({0.5f, 0.44f}, 0.19f)), P::kPink, 0.0f);
}
void EmojiWow(Canvas& c) {
    Face(c);
    Eyes(c, 0.6f, 0.06f);
    // The radius equals the half width, so the ends are full half circles.
    c.Draw(Box({0.5f, 0.33f}, {0.07f, 0.09f}, 0.07f), Solid(P::kMouth), 0.0f);
}
void EmojiLove(Canvas& c) {
    Face(c);
    for (const float s : {-1.0f, 1.0f}) {
        const Vector2 e{0.5f + s * 0.14f, 0.6f};
        // A small heart made like the Heart icon, from two discs and a triangle, placed around the
        // eye centre e.
        c.Draw(Union(Union(Circle(e + Vector2(-0.04f, 0.02f), 0.045f),
                           Circle(e + Vector2(0.04f, 0.02f), 0.045f)),
                     Polygon({e + Vector2(-0.083f, 0.005f), e + Vector2(0.083f, 0.005f),
                              e + Vector2(0, -0.08f)},
                             0.005f)),
               P::kRed, 0.0f);
    }
    c.Draw(Smile(0.43f, 0.14f, 0.045f), P::kDark, 0.0f);
}
void EmojiCool(Canvas& c) {
    Face(c);
    // Two lenses and a thin bar across the top, joined into one shape.
    c.Draw(Union(Union(Box({0.37f, 0.59f}, {0.11f, 0.06f}, 0.04f),
                       Box({0.63f, 0.59f}, {0.11f, 0.06f}, 0.04f)),
                 Box({0.5f, 0.62f}, {0.3f, 0.015f})),
           P::kGlass, 0.0f);
    c.Draw(Capsule({0.31f, 0.61f}, {0.36f, 0.61f}, 0.012f), kShine, 0.0f);
    // A negative angle turns clockwise, which lifts the left end of the smile and makes it
    // lopsided.
    c.Draw(Rotated(Smile(0.45f, 0.14f, 0.045f), {0.5f, 0.4f}, -10.0f), P::kDark, 0.0f);
}
void EmojiAngry(Canvas& c) {
    // These three layers repeat the shapes of Face in red tones, so a change to the size or shine
    // of Face has to be made here as well.
    c.Draw(Circle(kFaceCentre, 0.42f), {0.9f, 0.3f, 0.2f, 1});
    c.Draw(Circle({0.49f, 0.52f}, 0.39f), {1.0f, 0.5f, 0.3f, 1}, 0.0f);
    c.Draw(Capsule({0.3f, 0.7f}, {0.36f, 0.76f}, 0.035f), kShine, 0.0f);
    for (const float s : {-1.0f, 1.0f}) {
        // The brow falls from y 0.7 on the outside to 0.63 near the middle, which gives the scowl.
        c.Draw(Capsule({0.5f + s * 0.24f, 0.7f}, {0.5f + s * 0.06f, 0.63f}, 0.03f), P::kDark, 0.0f);
    }
    Eyes(c, 0.55f, 0.05f);
    const Sdf frown = Smile(0.46f, 0.13f, 0.045f);
    // Mirrors the smile about y 0.36, half of 0.72, to turn it into a frown. EmojiCry does the
    // same about 0.33.
    c.Draw([frown](Vector2 p) { return frown({p.x, 0.72f - p.y}); }, P::kDark, 0.0f);
}
void EmojiCry(Canvas& c) {
    Face(c);
    Eyes(c, 0.58f, 0.045f);
    const Sdf frown = Smile(0.44f, 0.12f, 0.04f);
    c.Draw([frown](Vector2 p) { return frown({p.x, 0.66f - p.y}); }, P::kDark, 0.0f);
    // A disc with a triangle on top makes the tear. Its tip at y 0.53 ends just under the left
    // eye, whose lower edge is at 0.535.
    c.Draw(Union(Circle({0.37f, 0.44f}, 0.04f),
                 Polygon({{0.333f, 0.45f}, {0.407f, 0.45f}, {0.37f, 0.53f}})),
           {0.4f, 0.75f, 1.0f, 1}, 0.0f);
}
void EmojiWink(Canvas& c) {
    Face(c);
    c.Draw(Circle({0.37f, 0.58f}, 0.05f), P::kDark, 0.0f);
    // The upper arc of a small ring stands in for the closed eye; the other eye is drawn alone
    // because Eyes makes a pair.
    c.Draw(Intersect(Ring({0.63f, 0.56f}, 0.06f, 0.03f), HalfPlaneAbove(0.56f)), P::kDark, 0.0f);
    c.Draw(Smile(0.46f, 0.16f, 0.05f), P::kDark, 0.0f);
    c.Draw(Capsule({0.56f, 0.3f}, {0.6f, 0.25f}, 0.035f), P::kPink, 0.0f);
}
// A white speech bubble with its tail at the bottom, behind an emoji.
void SpeechBubble(Canvas& c) {
    // Joined before drawing so that no rim separates the tail from the bubble.
    c.Draw(Union(Circle({0.5f, 0.56f}, 0.4f),
                 Polygon({{0.34f, 0.24f}, {0.52f, 0.2f}, {0.3f, 0.04f}}, 0.02f)),
           P::kWhite);
}

// Plain white shapes for interface backgrounds (tinted by the quad colour): a disc, a ring and
// a rounded panel whose corners suit nine-slice drawing with 20/128 insets.
void Disc(Canvas& c) {
    c.Draw(Circle({0.5f, 0.5f}, 0.47f), P::kWhite, 0.0f);
}
void RingShape(Canvas& c) {
    c.Draw(Ring({0.5f, 0.5f}, 0.42f, 0.08f), P::kWhite, 0.0f);
}
void Panel(Canvas& c) {
    // The corners end 0.03 + 0.12 = 0.15 from the picture's edge, just inside the inset of 20/128
    // = 0.156, so nine-slice stretching does not touch the curve. A larger radius would break
    // this.
    c.Draw(Box({0.5f, 0.5f}, {0.47f, 0.47f}, 0.12f), P::kWhite, 0.0f);
}

// A std::function holds both the plain functions and the lambdas that pass a fixed argument, such
// as the arrow's direction.
struct IconEntry {
    const char* name;
    std::function<void(Canvas&)> draw;
};

// Built on the first call and kept for the rest of the run. The static local makes that first call
// thread-safe and ready for use from other static initialisers.
const std::vector<IconEntry>& Icons() {
    static const std::vector<IconEntry> icons = {
        {"coin", Coin},
        {"key", Key},
        {"gear", Gear},
        {"lock", Lock},
        {"play", Play},
        {"shop", Shop},
        {"star", Star},
        {"heart", Heart},
        {"home", Home},
        {"close", Close},
        {"check", Check},
        {"chest", Chest},
        {"trophy", Trophy},
        {"video", Video},
        {"sound_on", SoundOn},
        {"sound_off", SoundOff},
        {"vibration", Vibration},
        {"arrow_left", [](Canvas& c) { Arrow(c, false); }},
        {"arrow_right", [](Canvas& c) { Arrow(c, true); }},
        {"marker_arrow", MarkerArrow},
        {"lightning", Lightning},
        {"ghost", Ghost},
        {"info", Info},
        {"skull", Skull},
        {"disc", Disc},
        {"ring", RingShape},
        {"panel", Panel},
        {"character", [](Canvas& c) { CharacterHead(c, P::kSkins[0]); }},
        {"pet_dog", PetDog},
        {"pet_cat", PetCat},
        {"pet_chick", PetChick},
        {"emoji_happy", EmojiHappy},
        {"emoji_laugh", EmojiLaugh},
        {"emoji_wow", EmojiWow},
        {"emoji_love", EmojiLove},
        {"emoji_cool", EmojiCool},
        {"emoji_angry", EmojiAngry},
        {"emoji_cry", EmojiCry},
        {"emoji_wink", EmojiWink},
        {"speech_bubble", SpeechBubble},
    };
    return icons;
}

}  // namespace

// The size is checked before the name, so a call with both wrong reports the size. The drawing is
// done afresh on each call; nothing is cached here.
engine::Bitmap IconLibrary::Make(std::string_view name, int size) {
    if (size < 8 || size > 1024) {
        throw std::invalid_argument("icon size " + std::to_string(size) + " is outside 8..1024");
    }
    for (const IconEntry& e : Icons()) {
        if (name != e.name) continue;
        Canvas canvas(size);
        e.draw(canvas);
        return canvas.ToBitmap();
    }
    throw std::invalid_argument("unknown icon '" + std::string(name) + "'");
}

// The skin's alpha counts, as Over multiplies it in: colours with alpha 1, like those in kSkins,
// give a solid head.
engine::Bitmap IconLibrary::MakeCharacter(const engine::Color& skin, int size) {
    if (size < 8 || size > 1024) {
        throw std::invalid_argument("icon size " + std::to_string(size) + " is outside 8..1024");
    }
    Canvas canvas(size);
    CharacterHead(canvas, skin);
    return canvas.ToBitmap();
}

engine::Bitmap IconLibrary::MakeSkin(const engine::Color& skin, std::string_view extra, bool body,
                                     int size) {
    if (size < 8 || size > 1024) {
        throw std::invalid_argument("icon size " + std::to_string(size) + " is outside 8..1024");
    }
    Canvas canvas(size);
    // The body icon stands the head on a small torso; the head icon fills the picture.
    const Placement at = body ? Placement{{0.17f, 0.3f}, 0.66f} : Placement{{0.06f, 0.0f}, 0.88f};
    // Both placements keep the head centred: 0.17 + 0.5 * 0.66 and 0.06 + 0.5 * 0.88 are each 0.5.
    // With the body, the head square covers y 0.3 to 0.96; without it, 0 to 0.88.
    const HeadPen pen(canvas, at);
    // An unknown extra is no error here: the pointer is null and the character is drawn without
    // one. HasExtra tells the two cases apart beforehand.
    const ExtraLook* look = FindExtra(extra);
    // Layers go from back to front: extras behind, torso, head, then extras in front. That is why
    // the look is tested twice.
    if (look && look->behind) look->draw(pen, skin);
    if (body) {
        // The torso goes straight to the canvas in icon space, not through the pen. Its top at y
        // 0.37 lies above the lower edge of the head at about 0.31, and the head drawn next hides
        // the join.
        canvas.Draw(Box({0.5f, 0.2f}, {0.24f, 0.17f}, 0.12f), skin, 0.035f);
        canvas.Draw(Box({0.5f, 0.17f}, {0.12f, 0.09f}, 0.08f), kShine, 0.0f);
    }
    Head(pen, skin);
    if (look && !look->behind) look->draw(pen, skin);
    return canvas.ToBitmap();
}

bool IconLibrary::HasExtra(std::string_view extra) {
    return FindExtra(extra) != nullptr;
}

bool IconLibrary::Has(std::string_view name) {
    return std::any_of(Icons().begin(), Icons().end(),
                       [&](const IconEntry& e) { return name == e.name; });
}

// Copies the names once, in the order of the table, and returns the same list on later calls, so
// the reference stays valid.
const std::vector<std::string>& IconLibrary::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const IconEntry& e : Icons()) n.emplace_back(e.name);
        return n;
    }();
    return names;
}

}  // namespace Art

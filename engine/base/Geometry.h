// Plain geometry and colour types of the engine, in design points (origin bottom left).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

// A point or an offset, passed by value; a default one is (0, 0).
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // No check for s = 0: float division then gives infinities or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares exactly, with no tolerance, so values reached by different arithmetic may differ in
    // the last bit.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
};

// Nothing here rejects negative sizes; equality is exact, as for Vec2.
struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
};

// Stored as the lower left corner plus a size, with the far edges computed on demand. The tests
// below expect a width and height of at least 0: with a negative width getMaxX lies below getMinX
// and no point is contained.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    // Edges included: a touch on the border of a button hits it.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& r) const {
        // Two rectangles miss each other when one ends before the other begins on either axis. The
        // comparisons are strict, so touching edges count as meeting: spans 0..10 and 10..20
        // intersect, 0..10 and 11..20 do not.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

// Opaque colour with channels of 0..255, white by default. The constants are only declared inside,
// because the type is still incomplete there.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW;
};
// Defined inline so that several source files can include this header without duplicate
// definitions.
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Channels as floats, where 1 is full; the default is opaque white.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults form the identity, so {} leaves points unchanged.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static constexpr AffineTransform identity() { return {}; }
    constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this applied after `first`: result(p) = this(first(p)).
    constexpr AffineTransform concat(const AffineTransform& first) const {
        // Order matters. With this moving x by 10 and `first` scaling by 2, x = 3 becomes 6 and
        // then 16; the other way round it becomes 13 and then 26. The offset of `first` passes
        // through this matrix before tx and ty are added.
        return {a * first.a + c * first.b, b * first.a + d * first.b,        a * first.c + c * first.d,
                b * first.c + d * first.d, a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }
    AffineTransform inverted() const {
        float det = a * d - b * c;
        // A zero determinant means the plane is flattened to a line or point and cannot be undone.
        // The caller gets the identity, with no other sign of failure.
        if (det == 0) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The offset is undone after the inverse matrix is applied, so it is the negated offset
        // passed through that matrix. Scale 2 with tx = 10 inverts to scale 0.5 with tx = -5: 3
        // maps to 16, and 16 maps back to 8 - 5 = 3.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

// Parses "{a,b}" (spaces allowed) as a point; anything else reads as (0, 0).
Vec2 pointFromString(const std::string& text);
// Parses "{{x,y},{w,h}}" as a rectangle; anything else reads as an empty rectangle at (0, 0).
Rect rectFromString(const std::string& text);
// Parses "{w,h}" as a size; anything else reads as (0, 0).
Size sizeFromString(const std::string& text);

// Degrees and radians.
constexpr float degreesToRadians(float deg) { return deg * 0.01745329252f; }
// The factor is 180 / pi rounded to float, so a round trip through radians may differ slightly.
constexpr float radiansToDegrees(float rad) { return rad * 57.29577951f; }

}  // namespace engine

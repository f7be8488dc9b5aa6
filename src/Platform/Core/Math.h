#pragma once

// Small value types of the framework: vectors, colours and the 2D affine transform that
// rectangles use to go from their own space to the world (screen pixels, y up).

#include <cmath>
#include <cstdint>

namespace Platform {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float iX, float iY) : x(iX), y(iY) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    // Component-wise product.
    constexpr Vec2 Scaled(Vec2 o) const { return {x * o.x, y * o.y}; }
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float iX, float iY, float iZ = 0.0f) : x(iX), y(iY), z(iZ) {}
    constexpr Vec3(Vec2 iXY, float iZ = 0.0f) : x(iXY.x), y(iXY.y), z(iZ) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr Vec2 XY() const { return {x, y}; }
};

// Linear colour with components in 0..1, alpha included.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float iR, float iG, float iB, float iA = 1.0f) : r(iR), g(iG), b(iB), a(iA) {}
    constexpr bool operator==(const Color&) const = default;

    constexpr Color WithAlpha(float iA) const { return {r, g, b, iA}; }
    // 0xRRGGBB with alpha 1.
    static constexpr Color FromRgb(uint32_t iRgb) {
        return {static_cast<float>((iRgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((iRgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(iRgb & 0xFF) / 255.0f, 1.0f};
    }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Converts a 0..1 channel to a byte, clamping out-of-range values (NaN gives 0).
inline uint8_t ChannelToByte(float iValue) {
    if (!(iValue > 0.0f)) return 0;
    if (iValue >= 1.0f) return 255;
    return static_cast<uint8_t>(iValue * 255.0f + 0.5f);
}

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Affine2 Identity() { return {}; }
    // Translate * rotate (degrees, counter-clockwise) * scale.
    static Affine2 Trs(Vec2 iTranslation, float iDegrees, Vec2 iScale) {
        const double rad = static_cast<double>(iDegrees) * (3.14159265358979323846 / 180.0);
        const float cs = static_cast<float>(std::cos(rad));
        const float sn = static_cast<float>(std::sin(rad));
        Affine2 m;
        m.a = cs * iScale.x;
        m.b = sn * iScale.x;
        m.c = -sn * iScale.y;
        m.d = cs * iScale.y;
        m.tx = iTranslation.x;
        m.ty = iTranslation.y;
        return m;
    }

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // this * o: o applied first.
    Affine2 operator*(const Affine2& o) const {
        Affine2 m;
        m.a = a * o.a + c * o.b;
        m.b = b * o.a + d * o.b;
        m.c = a * o.c + c * o.d;
        m.d = b * o.c + d * o.d;
        m.tx = a * o.tx + c * o.ty + tx;
        m.ty = b * o.tx + d * o.ty + ty;
        return m;
    }

    float Determinant() const { return a * d - b * c; }

    // A degenerate transform (zero scale) inverts to a transform that maps everything to the
    // origin, so hit tests against collapsed rectangles simply miss.
    Affine2 Inverse() const {
        const float det = Determinant();
        if (det == 0.0f || !std::isfinite(det)) {
            Affine2 z;
            z.a = z.b = z.c = z.d = 0.0f;
            z.tx = z.ty = std::nanf("");
            return z;
        }
        const float inv = 1.0f / det;
        Affine2 m;
        m.a = d * inv;
        m.b = -b * inv;
        m.c = -c * inv;
        m.d = a * inv;
        m.tx = -(m.a * tx + m.c * ty);
        m.ty = -(m.b * tx + m.d * ty);
        return m;
    }
};

// Axis-aligned rectangle: lower-left corner and size.
struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const RectF&) const = default;
};

// Four corners in world pixels: bottom-left, bottom-right, top-right, top-left.
struct Quad {
    Vec2 p[4];

    RectF Bounds() const {
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vec2& v : p) {
            x0 = std::fmin(x0, v.x);
            x1 = std::fmax(x1, v.x);
            y0 = std::fmin(y0, v.y);
            y1 = std::fmax(y1, v.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace Platform

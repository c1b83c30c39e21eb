/*
 * An RGBA colour with float channels, linear mixing, tinting towards white or black with alpha
 * kept, and rounding back to bytes.
 */
#pragma once

#include <algorithm>
#include <cstdint>

// A colour with straight (not premultiplied) alpha, every channel 0..1.
struct Rgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    static constexpr Rgba bytes(int red, int green, int blue, float alpha = 1) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha};
    }
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

inline float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// t is not clamped: 0 gives from, 1 gives to, and values outside 0..1 extrapolate past either end.
inline Rgba mix(Rgba from, Rgba to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

inline Rgba withAlpha(Rgba c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

inline Rgba lighter(Rgba c, float t) {
    return mix(c, {1, 1, 1, c.a}, t);
}
inline Rgba darker(Rgba c, float t) {
    return mix(c, {0, 0, 0, c.a}, t);
}

// Clamped first, then rounded to nearest: 0.5 gives 128 and 1.2 gives 255.
inline std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f);
}

/*
 * A float colour value with conversions from and to packed 24-bit RGB. The constructors and
 * operators do not clamp, so channels may leave 0..1 until ToRGB brings them back.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace mw {

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // 0xRRGGBB, the form colours travel in.
    static constexpr Color FromRGB(uint32_t rgb, float alpha = 1.0f) {
        // 0xFF8000 gives r = 1, g = 128 / 255 and b = 0.
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
    // "#rrggbb", "rrggbb", "#rrggbbaa" or "rrggbbaa"; nothing for anything else.
    static std::optional<Color> FromHex(std::string_view text);

    // Alpha is dropped; a caller that needs it must keep it separately.
    constexpr uint32_t ToRGB() const {
        auto c = [](float v) {
            float k = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
            // Adding 0.5 rounds to the nearest step where the cast alone would cut off: 0.5
            // becomes 127.5 + 0.5 = 128.
            return static_cast<uint32_t>(k * 255.0f + 0.5f);
        };
        return (c(r) << 16) | (c(g) << 8) | c(b);
    }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Compares the floats exactly, so nearly equal colours differ.
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace mw

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/scalar.h"

namespace vostrel {

/// Channels from 0 to 1; alpha is not multiplied in.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  static const Color kWhite, kBlack, kClear;

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  friend constexpr Color operator+(Color p, Color q) { return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a}; }
  friend constexpr Color operator-(Color p, Color q) { return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}; }
  friend constexpr Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
  friend constexpr Color operator*(Color p, float k) { return {p.r * k, p.g * k, p.b * k, p.a * k}; }
  bool operator==(const Color&) const = default;
};

inline constexpr Color Color::kWhite{1, 1, 1, 1}, Color::kBlack{0, 0, 0, 1}, Color::kClear{0, 0, 0, 0};

/// A byte for each channel, as in a pixel or a vertex.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;

  bool operator==(const Color32&) const = default;
};

constexpr Color ToColor(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
Color32 ToColor32(Color c);

/// Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseColor(std::string_view text);

std::string ToString(Color c);
std::string ToString(Color32 c);

}  // namespace vostrel

/*
 * Hooks the engine's value types into GoogleTest. The printers stand in the types' own namespace
 * because GoogleTest finds `PrintTo` by argument-dependent lookup.
 */
#pragma once

// Lets a failed expectation show vectors and colours, and compares computed vectors with room for rounding.

#include <ostream>

#include <gmock/gmock.h>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace vostrel {

inline void PrintTo(Vector2 value, std::ostream* out) { *out << ToString(value); }
inline void PrintTo(Vector3 value, std::ostream* out) { *out << ToString(value); }
inline void PrintTo(Vector4 value, std::ostream* out) { *out << ToString(value); }
inline void PrintTo(Quaternion value, std::ostream* out) { *out << ToString(value); }
inline void PrintTo(Color value, std::ostream* out) { *out << ToString(value); }
inline void PrintTo(Color32 value, std::ostream* out) { *out << ToString(value); }

// The limit itself still matches: (3, 4) lies 5 from the origin, so a tolerance of 5 accepts it.
MATCHER_P2(IsWithin, tolerance, expected, "") { return Distance(arg, expected) <= tolerance; }

// The limit holds for the whole distance, not for each component: 0.0008 off in both x and y is
// about 0.0011, and fails.
inline auto IsNear(float x, float y) { return IsWithin(1e-3f, Vector2{x, y}); }
inline auto IsNear(float x, float y, float z) { return IsWithin(1e-3f, Vector3{x, y, z}); }

}  // namespace vostrel

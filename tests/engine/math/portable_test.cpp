#include "engine/math/portable.h"

#include <bit>
#include <cstdint>
#include <string_view>

#include <gmock/gmock.h>

namespace vostrel {
namespace {

// Each result is the correctly rounded one. Besides the ends of each range and the angles that a sector or a turn
// meets most, the table holds inputs whose exact result lies nearest halfway between two floats: there a function
// that is off by a little rounds the other way, as the C library's single-precision ones do.
struct Case {
  std::string_view function;
  float x;
  float y;
  float result;
};

float Call(const Case& c) {
  if (c.function == "acos") return portable::Acos(c.x);
  if (c.function == "atan") return portable::Atan(c.x);
  if (c.function == "atan2") return portable::Atan2(c.x, c.y);
  if (c.function == "sin") return portable::Sin(c.x);
  if (c.function == "cos") return portable::Cos(c.x);
  if (c.function == "exp2") return portable::Exp2(c.x);
  return portable::Pow(c.x, c.y);
}

TEST(Portable, SinglePrecisionResultsHaveTheirExactBits) {
  const Case cases[] = {
      {"acos", 1, 0, 0},
      {"acos", -1, 0, 0x1.921fb6p+1f},
      {"acos", 0, 0, 0x1.921fb6p+0f},
      {"acos", 0x1.6a09e6p-1f, 0, 0x1.921fb6p-1f},
      {"acos", 0x1.fe1fd4p-2f, 0, 0x1.0c9facp+0f},
      {"acos", 0x1.02d204p-1f, 0, 0x1.0a7382p+0f},
      {"acos", 0x1.67c56p-1f, 0, 0x1.955226p-1f},
      {"atan", 1, 0, 0x1.921fb6p-1f},
      {"atan", -1, 0, -0x1.921fb6p-1f},
      {"atan", 0x1.fe74fcp-1f, 0, 0x1.9159e6p-1f},
      {"atan", 0x1.00acccp+0f, 0, 0x1.92cc48p-1f},
      {"atan", 0x1p-30f, 0, 0x1p-30f},
      {"atan", 1e30f, 0, 0x1.921fb6p+0f},
      {"atan2", 0, -1, 0x1.921fb6p+1f},
      {"atan2", -0.0f, -1, -0x1.921fb6p+1f},
      {"atan2", 1, 0, 0x1.921fb6p+0f},
      {"atan2", 1, 1, 0x1.921fb6p-1f},
      {"atan2", 0x1.fe74fcp-1f, 1, 0x1.9159e6p-1f},
      {"atan2", -1, 0x1.00acccp+0f, -0x1.917324p-1f},
      {"sin", 0x1.03afc2p-1f, 0, 0x1.f163b6p-2f},
      {"cos", 0x1.03afc2p-1f, 0, 0x1.bf8b1p-1f},
      {"sin", 0x1.921fb6p+0f, 0, 1},
      {"cos", 0x1.921fb6p+0f, 0, -0x1.777a5cp-25f},
      {"sin", 0x1.921fb6p+1f, 0, -0x1.777a5cp-24f},
      {"cos", 0x1.921fb6p+1f, 0, -1},
      {"exp2", -0x1.3f4e1p+3f, 0, 0x1.03e228p-10f},
      {"exp2", 0, 0, 1},
      {"exp2", -10, 0, 0x1p-10f},
      {"exp2", 0.5f, 0, 0x1.6a09e6p+0f},
      {"pow", 0.5f, 2.2f, 0x1.bdb8ccp-3f},
      {"pow", 0x1.fe74fcp-1f, 2.2f, 0x1.fc9c8ap-1f},
      {"pow", 2, 10, 1024},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::bit_cast<uint32_t>(Call(c)), std::bit_cast<uint32_t>(c.result)) << c.function << " " << c.x;
  }
}

TEST(Portable, DoublePrecisionResultsHaveTheirExactBits) {
  struct Atan2Case {
    double y, x, result;
  };
  for (const auto [y, x, result] : {Atan2Case{-0x1.6a09e667f3bccp-1, 0x1.6a09e667f3bcdp-1, -0x1.921fb54442d18p-1},
                                    Atan2Case{0x1.70ef54646d497p-57, -1, 0x1.921fb54442d18p+1},
                                    Atan2Case{0.5, 0x1.bb67ae8584caap-1, 0x1.0c152382d7366p-1}}) {
    EXPECT_EQ(std::bit_cast<uint64_t>(portable::Atan2(y, x)), std::bit_cast<uint64_t>(result)) << y << " " << x;
  }
  EXPECT_EQ(portable::Hypot(0.6, 0.8), 1.0);
  EXPECT_EQ(portable::Hypot(0x1.6a09e667f3bcdp-1, 0x1.6a09e667f3bcdp-1), 1.0);
}

}  // namespace
}  // namespace vostrel

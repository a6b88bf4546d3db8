#include "engine/loop/random.h"

#include <random>

#include "engine/base/immortal.h"

namespace vostrel {
namespace {

// The standard fixes what this generator gives, but not what its distributions make of that.
struct Source {
  std::mt19937_64 generator{std::random_device()()};
};

}  // namespace

void Random::Seed(uint64_t seed) { Immortal<Source>().generator.seed(seed); }

uint32_t Random::Bits() { return static_cast<uint32_t>(Immortal<Source>().generator() >> 32); }

float Random::Value() { return static_cast<float>(Bits() >> 8) * 0x1p-24f; }

float Random::Range(float from, float to) { return from + (to - from) * Value(); }

int Random::Range(int from, int to) {
  const int64_t span = int64_t{to} - from;
  const auto offset = static_cast<int64_t>(static_cast<uint64_t>(span < 0 ? -span : span) * Bits() >> 32);
  return static_cast<int>(from + (span < 0 ? -offset : offset));
}

}  // namespace vostrel

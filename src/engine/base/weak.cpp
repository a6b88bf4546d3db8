#include "engine/base/weak.h"

#include <vector>

#include "engine/base/immortal.h"

namespace vostrel {
namespace {

// Slot 0 stands for "no object": its generation never matches a default token's.
constexpr uint32_t kNoObject = 1;

struct LifeTable {
  std::vector<uint32_t> generations{kNoObject};
  std::vector<uint32_t> freeSlots;
};

}  // namespace

constinit const uint32_t* LifeToken::_generations = &kNoObject;

void LifeToken::Reserve(size_t count) {
  auto& table = Immortal<LifeTable>();
  table.generations.reserve(table.generations.size() + count);
  table.freeSlots.reserve(table.generations.capacity());
  _generations = table.generations.data();
}

LifeToken LifeToken::Begin() {
  auto& table = Immortal<LifeTable>();
  LifeToken token;
  if (table.freeSlots.empty()) {
    token._slot = static_cast<uint32_t>(table.generations.size());
    table.generations.push_back(1);
    table.freeSlots.reserve(table.generations.capacity());
    _generations = table.generations.data();
  } else {
    token._slot = table.freeSlots.back();
    table.freeSlots.pop_back();
  }
  token._generation = table.generations[token._slot];
  return token;
}

void LifeToken::End() {
  auto& table = Immortal<LifeTable>();
  // A slot whose count has wrapped is given up, or an ancient handle could come back to life.
  if (++table.generations[_slot] != 0) table.freeSlots.push_back(_slot);
  *this = {};
}

}  // namespace vostrel

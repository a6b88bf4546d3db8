/*
 * Keeps one list of stores, each a release function with its pointer, which `ReleaseSpareMemory`
 * walks in the order of adding.
 */
#include "engine/base/spare_blocks.h"

#include <utility>

#include "engine/base/immortal.h"

namespace vostrel {
namespace {

using SpareStores = std::vector<std::pair<void (*)(void*), void*>>;

}  // namespace

void ReleaseSpareMemory() {
  for (const auto& [release, store] : Immortal<SpareStores>()) release(store);
}

void AddSpareStore(void (*release)(void* store), void* store) { Immortal<SpareStores>().emplace_back(release, store); }

}  // namespace vostrel

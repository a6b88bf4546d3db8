/*
 * Scores tables by file size and number of lookups, and clears those that score above the limit.
 * Loading reports the size, lookups raise the count, and Update reads both from one shared
 * Factors. A cleared table loads again on its next lookup.
 */
#include "config/new_conf_weight_unloader.h"

#include <cstdint>
#include <map>

#include "config/new_conf_map.h"
#include "core/log/log.h"
#include "engine/base/engine_log.h"
#include "engine/base/format.h"
#include "engine/base/immortal.h"

namespace vostrel {
namespace {

constexpr size_t kLargeFile = size_t{2} << 20;
constexpr float CONF_MAX_SIZE = 1.0f / kLargeFile;
constexpr float CONF_SIZE_WEIGHT = 10;
constexpr float CONF_USED_WEIGHT = 1;
constexpr int CONF_LIMIT_WEIGHT = 250;
constexpr float kPassInterval = 300;

struct Factors {
  std::map<int, size_t> sizes;
  std::map<int, int64_t> uses;
  double lastPass = 0;
};

// A size of 2 MiB is worth 10 points and a use 1, so such a table is kept at 240 uses and cleared
// at 241. Each term drops its own fraction.
int64_t Score(size_t size, int64_t uses) {
  return static_cast<int64_t>(static_cast<float>(size) * CONF_MAX_SIZE * CONF_SIZE_WEIGHT) +
         static_cast<int64_t>(static_cast<float>(uses) * CONF_USED_WEIGHT);
}

}  // namespace

void NewConfWeightUnloader::CheckSize(std::string_view cfgPath, size_t size) {
  if (size > kLargeFile) EngineLog::Error(Format("{0}: 当前配置内存大于2M，建议优化配置", cfgPath));
}

// Here emplace keeps the size from the first load; later loads of the same id change nothing.
void NewConfWeightUnloader::UpdateConfSizeFactor(int cfgId, size_t size) {
  Immortal<Factors>().sizes.emplace(cfgId, size);
}

void NewConfWeightUnloader::UpdateConfUsedFactor(int cfgId) { ++Immortal<Factors>().uses[cfgId]; }

size_t NewConfWeightUnloader::GetConfSizeNum(int cfgId) {
  const std::map<int, size_t>& sizes = Immortal<Factors>().sizes;
  if (const auto found = sizes.find(cfgId); found != sizes.end()) return found->second;
  Log::Err("not find confSizeNum on the _mapConfSizeFactor where is Id:{0}", cfgId);
  return 0;
}

void NewConfWeightUnloader::Update(double now) {
  Factors& factors = Immortal<Factors>();
  if (now - factors.lastPass <= kPassInterval) return;
  factors.lastPass = now;
  for (auto& [cfgId, uses] : factors.uses) {
    // A table within the limit keeps its count, which adds up over the passes.
    if (uses == 0 || Score(GetConfSizeNum(cfgId), uses) <= CONF_LIMIT_WEIGHT) continue;
    if (ConfTable* table = NewConfMap::GetCfgMgrType(cfgId)) table->Clear();
    uses = 0;
  }
}

}  // namespace vostrel

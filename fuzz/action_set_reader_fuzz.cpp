#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/base/engine_log.h"
#include "engine/base/json.h"
#include "world/action/action_set_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vostrel;
  EngineLog::SetHandler([](LogKind, std::string_view) {});
  try {
    for (ActionSetData& set : ReadActionSets("Fuzz", {reinterpret_cast<const char*>(data), size})) {
      set.SetTimeScale(2);
      // The runtime stops at the first action that is not due, so the times must rise and must all come.
      const auto outOfOrder = [](float earlier, float later) { return !(earlier <= later); };
      const std::vector<ActionData>& actions = set.actionDataList;
      if (std::ranges::adjacent_find(actions, outOfOrder, &ActionData::realStartTime) != actions.end()) std::abort();
    }
  } catch (const DataError&) {
    return 0;
  }
  return 0;
}

#include "core/id_utility.h"

#include <random>

#include "core/string_builder.h"
#include "core/time_ticker.h"
#include "engine/base/format.h"

namespace vostrel {

int IdUtility::GetUniqueId() {
  static uint32_t id = 0;
  return static_cast<int>(++id);
}

std::string IdUtility::GetUniqueRid() {
  constexpr std::string_view kEncodeMap = "0123456789ACDEFGHIJKLMNOPQRSTUWXYZ";
  constexpr size_t kLength = 18;
  static std::mt19937 generator(std::random_device{}());

  IStringBuilder rid = StringBuilderUtility::New(kLength);
  rid.Append(Format("{0:X2}", UtcTimeTicker::Instance().NowTick() / kTicksPerMillisecond));
  while (rid.length() < kLength) {
    size_t position = generator() % rid.length();
    rid.Insert(position, kEncodeMap[generator() % kEncodeMap.size()]);
  }
  return rid.GetAndRelease();
}

}  // namespace vostrel

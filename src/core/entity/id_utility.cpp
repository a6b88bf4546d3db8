#include "core/entity/id_utility.h"

#include "core/text/string_builder.h"
#include "engine/base/format.h"
#include "engine/loop/random.h"
#include "engine/loop/time.h"

namespace vostrel {

int IdUtility::GetUniqueId() {
  static uint32_t id = 0;
  return static_cast<int>(++id);
}

std::string IdUtility::GetUniqueRid() {
  constexpr std::string_view kEncodeMap = "0123456789ACDEFGHIJKLMNOPQRSTUWXYZ";
  constexpr size_t kLength = 18;

  IStringBuilder rid = StringBuilderUtility::New(kLength);
  rid.Append(Format("{0:X2}", Time::unixMilliseconds()));
  while (rid.length() < kLength) {
    size_t position = Random::Bits() % rid.length();
    rid.Insert(position, kEncodeMap[Random::Bits() % kEncodeMap.size()]);
  }
  return rid.GetAndRelease();
}

}  // namespace vostrel

#include "world/action/action.h"

#include "core/log/log.h"
#include "engine/base/string_map.h"

namespace vostrel {
namespace {

struct ActionTypes : StringMap<ActionPool::Lender> {};

}  // namespace

void ActionPool::AddActionType(std::string_view typeName, Lender lend) {
  if (!Immortal<ActionTypes>().emplace(typeName, lend).second)
    Log::Err("Action type is add repeat, type = {0}", typeName);
}

IAstAction* ActionPool::GetAction(std::string_view typeName) {
  const Lender* lend = FindOrNull(Immortal<ActionTypes>(), typeName);
  return lend ? (*lend)() : nullptr;
}

}  // namespace vostrel

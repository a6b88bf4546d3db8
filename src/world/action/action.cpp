/*
 * Maps the names of action types to the functions that lend and reserve their instances;
 * `ActionRegistration` fills the map, and later calls look types up by name.
 */
#include "world/action/action.h"

#include "core/log/log.h"
#include "engine/base/string_map.h"

namespace vostrel {
namespace {

struct ActionType {
  ActionPool::Lender lend;
  ActionPool::Reserver reserve;
};
struct ActionTypes : StringMap<ActionType> {};

}  // namespace

void ActionPool::AddActionType(std::string_view typeName, Lender lend, Reserver reserve) {
  // `emplace` keeps an existing element, so the first registration of a name stays in force.
  if (!Immortal<ActionTypes>().emplace(typeName, ActionType{lend, reserve}).second)
    Log::Err("Action type is add repeat, type = {0}", typeName);
}

IAstAction* ActionPool::GetAction(std::string_view typeName) {
  const ActionType* type = FindOrNull(Immortal<ActionTypes>(), typeName);
  return type ? type->lend() : nullptr;
}

bool ActionPool::IsKnown(std::string_view typeName) { return FindOrNull(Immortal<ActionTypes>(), typeName); }

void ActionPool::Reserve(std::string_view typeName, size_t count) {
  const ActionType* type = FindOrNull(Immortal<ActionTypes>(), typeName);
  // `reserve` is null for a type that was registered without one.
  if (type && type->reserve) type->reserve(count);
}

}  // namespace vostrel

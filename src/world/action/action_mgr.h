#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace vostrel {

class ActionSet;
class ActionSetData;
class Actor;
class AstCastAgent;
class IAstAction;
struct ActionData;

/// The library of action sets, and the cancelled sets that finish on their own.
class ActionMgr {
 public:
  /// Adds the sets of one file, whose name is for messages. The first set of a name stays. Throws `DataError`.
  static void ParseSkillActionSet(std::string_view name, std::string_view content);
  /// Null for an unknown name. A set stays where it is for the life of the process.
  static ActionSetData* GetActionSetData(std::string_view name);

  /// Has the pools own `count` sets, and of each type of action as many as `count` of the named sets may run at
  /// once. A name that is not in the library is ignored.
  static void Reserve(std::span<const std::string_view> setNames, size_t count);

  /// The set that the agent names, which then owns the agent; or null, after an error line.
  static ActionSet* CreateActionSet(Actor& actor, AstCastAgent& agent);
  /// Initialised; or null, after an error line.
  static IAstAction* CreateAction(Actor& actor, ActionSet& set, const ActionData& data);

  /// Takes over a cancelled set until its remaining actions are done.
  static void TransferActionSet(ActionSet& set);
  /// Ends those of them that belong to the actor.
  static void ClearActorActionSetList(std::string_view actorName);
  static void Update(float deltaTime);
};

}  // namespace vostrel

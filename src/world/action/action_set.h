#pragma once

#include <string>
#include <vector>

#include "world/action/action_data.h"
#include "world/action/ast_cast_agent.h"

namespace vostrel {

class IAstAction;

/// One cast of a set: creates each action at its time, and drives it until it is finished.
class ActionSet final : public IReusableObj {
 public:
  // Room for a usual set's actions, so that a set made ahead needs none at its first start.
  ActionSet() { _actionList.reserve(4); }
  /// Takes the agent over. No action is created before the first update.
  void Start(Actor& actor, const ActionSetData& data, AstCastAgent& agent);
  void Update(float deltaTime);
  /// Ends the running actions that stop at a cancel. Of those still to come, only the ones marked for it are created.
  void Cancel();
  /// Ends every running action and hands the set and its agent back. Its holder must have let go of it.
  void End();
  /// Whether every action has come and gone.
  bool ShouldEnded() const;

  const std::string& name() const { return _astData->Name(); }
  ActionSetType ASType() const { return _astData->ASType(); }
  Actor& actor() const { return *_actor; }
  const std::string& actorName() const;
  AstCastAgent& castAgent() const { return *_castAgent; }
  int cookie() const { return _castAgent->cookie; }
  float timeScale() const { return _castAgent->timeScale; }
  float liveTime() const { return _liveTime; }
  bool isCanceled() const { return _isCanceled; }
  bool isEnd() const { return _isEnd; }

  void OnReuse() override;

 private:
  void _CreateDueActions(float until);
  void _EndAction(size_t index, bool isCancel);

  /// An actor ends its sets as it unloads, and goes back to its pool after them.
  Actor* _actor = nullptr;
  const ActionSetData* _astData = nullptr;
  AstCastAgent* _castAgent = nullptr;
  /// An action that ends leaves a null until the update is over, so that no walk loses its place.
  std::vector<IAstAction*> _actionList;
  size_t _nextCreateIndex = 0;
  float _liveTime = 0;
  bool _isCanceled = false;
  bool _isEnd = false;
};

}  // namespace vostrel

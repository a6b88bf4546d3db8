#pragma once

#include <string>
#include <vector>

#include "core/entity/transform_ref.h"
#include "world/action/action_data.h"

namespace vostrel {

class ActionSet;
class AstCastAgent;
struct CreateActorCmd;

/// The sets that an actor is playing, oldest first. They are so few that a search beats a map by cookie.
class ActorAstSet {
 public:
  // Room now, so that the first cast in the middle of a fight needs none, also on an actor that a pool made ahead.
  ActorAstSet() {
    _actList.reserve(4);
    _statusList.reserve(4);
  }
  std::vector<ActionSet*>& operator[](ActionSetType type) {
    return type == ActionSetType::AST_ACT ? _actList : _statusList;
  }
  /// Null when there is none.
  ActionSet* Find(int cookie) const;
  void Remove(ActionSet& set);
  bool empty() const { return _actList.empty() && _statusList.empty(); }
  size_t size() const { return _actList.size() + _statusList.size(); }

 private:
  std::vector<ActionSet*> _actList;
  std::vector<ActionSet*> _statusList;
};

/// The body of something in the battle world: a named root object, and the action sets that play on it.
class Actor : public TransformRef, public Tracked {
 public:
  virtual bool Load(const CreateActorCmd& cmd);
  /// Stops its sets, destroys its object and hands it back to its pool; inside an `ActionWalk` the last waits for the
  /// walk's end. A second call does nothing.
  void UnLoad();

  bool isLoaded() const { return _isLoaded; }
  const std::string& actorName() const { return _actorName; }
  const std::string& layerName() const { return _layerName; }

  virtual void AssignTransform(TransformInfo& info) const;

  /// False for an unknown set, and for an actor that is unloaded or inactive. On true the set owns the agent.
  bool DoActionSet(AstCastAgent& agent);
  /// A cancelled set is no longer playing, but the actions that do not stop at a cancel run to their end.
  void CancelActionSet(ActionSetType type);
  void CancelActionSet(int cookie);
  /// Ends the sets with all their actions now.
  void StopActionSet(ActionSetType type);
  void StopAllActionSet();
  bool IsAstPlaying(int cookie) const { return _astSet.Find(cookie) != nullptr; }
  /// The sets that play on it, exclusive or not.
  size_t astSetCount() const { return _astSet.size(); }

  void Update(float deltaTime);

 protected:
  virtual void Recycle() = 0;
  virtual void OnPreUnLoad();

 private:
  void _LoadRootObject(const CreateActorCmd& cmd);
  void _Cancel(ActionSet& set);
  void _DriveList(ActionSetType type, float deltaTime);

  bool _isLoaded = false;
  ActorAstSet _astSet;
  std::string _actorName;
  std::string _layerName;
};

}  // namespace vostrel

#pragma once

#include <vector>

#include "core/pools/singleton.h"
#include "world/actor/id_index.h"

namespace vostrel {

class CreateAvatarCmd;
class CreateEntityCmd;
class CreateTrapCmd;
class Entity;
class PlaySkillMoveCmd;
struct CObj;

/// Owns the entities of the current scene. They are made by the commands of entity_cmds.h.
class EntityMgr : public Singleton<EntityMgr> {
 public:
  void Init();
  /// An entity made during the pass waits for the next.
  void Update(float deltaTime);

  /// Null for an unknown rid.
  Entity* operator[](int rid) const;
  /// The same, with an error line for an unknown rid.
  Entity* FindOrLog(int rid) const;
  /// Room in the lists for `count` entities at once, and as many removed in one pass.
  void Reserve(size_t count);
  /// A removal moves the last entity into the gap. Walk by index or over a copy if the body can call out.
  const std::vector<Entity*>& entityList() const { return _entityList; }

  /// Does nothing for an entity that is null or removed.
  void RemoveEntity(Entity* e);
  void Clear();

  /// An error line tells of an entity that is unknown or does not think.
  void ActiveEntityAI(int rid) { _SetEntityAIActive(rid, true); }
  void DeactiveEntityAI(int rid) { _SetEntityAIActive(rid, false); }

  /// The most traps alive at once. A trap whose skill lays it again, at once or through a projectile, would fill the
  /// fight until the phone ends the game: the packing tool refuses such a loop, and this holds one that gets through.
  static constexpr size_t kMostTraps = 1000;

 private:
  Entity* _OnCreateEntityCmd(CreateEntityCmd& cmd);
  Entity* _OnCreateAvatarCmd(CreateAvatarCmd& cmd);
  Entity* _OnCreateTrap(CreateTrapCmd& cmd);
  void _OnPlaySkillMoveCmd(PlaySkillMoveCmd& cmd);
  void _SetEntityAIActive(int rid, bool isActive);

  void _InstallEntity(Entity& entity, CObj& obj);
  void _UnInstallEntity(Entity& entity);

  IdIndex<Entity> _entities;
  std::vector<Entity*> _entityList;
  /// They go back to their pools when the next update begins, since by then no caller can still be holding one.
  std::vector<Entity*> _removed;
  size_t _trapCount = 0;
  /// The refusal of a trap has its line, once until the traps are gone.
  bool _isTrapRefusalTold = false;
};

}  // namespace vostrel

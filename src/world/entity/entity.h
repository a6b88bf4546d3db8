#pragma once

#include <cstdint>
#include <string_view>

#include "world/entity/dmg_info.h"
#include "world/entity/property.h"

namespace vostrel {

class BattleActor;
class EntityAIMgr;
class EntityAnimation;
class EntityBillboard;
class EntityBuffMgr;
class EntityMiscMgr;
class EntityMover;
class EntityRangeMgr;
class EntitySkillMgr;
class EntitySkillMover;
class EntityUIMgr;
struct CObj;

/// A thing in the world: a record, an actor and the components of its kind. `EntityMgr` makes and removes them.
///
/// Removal takes the actor and the components away at once and ends every `Weak` handle. The object and its record stay
/// readable, and are lent to nobody else, until the manager's next update begins. So a pointer is safe for the rest of
/// the call that holds it: after calling out, ask `EntityExt::CheckValid` or `CheckDead`.
class Entity : public Property, public IReusableObj, public Tracked {
 public:
  Entity() { SetComponentEntity(this); }
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  /// Null once the entity is removed.
  BattleActor* actor() const { return _btleActor; }
  /// The actor exists; its model may still be on its way.
  bool isActorLoaded() const { return IsSetFlag(EntityFlag::IsActorLoaded); }
  DmgInfo& dmgInfo() { return _dmgInfo; }

  /// Null where the kind has no such component, and from the moment that the removal begins.
  EntityBillboard* billboard() const { return _slots.billboard; }
  EntityAnimation* animation() const { return _slots.animation; }
  EntityMover* mover() const { return _slots.mover; }
  EntityAIMgr* aiMgr() const { return _slots.aiMgr; }
  EntitySkillMgr* skillMgr() const { return _slots.skillMgr; }
  EntityBuffMgr* buffMgr() const { return _slots.buffMgr; }
  EntitySkillMover* skillMover() const { return _slots.skillMover; }
  EntityUIMgr* uiMgr() const { return _slots.uiMgr; }
  EntityMiscMgr* miscMgr() const { return _slots.miscMgr; }
  EntityRangeMgr* rangeMgr() const { return _slots.rangeMgr; }

  /// The scene layer of the actor.
  virtual std::string_view GetLayerName() const = 0;
  /// Whether others keep their distance from it.
  virtual bool IsHasCollisionSize() const { return false; }

  void Update(float deltaTime) {
    if (isActorLoaded()) UpdateComponents(deltaTime);
  }

  /// The hit points stay between 0 and their maximum whatever the amount's sign, and 0 is a death.
  void OnReceiveDmg(const DmgInfo& info);
  void OnReceiveCure(const DmgInfo& info);

  bool IsDead() const { return IsSetFlag(EntityFlag::IsDead); }
  /// Does nothing to the dead, as `DoRevive` does nothing to the living.
  virtual void OnDead(const DmgInfo& info);
  void DoRevive();

  bool IsMoving() const;
  /// Ends the walk, if the entity is on one.
  void StopMove();
  /// Does nothing to a kind that does not think.
  void SetAIActive(bool isActive);

  bool IsSkillsEnabled() const;
  virtual bool IsHasSkillTimes() const { return true; }
  virtual void OnCastSkillSuccessed() { StopMove(); }

  void OnReuse() final { ReleaseDbase(); }

 protected:
  struct Slots {
    EntityBillboard* billboard = nullptr;
    EntityAnimation* animation = nullptr;
    EntityMover* mover = nullptr;
    EntityAIMgr* aiMgr = nullptr;
    EntitySkillMgr* skillMgr = nullptr;
    EntityBuffMgr* buffMgr = nullptr;
    EntitySkillMover* skillMover = nullptr;
    EntityUIMgr* uiMgr = nullptr;
    EntityMiscMgr* miscMgr = nullptr;
    EntityRangeMgr* rangeMgr = nullptr;
  };

  /// For `GetOrAddComponent`: whether the component is updated every frame.
  static constexpr bool kTicked = true;
  static constexpr bool kNotTicked = false;

  /// Takes the request's record.
  virtual void Install(CObj& obj);
  /// Components are updated, and told of a death, in the order of their installation.
  virtual void InstallComponents();
  virtual void OnRevive() {}

  Slots _slots;

 private:
  friend class EntityMgr;

  void UnInstall();
  void _CreateActor(const CObj& obj);
  void _ChangeHp(int64_t amount, const DmgInfo& info);

  BattleActor* _btleActor = nullptr;
  DmgInfo _dmgInfo{*this};
};

}  // namespace vostrel

/*
 * Fires a configured group of projectiles, at once or after a delay for each, and keeps one slot
 * per shot to know when nothing is left to do. Shots started by the group or by a timer go through
 * the same path: create, record in the slot, place, start. Completion callbacks empty the slots,
 * and the end of the action cancels the timers and removes the projectiles that the slots still
 * name.
 */
#include <algorithm>

#include "app/services/sound_mgr.h"
#include "config/tables/projectile_tables.h"
#include "core/log/log.h"
#include "core/time/timer_heap.h"
#include "engine/loop/random.h"
#include "world/action/action.h"
#include "world/action/action_set.h"
#include "world/action/action_walk.h"
#include "world/actor/battle_actor.h"
#include "world/battle/projectile.h"
#include "world/battle/projectile_mgr.h"
#include "world/entity/entity_defs.h"

namespace vostrel {
namespace {

template <class T>
T EntryOrZero(const std::vector<T>& list, size_t index) {
  // The lists of a group may be shorter than its ammunition list; a missing entry counts as no
  // delay, no offset or no turn.
  return index < list.size() ? list[index] : T{};
}

}  // namespace

/// Fires the projectiles of the group "ammo_group". They live no longer than the action, which is finished as soon as
/// one ends with no other in the air, even if more are still to be fired.
class ActionShoot final : public ActionBase<ActionShoot>, private IShooter {
 public:
  /// The projectiles' handles on their shooter end with the action's life, as every other handle on it does.
  LifeToken life() const override { return Tracked::life(); }

  // Room for a usual group's shots, kept across the action's uses.
  ActionShoot() { _slots.reserve(4); }

  void Start() override {
    ActionBase::Start();
    if (const int groupId = _data->Get("ammo_group", 0); groupId > 0) {
      _groupCfg = AmmoGroupCfgMgr::TryGetById(groupId);
      if (!_groupCfg) Log::Err("Ammo group cfg not found, id = {0}", groupId);
    }
    if (_groupCfg) _FireGroup();
    // Also ends an action without a usable group: it has no slots, and zero idle slots out of zero
    // count as idle.
    _FinishIfIdle();
  }

  void End(bool isCancel) override {
    for (const Slot slot : _slots) {
      if (slot.timerId != 0) StaticTimerHeap::RemoveTimer(slot.timerId);
      ProjectileMgr::RemoveProjectile(slot.projectileId);
    }
    _slots.clear();
    _groupCfg = nullptr;
    ActionBase::End(isCancel);
  }

 private:
  /// One projectile of the group: waiting for its delay, in the air, or neither.
  struct Slot {
    int timerId = 0;
    int projectileId = 0;
    bool operator==(const Slot&) const = default;
  };

  int rid() const override { return dynamic_cast<BattleActor&>(*_actor).rid(); }
  Vector3 eulerAngles() const override { return _actor->eulerAngles(); }
  void OnHitTarget(Entity& /*target*/) override { _ast->castAgent().Set(CastValue::kIsHitAnyOne, true); }

  void _FireGroup() {
    if (_groupCfg->bornSound > 0) SoundMgr::PlaySoundAtPos(_groupCfg->bornSound, _actor->position(), true);
    // Sized before the first shot, since timers and `_Fire` address the slots by index. With three
    // ammunition ids and delays of {0, 200}, shots 0 and 2 leave now and shot 1 after 200 ms.
    _slots.resize(_groupCfg->ammoIds.size());
    for (size_t i = 0; i < _slots.size(); ++i) {
      if (const int delay = EntryOrZero(_groupCfg->delayedTime, i); delay > 0) {
        _slots[i].timerId = StaticTimerHeap::AddMillisecondTimer(delay, 0, {this, &ActionShoot::_OnDelayOver}, i);
      } else {
        _Fire(i);
      }
    }
  }

  void _OnDelayOver(size_t index) {
    // Held to the end of the method, so that the end of the action, should `Finish` be reached
    // below, waits until the slot is no longer in use.
    const ActionWalk walk;
    // Cleared before firing: `End` must not cancel a timer that has run, and if no projectile is
    // made the slot has to compare equal to an idle one.
    _slots[index].timerId = 0;
    _Fire(index);
    _FinishIfIdle();
  }

  void _FinishIfIdle() {
    // A waiting shot keeps the action alive here: with one shot that could not be made and one on
    // its timer, the count is 1 of 2.
    if (std::ranges::count(_slots, Slot{}) == std::ssize(_slots)) Finish();
  }

  void _Fire(size_t index) {
    const int skillId = _ast->castAgent().Get(CastValue::kSkillId, 0);
    IProjectile* projectile = ProjectileMgr::CreateProjectile(*this, _groupCfg->ammoIds[index], skillId);
    if (!projectile) return;
    // Recorded before `Start`, so that a completion finds its slot however early it comes.
    _slots[index].projectileId = projectile->uniqueId();
    _Place(*projectile, index);
    projectile->SetSorting(ComDefs::ENTITY_LAYER, ComDefs::ENTITY_ORDER);
    projectile->SetOnComplete({this, &ActionShoot::_OnProjectileComplete});
    projectile->Start();
  }

  void _Place(IProjectile& projectile, size_t index) const {
    const AstCastAgent& agent = _ast->castAgent();
    const TransformInfo& caster = agent.transInfo;
    const Vector3 offset = EntryOrZero(_groupCfg->offsetSet, index);
    // With a target the shot is turned along the line between caster and target; without one it
    // takes the caster's own rotation.
    if (agent.Get(CastValue::kIsHasTarget, false)) {
      const Vector3 target = agent.Get(CastValue::kTargetPos, Vector3::kZero);
      projectile.SetRight(MathUtility::Normalize(caster.postion, target));
      projectile.SetPosition(caster.postion);
      projectile.SetPosByOffset(offset);
      projectile.SetTargetPos(target);
    } else {
      projectile.SetPosition(caster.GetPosByOffset(offset));
      projectile.SetRotation(caster.rotation);
    }

    const float spread = _groupCfg->rotateAdd;
    // A positive spread replaces the listed yaw: 15 gives a random yaw between -15 and 15,
    // whatever `rotateSet` holds. The pitch comes from its list either way.
    const float yaw = spread > 0 ? Random::Range(-spread, spread) : EntryOrZero(_groupCfg->rotateSet, index);
    const float pitch = EntryOrZero(_groupCfg->rotateSetY, index);
    if (yaw != 0 || pitch != 0) projectile.RotateTo(pitch, yaw, 0);
  }

  void _OnProjectileComplete(IProjectile& projectile) {
    // The match needs a timer id of 0, which holds for a fired slot. Only projectile ids are
    // looked at next: if shot 0 ends at 300 ms while shot 1 waits for 500, the action finishes and
    // `End` cancels shot 1.
    std::ranges::replace(_slots, Slot{.projectileId = projectile.uniqueId()}, Slot{});
    if (std::ranges::none_of(_slots, &Slot::projectileId)) Finish();
  }

  std::shared_ptr<const AmmoGroupCfg> _groupCfg;
  std::vector<Slot> _slots;
};

namespace {
const ActionRegistration<ActionShoot> kRegistration;
}  // namespace

}  // namespace vostrel

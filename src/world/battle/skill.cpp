/*
 * Decides when a skill is ready, finds its targets and starts its action set. Init binds a pooled
 * object to its carrier and config row and must come before any other use. DoCast checks
 * readiness, settles the target, starts the actions and only then pays. Rows with maxTimes above 1
 * pay with charges that a timer refills; the others set the time at which the cooldown ends. A
 * second timer ends the carrier's prepare state.
 */
#include "world/battle/skill.h"

#include <algorithm>

#include "app/services/time_mgr.h"
#include "config/tables/projectile_tables.h"
#include "config/tables/skill_tables.h"
#include "core/pools/list_pool.h"
#include "core/time/timer_heap.h"
#include "engine/loop/random.h"
#include "world/action/ast_cast_agent.h"
#include "world/actor/battle_actor.h"
#include "world/battle/hittable.h"
#include "world/battle/skill_helper.h"
#include "world/entity/entity_ext.h"
#include "world/entity/entity_mgr.h"
#include "world/scene_mgr.h"

namespace vostrel {

void ISkill::Init(Entity& carrier, int index, std::shared_ptr<const SkillCfg> cfg) {
  _carrier = &carrier;
  _index = index;
  _cfg = std::move(cfg);
  _targetType = static_cast<SkillTargetType>(_cfg->target);
  _skillTimes = _cfg->maxTimes;
  // Staggered, so that entities made together do not all cast in one frame.
  const int spread = _cfg->cdTime / 5;
  // A cdTime of 5000 gives a spread of 1000, so the first cast waits up to about a second; below 5
  // the division gives 0 and there is no wait.
  _cdTime = TimeMgr::clientStartup() + (spread > 0 ? Random::Range(0, spread) : 0);
  if (const auto rangeCfg = RangeCfgMgr::TryGetById(_cfg->attackRangeID)) {
    // The rear edge is the anchor, so a rectangular range lies ahead of the carrier.
    _atkRange = carrier.actor()->CreateRange(*rangeCfg, SquareAlignType::Bottom);
  }
}

void ISkill::OnReuse() {
  _carrier = nullptr;
  _cfg = nullptr;
  _atkRange = nullptr;
  // Init does not set this, so the next life would inherit it.
  _addCDTime = 0;
  _cdTime = 0;
  // The timers end with this life.
  _timesTimerId = _lockTimerId = 0;
}

int ISkill::skillId() const { return _cfg->id; }

int ISkill::weight() const { return _cfg->priority; }

int ISkill::GetSkillDmgId(int times) const {
  const std::vector<int>& ids = _cfg->dmgID;
  if (ids.empty()) return 0;
  // With ids {11, 12}, hits 1 and 2 give 11 and 12, while 0 and 3 fall back to 11.
  return times >= 1 && times <= std::ssize(ids) ? ids[times - 1] : ids.front();
}

int64_t ISkill::GetCDTime() const { return _cdTime - TimeMgr::clientStartup(); }

bool ISkill::_IsByTimes() const { return _cfg->maxTimes > 1; }

bool ISkill::IsCanCast() const {
  if (_carrier->IsSkillPrepareTime() && _cfg->ifCancel != 1) return false;
  return !IsInCDTime() && IsHasTimes();
}

bool SkillObject::IsCanCast() const { return !_carrier->IsSkillLocked() && ISkill::IsCanCast(); }

bool AtkObject::IsCanCast() const { return !_carrier->IsNormalSkillLocked() && ISkill::IsCanCast(); }

bool ISkill::IsCanAttack(const Entity& target) const {
  if (!target.IsReceiveDmg()) return false;
  if (_targetType == SkillTargetType::Enemy) return EntityExt::IsEnemy(_carrier, &target);
  if (_targetType == SkillTargetType::Friendly) return EntityExt::IsFriendly(_carrier, &target);
  // Self and None accept whoever can receive damage.
  return true;
}

Entity* ISkill::FindRangeTarget(const IRange* range) const {
  if (_targetType == SkillTargetType::Self) return _carrier;
  if (!range) return nullptr;
  PooledList<Entity*> candidates;
  ForEachHittable(*this, *range, [&](Entity& target) {
    candidates.push_back(&target);
    return true;
  });
  return SkillHelper::SelectSkillTarget(*_carrier, SkillSelectType::Nearest, 0, candidates);
}

Entity* ISkill::FindNearestSkillTarget() const {
  if (_targetType == SkillTargetType::Self) return _carrier;
  PooledList<Entity*> candidates;
  for (Entity* entity : EntityMgr::Instance().entityList()) {
    if (EntityExt::CheckValid(entity) && IsCanAttack(*entity)) candidates.push_back(entity);
  }
  return SkillHelper::SelectSkillTarget(*_carrier, SkillSelectType::Nearest, 0, candidates);
}

bool ISkill::DoCast(Entity* target) {
  if (!IsCanCast()) return false;
  if (_cfg->actionSet.empty()) {
    Log::Err("Skill actionSet is not config, skillId = {0}", skillId());
    return false;
  }
  // A missing or invalid target is replaced by a search only when inheritTarget is 1.
  if (!EntityExt::CheckValid(target)) target = _cfg->inheritTarget == 1 ? FindAtkRangeTarget() : nullptr;
  if (!target && _cfg->needTarget == 1) return false;
  EntityExt::FaceTo(_carrier, target);

  // The cast ends the actions of the one before it, and they may remove the carrier.
  const Weak<ISkill> self = this;
  // False also when the actions did start but removed this skill, whose members must not be
  // touched then.
  if (!_StartActionSet(target) || !self) return false;
  _OnSkillCastSuccess();
  return true;
}

bool ISkill::_StartActionSet(Entity* target) {
  AstCastAgent& agent = AstCastAgent::Get(*_carrier->actor());
  agent.timeScale = _carrier->dbase().atkSpeed;
  agent.Set(CastValue::kSkillId, skillId());
  agent.Set(CastValue::kSceneHeight, SceneMgr::sceneHeight());
  // Without inheritTarget a given target only turns the carrier; the actions are not told of it.
  if (target && _cfg->inheritTarget == 1) {
    agent.Set(CastValue::kIsHasTarget, true);
    agent.Set(CastValue::kTargetPos, target->actor()->position());
    agent.Set(CastValue::kTargetForward, target->actor()->forward());
  }
  return agent.DoCast(_cfg->actionSet);
}

void ISkill::_OnSkillCastSuccess() {
  if (_IsByTimes()) {
    --_skillTimes;
    // One refill runs at a time. With 3 charges, two quick casts leave 1; the first starts the
    // timer, the second finds it running, and each expiry adds one charge until 3 are back.
    if (_timesTimerId == 0) _StartRefill();
  } else {
    _cdTime = TimeMgr::clientStartup() + _cfg->cdTime + _addCDTime;
  }
  if (_cfg->lockTime > 0) {
    _carrier->SetSkillPrepareTime(_index);
    // The old timer would otherwise end the new prepare state too early.
    if (_lockTimerId != 0) StaticTimerHeap::RemoveTimer(_lockTimerId);
    _lockTimerId = StaticTimerHeap::AddMillisecondTimer(_cfg->lockTime, 0, {this, &ISkill::_OnSkillLockTimeout});
  }
}

void ISkill::_StartRefill() {
  _timesTimerId = StaticTimerHeap::AddMillisecondTimer(std::max(_cfg->cdTime, 0), 0, {this, &ISkill::_OnAddSkillTimes});
}

void ISkill::_OnAddSkillTimes() {
  _timesTimerId = 0;
  if (++_skillTimes < _cfg->maxTimes) _StartRefill();
}

void ISkill::_OnSkillLockTimeout() {
  _lockTimerId = 0;
  _carrier->SetUnSkillPrepareTime(_index);
}

}  // namespace vostrel

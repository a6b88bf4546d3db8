/*
 * Builds an entity's skills from its data, finds them by id and casts them. Both ways to cast end
 * in TryCastSkill, the one place that spends from the optional total limit; TryCastForAHit only
 * puts a cap on playing action sets before it.
 */
#include "world/battle/entity_skill_mgr.h"

#include <algorithm>
#include <utility>

#include "config/tables/skill_tables.h"
#include "core/log/log.h"
#include "world/actor/battle_actor.h"
#include "world/entity/entity.h"

namespace vostrel {

void EntitySkillMgr::Initialize(int hashCode, Entity* entity) {
  EntityComponent::Initialize(hashCode, entity);
  for (const int skillId : _dbaseRef->skills) _AddSkill<SkillObject>(skillId);
  // The attack comes last, since the search by weight in _AddSkill needs a list that is sorted
  // throughout.
  if (_dbaseRef->attackId > 0) _AddSkill<AtkObject>(_dbaseRef->attackId);
}

template <class Skill>
void EntitySkillMgr::_AddSkill(int skillId) {
  if (TryGetSkill(skillId)) return;
  auto cfg = SkillCfgMgr::GetById(skillId);
  if (!cfg) return;
  Pooled<ISkill> skill = TakePooled<Skill>();
  skill->Init(*_entity, static_cast<int>(_skills.size()), std::move(cfg));
  // Equal weights keep the order in which they were added: a new 3 put into 5, 3, 1 lands after
  // the old 3.
  const auto place = skill->IsNormakAtk()
                         ? _skills.end()
                         : std::ranges::upper_bound(_skills, skill->weight(), std::greater(), &ISkill::weight);
  _skills.insert(place, std::move(skill));
}

void EntitySkillMgr::OnReuse() {
  _remainTimes.reset();
  _isHitCastRefusalTold = false;
  _skills.clear();
  EntityComponent::OnReuse();
}

ISkill* EntitySkillMgr::TryGetSkill(int skillId) const {
  const auto found = std::ranges::find(_skills, skillId, &ISkill::skillId);
  return found == _skills.end() ? nullptr : found->get();
}

bool EntitySkillMgr::TryCastSkill(int skillId, Entity* target) {
  ISkill* skill = TryGetSkill(skillId);
  // The limit is tested before DoCast, so a spent one starts nothing, and a cast that fails costs
  // nothing.
  if (!IsRemainSkillTimes() || !skill || !skill->DoCast(target)) return false;
  if (_remainTimes) --*_remainTimes;
  _entity->OnCastSkillSuccessed();
  return true;
}

bool EntitySkillMgr::TryCastForAHit(int skillId) {
  // Without an actor there is no count to test, and the cast goes ahead.
  if (const BattleActor* actor = _entity->actor(); actor && actor->astSetCount() >= kMostSetsForAHit) {
    if (!std::exchange(_isHitCastRefusalTold, true)) {
      Log::Err(
          "Skill {0} is not cast for a hit, nor any other, while {1} action sets play on entity {2}: does a "
          "hit's skill cast itself again?",
          skillId, kMostSetsForAHit, _entity->rid());
    }
    return false;
  }
  return TryCastSkill(skillId, nullptr);
}

}  // namespace vostrel

/*
 * Lets one entity act by walking a shared behaviour tree at a fixed beat and answering its leaves
 * from the entity's skills, mover and actor. `Update` starts the walk, and the tree calls back
 * into the leaf methods in the order that the AI file sets. Approaching a target and stepping
 * aside use the same mover, and are told apart by the `MoveSysIds` value that each move begins
 * with. A walk needs both `Active` and a tree, which `Initialize` picks through the virtual
 * `InitAI`.
 */
#include "world/ai/entity_ai_mgr.h"

#include <algorithm>
#include <cmath>

#include "app/services/time_mgr.h"
#include "core/math/math_utility.h"
#include "core/pools/list_pool.h"
#include "engine/loop/random.h"
#include "world/actor/battle_actor.h"
#include "world/ai/ai_mgr.h"
#include "world/battle/entity_skill_mgr.h"
#include "world/battle/range.h"
#include "world/entity/attacked_target.h"
#include "world/entity/entity_mgr.h"
#include "world/move/entity_mover.h"

namespace vostrel {
namespace {

constexpr int kCheckPosMilliseconds = 1000;
/// How far inside a skill's reach an approach ends.
constexpr float kReachMargin = 0.2f;

}  // namespace

void EntityAIMgr::Initialize(int hashCode, Entity* e) {
  EntityComponent::Initialize(hashCode, e);
  InitAI();
}

void EntityAIMgr::OnReuse() {
  Deactive();
  EntityComponent::OnReuse();
}

// If the name is unknown, `_aiRoot` becomes null and `Update` does nothing, even while active.
void EntityAIMgr::SwitchDynamicAtkAI() { _aiRoot = AIMgr::GetAI("DynamicAtkAI"); }

void EntityAIMgr::SwitchStaticAtkAI() { _aiRoot = AIMgr::GetAI("StaticAtkAI"); }

void EntityAIMgr::Active() {
  _isActive = true;
  // Otherwise two that stand on one spot and wake together would both step aside.
  _checkPosTime = TimeMgr::clientStartup() + Random::Range(0, kCheckPosMilliseconds);
}

void EntityAIMgr::Deactive() {
  _isActive = false;
  // Lets the first update after the next `Active` walk at once, without waiting out the old beat.
  _nextUpdateTime = 0;
}

void EntityAIMgr::Update(float /*deltaTime*/) {
  if (!_isActive || !_aiRoot) return;
  const int64_t now = TimeMgr::clientStartup();
  if (now < _nextUpdateTime) return;
  // Counted from now and not from the time that was due, so late frames are not made up for: a
  // walk due at 100 that runs at 130 puts the next at 230.
  _nextUpdateTime = now + AI_UPDATE_TIME;
  // A leaf may remove the entity. The tree then goes on, and every further leaf answers false.
  const std::shared_ptr<const AIRoot> tree = _aiRoot;
  // The local pointer keeps the tree alive through the walk, even if a leaf changes `_aiRoot`.
  tree->Process(*this);
}

bool EntityAIMgr::FindSkillTarget() {
  // This also covers a missing entity, for which `IsSkillsEnabled` answers false; the lines below
  // rely on it.
  if (!IsSkillsEnabled()) return false;
  // An approach under way counts as success and is not aimed anew, even if the target has moved
  // since.
  if (_entity->mover() && _entity->mover()->IsMoving(MoveSysIds::SkillTarget)) return true;
  for (const auto& skill : _entity->skillMgr()->skills()) {
    if (!skill->atkRange() || !skill->IsCanCast()) continue;
    if (const Entity* target = skill->FindNearestSkillTarget()) {
      // With a forward range of 3 the approach ends 2.8 from the target. The answer is true even
      // if the entity is that near already and no move begins.
      _Approach(*target, skill->atkRange()->GetForwardRange() - kReachMargin);
      return true;
    }
  }
  return false;
}

void EntityAIMgr::_Approach(const Entity& target, float reach) {
  const Vector3 mine = _actorRef->position();
  const Vector3 theirs = target.actor()->position();
  if (!_entity->mover() || MathUtility::IsWithinOnGround(mine, theirs, reach)) return;
  _entity->mover()->MoveTo(MoveSysIds::SkillTarget, theirs + MathUtility::Normalize(theirs, mine) * reach);
}

bool EntityAIMgr::TryCastSkill() {
  if (!_entity) return false;
  // A skill in preparation counts as success, and no other is begun.
  if (_entity->IsSkillPrepareTime()) return true;
  // Only both locks together end the attempt here; under one of them the skills are still asked
  // one by one.
  if (_entity->IsNormalSkillLocked() && _entity->IsSkillLocked()) return false;
  for (const auto& skill : _entity->skillMgr()->skills()) {
    if (Entity* target = skill->IsCanCast() ? skill->FindAtkRangeTarget() : nullptr) {
      _entity->skillMgr()->TryCastSkill(skill->skillId(), target);
      // One attempt ends the call, whatever comes of it, so later skills have to wait for another.
      return true;
    }
  }
  return false;
}

bool EntityAIMgr::CheckPosition() {
  EntityMover* mover = _entity ? _entity->mover() : nullptr;
  if (!mover) return false;
  // A side step under way answers true and any other movement false, with no search in either
  // case.
  if (mover->IsMoving()) return mover->IsMoving(MoveSysIds::AdjustPos);
  const int64_t now = TimeMgr::clientStartup();
  if (now < _checkPosTime) return false;
  // Set before the search, so that a fruitless one also waits the full second.
  _checkPosTime = now + kCheckPosMilliseconds;

  const Entity* other = _FindBodyOnMySpot();
  if (!other) return false;
  // The circle is as wide as both bodies together: radii of 0.5 and 0.7 give 1.2.
  mover->MoveTo(MoveSysIds::AdjustPos,
                _actorRef->position() + MathUtility::RandomCirclePoint(_dbaseRef->radius + other->dbase().radius));
  return true;
}

const Entity* EntityAIMgr::_FindBodyOnMySpot() const {
  const Vector3 mine = _actorRef->position();
  const float radius = _dbaseRef->radius;
  // The other's centre must lie within this entity's own radius; bodies that merely touch do not
  // count.
  const auto isOnMySpot = [&](const Entity* other) {
    return other != _entity && MathUtility::IsWithinOnGround(mine, other->actor()->position(), radius) &&
           other->IsHasCollisionSize() && !other->IsDead() && !other->IsMoving();
  };
  // Only the living of a kind with a size can stand on one's spot, and they are the registered targets. Where one of
  // them is near, it is the answer; where several are, the first in the list of entities is.
  PooledList<const AttackedTarget*> near(AttackedTarget::all().size());
  // A little more than the radius, so that rounding, which grows with the distance from the
  // origin, drops nobody whom the exact test would accept. A radius of 0.5 at x = 100, z = 50
  // gives 0.505 + 0.01 + 0.0015 = 0.5165.
  const float reach = std::abs(radius) * 1.01f + 0.01f + 1e-5f * (std::abs(mine.x) + std::abs(mine.z));
  if (AttackedTarget::AppendNear({mine.x - reach, mine.x + reach, mine.z - reach, mine.z + reach}, near) &&
      AttackedTarget::unfiledCount() == 0) {
    const Entity* found = nullptr;
    int count = 0;
    for (const AttackedTarget* target : near) {
      if (isOnMySpot(target->entity())) {
        found = target->entity();
        ++count;
      }
    }
    if (count <= 1) return found;
  }
  // The same test runs over the full list, so both ways agree on who counts.
  const auto& all = EntityMgr::Instance().entityList();
  const auto first = std::ranges::find_if(all, isOnMySpot);
  return first != all.end() ? *first : nullptr;
}

}  // namespace vostrel

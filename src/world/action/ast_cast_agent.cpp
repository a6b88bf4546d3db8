/*
 * Lends out a pooled agent for one cast, and takes it back at once if the cast does not start.
 */
#include "world/action/ast_cast_agent.h"

#include "core/entity/id_utility.h"
#include "world/actor/actor.h"

namespace vostrel {

AstCastAgent& AstCastAgent::Get(Actor& actor) {
  AstCastAgent& agent = *ObjPool::Get<AstCastAgent>();
  agent.Init(actor);
  return agent;
}

AstCastAgent::AstCastAgent() {
  // Of the types that the casters and actions set them with.
  Set(CastValue::kSkillId, 0);
  Set(CastValue::kSceneHeight, 0.0f);
  Set(CastValue::kIsHasTarget, false);
  Set(CastValue::kIsHitAnyOne, false);
  for (const std::string_view key : {CastValue::kTargetPos, CastValue::kTargetForward, CastValue::kAttackerPos})
    Set(key, Vector3::kZero);
  Dbase::OnReuse();
}

void AstCastAgent::Reserve(size_t count) { ObjPool::Reserve<AstCastAgent>(count); }

void AstCastAgent::Init(Actor& actor) {
  _actor = &actor;
  cookie = IdUtility::GetUniqueId();
  InitTranformInfo(actor);
}

void AstCastAgent::InitTranformInfo(const Actor& actor) { actor.AssignTransform(transInfo); }

bool AstCastAgent::DoCast(std::string_view setName) {
  // Set before `DoActionSet`, which gets only the agent: `ActionMgr::CreateActionSet` finds the
  // set by this name.
  astName = setName;
  // `_actor` is weak, so when the actor is gone the cast fails and the agent is handed back.
  if (_actor && _actor->DoActionSet(*this)) return true;
  Recycel();
  return false;
}

// `transInfo` is not reset, because `Init` fills it anew for the next cast.
void AstCastAgent::OnReuse() {
  Dbase::OnReuse();
  cookie = 0;
  astName.clear();
  timeScale = 1;
  _actor = nullptr;
}

}  // namespace vostrel

#include "world/action/ast_cast_agent.h"

#include "core/id_utility.h"
#include "world/actor/actor.h"

namespace vostrel {

AstCastAgent& AstCastAgent::Get(Actor& actor) {
  AstCastAgent& agent = *ObjPool::Get<AstCastAgent>();
  agent.Init(actor);
  return agent;
}

void AstCastAgent::Init(Actor& actor) {
  _actor = &actor;
  cookie = IdUtility::GetUniqueId();
  InitTranformInfo(actor);
}

void AstCastAgent::InitTranformInfo(const Actor& actor) { actor.AssignTransform(transInfo); }

bool AstCastAgent::DoCast(std::string_view setName) {
  astName = setName;
  if (_actor && _actor->DoActionSet(*this)) return true;
  Recycel();
  return false;
}

void AstCastAgent::OnReuse() {
  Dbase::OnReuse();
  cookie = 0;
  astName.clear();
  timeScale = 1;
  _actor = nullptr;
}

}  // namespace vostrel

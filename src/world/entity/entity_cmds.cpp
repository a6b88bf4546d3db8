#include "world/entity/entity_cmds.h"

#include "core/text/basic_ext.h"
#include "world/entity/entity_ext.h"

namespace vostrel {

void CObj::AddAppearanceId(int id) {
  if (!BasicExt::Contains(appearanceIds, id)) appearanceIds.push_back(id);
}

void CObj::OnReuse() {
  ObjPool::Reuse(dbase);
  // Copied, not moved, so that the list and the texts keep their storage.
  const CObj fresh;
  *this = fresh;
}

void CreateEntityCmd::OnReuse() {
  onActorEntityLoaded = nullptr;
  ObjPool::Reuse(_obj);
}

void CreateEntityCmd::OnPreCall() {
  if (_obj->rid <= 0) _obj->rid = EntityHelper::GenerateCSObjId(_obj->eType);
}

void CreateAvatarCmd::OnPreCall() {
  cobj().eType = EntityType::Avatar;
  CreateEntityCmd::OnPreCall();
}

void CreateTrapCmd::OnReuse() {
  srcRid = trapId = 0;
  CreateEntityCmd::OnReuse();
}

}  // namespace vostrel

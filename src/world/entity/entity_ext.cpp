/*
 * Turns entities through their actors: towards a position in the world, or, for a world seen from
 * the side, by a yaw of 0 or 180 degrees with an optional tilt. It also hands out rids, asking the
 * manager which are taken.
 */
#include "world/entity/entity_ext.h"

#include "core/entity/id_utility.h"
#include "engine/math/portable.h"
#include "world/actor/battle_actor.h"
#include "world/entity/entity_mgr.h"
#include "world/scene_mgr.h"

namespace vostrel {

SceneObject* EntityExt::_ActorObject(const Entity* e) { return CheckValid(e) ? e->actor()->sceneObject() : nullptr; }

void EntityExt::SetActive(Entity* e, bool active) {
  if (CheckValid(e)) e->actor()->SetActive(active);
}

void EntityExt::FaceTo(Entity* src, const Entity* dst) {
  if (CheckValid(src) && src->dbase().isAllowRotate && CheckValid(dst)) src->actor()->LookAt(dst->actor()->position());
}

Vector3 EntityExt::Get2DForward(const Entity* e) {
  return CheckValid(e) ? ActorExt::Get2DForward(*e->actor()) : Vector3::kZero;
}

Vector3 EntityExt::Get2DRight(const Entity* e) {
  return CheckValid(e) ? ActorExt::Get2DRight(*e->actor()) : Vector3::kZero;
}

// Unlike `FaceTo`, this does not ask `isAllowRotate`. A target with the same x gives a yaw of 0.
void EntityExt::FaceTo2D(Entity* src, float xPos) {
  if (CheckValid(src)) src->actor()->SetEulerAngles({0, xPos < src->actor()->position().x ? 180.0f : 0, 0});
}

void EntityExt::FaceTo2D(Entity* src, const Entity* dst) {
  if (CheckValid(dst)) FaceTo2D(src, dst->actor()->position().x);
}

void EntityExt::LookAt2D(Entity* src, Vector3 pos) {
  if (!CheckValid(src)) return;
  FaceTo2D(src, pos.x);
  BattleActor& actor = *src->actor();
  const Vector3 direction = actor.Normalize({pos.x, pos.y, actor.position().z});
  // The ratio loses the side, which the yaw holds already. For a point one to the left and one up
  // it is -1, so the tilt is -45 and the turned actor takes the opposite, 45. A y of 0 skips the
  // division, so 0 / 0 cannot arise.
  const float tilt = direction.y == 0 ? 0 : portable::Atan(direction.y / direction.x) * kRadToDeg;
  const Vector3 angles = actor.eulerAngles();
  actor.SetEulerAngles({angles.x, angles.y, angles.y > 179 ? -tilt : tilt});
}

int EntityHelper::GenerateCSObjId(EntityType eType) {
  // Past 65535 the counter runs into the kind's bits, and two of its values can give one rid.
  while (true) {
    // The shift binds before the OR: a Hero, kind 2, with counter 5 gets 2 * 65536 + 5 = 131077.
    const int rid = IdUtility::GetUniqueId() | static_cast<int>(eType) << 16;
    if (!EntityMgr::Instance()[rid]) return rid;
  }
}

void EntityHelper::UnLoad(Entity* e) { EntityMgr::Instance().RemoveEntity(e); }

void EntityHelper::AdjustPosHeight(const Entity* /*e*/, Vector3& pos) { SceneMgr::AdjustPosHeight(pos); }

}  // namespace vostrel

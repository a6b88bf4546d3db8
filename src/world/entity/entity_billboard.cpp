/*
 * Ties an entity to one billboard by id, from initialization to recycling, with -1 standing for
 * none. The calls that pass the id on skip -1, which the manager would log as an error.
 */
#include "world/entity/entity_billboard.h"

#include <utility>

#include "events/event_mgr.h"
#include "world/actor/battle_actor.h"
#include "world/billboard_mgr.h"
#include "world/entity/entity_ext.h"

namespace vostrel {

std::string_view EntityBillboard::name() const { return _actorRef->actorName(); }
bool EntityBillboard::isDead() const { return EntityExt::CheckDead(_entity); }
Vector3 EntityBillboard::position() const { return _actorRef->position(); }

void EntityBillboard::AddBillboard() {
  int id = -1;
  // On failure the id stays -1 and no event is raised.
  if (!BillboardMgr::AddBillboard(*this, id)) return;
  // Stored before the event, so a listener that asks for `billboardId()` already gets it.
  _billboardId = id;
  EventMgr::Notify(EventId::CS_OnBillboardAdded, _entity->rid(), _dbaseRef->cfgId, id);
}

void EntityBillboard::RemoveBillboard() {
  // The id is forgotten, since the next entity to ask may be given it.
  if (_billboardId >= 0) BillboardMgr::RemoveBillboard(std::exchange(_billboardId, -1));
}

void EntityBillboard::ShowBillboard() const {
  if (_billboardId >= 0) BillboardMgr::ShowBillboard(_billboardId);
}

void EntityBillboard::HideBillboard() const {
  if (_billboardId >= 0) BillboardMgr::HideBillboard(_billboardId);
}

void EntityBillboard::Initialize(int hashCode, Entity* e) {
  // The base comes first, as `AddBillboard` uses the entity and its record.
  EntityComponent::Initialize(hashCode, e);
  AddBillboard();
}

void EntityBillboard::OnRecycle() {
  RemoveBillboard();
  EntityComponent::OnRecycle();
}

}  // namespace vostrel

/*
 * Fills the attribute record of a creation request from the tables of its kind. Each filler looks
 * up the rows it cannot do without before `BeginRecord` takes a record from the pool, so a refused
 * request gets no record. A hero's request is also completed in place: first the appearances, then
 * the action id that is chosen from them.
 */
#include "world/entity/entity_records.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "app/services/multi_lang_mgr.h"
#include "config/tables/hero_tables.h"
#include "config/tables/model_tables.h"
#include "config/tables/skill_tables.h"
#include "config/tables/world_tables.h"
#include "core/log/log.h"
#include "world/entity/entity_cmds.h"
#include "world/entity/entity_dbase.h"

namespace vostrel {
namespace {

EntityDbase& BeginRecord(CObj& obj, std::string_view nameTextId) {
  obj.dbase = ObjPool::Get<EntityDbase>();
  obj.dbase->campType = obj.campType;
  obj.dbase->attackMode = obj.attackMode;
  // A name given in the request wins; the text table is asked only when it is empty.
  obj.dbase->name = obj.name.empty() ? MultiLangMgr::GetTextId(nameTextId) : obj.name;
  return *obj.dbase;
}

std::shared_ptr<const HeroLevelCfg> GetHeroLvCfg(int cfgId, int level) {
  // Hero 12 at level 5 has the row id 12 * 100 + 5 = 1205. The sum is made in 64 bits, so a huge
  // `cfgId` cannot overflow; an id that does not fit an int counts as a missing row.
  const int64_t levelId = int64_t{cfgId} * 100 + level;
  return std::in_range<int>(levelId) ? HeroLevelCfgMgr::TryGetByLevelId(static_cast<int>(levelId)) : nullptr;
}

/// The hero's own appearances take the places that the request leaves open. Those without a row are left out.
void AddBaseAppearances(std::vector<int>& ids, const HeroCfg& hero) {
  // This must come first: the lambda below and `ChooseActionId` use the rows of the listed ids
  // without a null check.
  std::erase_if(ids, [](int id) { return !AppearanceCfgMgr::GetById(id); });
  for (const int baseId : hero.baseAppearIds) {
    const auto base = AppearanceCfgMgr::GetById(baseId);
    const auto takesItsPlace = [&](int id) { return AppearanceCfgMgr::GetById(id)->posType == base->posType; };
    // An id added here holds its place too, so of two base appearances with the same `posType`
    // only the first gets in.
    if (base && std::ranges::none_of(ids, takesItsPlace)) ids.push_back(baseId);
  }
}

int PriorityOf(int actionId) {
  const auto action = ActionCfgMgr::GetById(actionId);
  // An action without a row counts as priority 0.
  return action ? action->priority : 0;
}

/// That of the highest priority among the hero's and its appearances'; the earliest of equals.
int ChooseActionId(const std::vector<int>& appearanceIds, const HeroCfg& hero) {
  int chosen = hero.actionID;
  int best = PriorityOf(chosen);
  for (const int id : appearanceIds) {
    const int action = AppearanceCfgMgr::GetById(id)->action;
    if (action <= 0) continue;
    // Strictly greater, so the earlier one keeps a tie: with 5 for the hero and 5, 8, 8 for the
    // appearances, the first 8 is chosen.
    if (const int priority = PriorityOf(action); priority > best) {
      chosen = action;
      best = priority;
    }
  }
  return chosen;
}

bool FillHero(CObj& obj) {
  const auto hero = HeroCfgMgr::TryGetById(obj.cfgId);
  if (!hero) {
    Log::Err("Hero cfg is not found, cfgId = {0}", obj.cfgId);
    return false;
  }
  auto level = GetHeroLvCfg(obj.cfgId, obj.level);
  if (!level) {
    Log::Err("Hero level cfg is not found, cfgId = {0}, level = {1}", obj.cfgId, obj.level);
    return false;
  }
  EntityDbase& dbase = BeginRecord(obj, hero->name);
  dbase.isBindCam = obj.isBindCam;
  dbase.isAllowRotate = obj.isAllowRotate;
  dbase.baseFightingVal = obj.fightingVal;
  dbase.InitHeroData(*hero);
  dbase.InitHeroLvData(obj.level, std::move(level));
  AddBaseAppearances(obj.appearanceIds, *hero);
  // A positive id in the request is kept. The choice has to follow `AddBaseAppearances`, as the
  // base appearances take part in it.
  if (obj.actionId <= 0) obj.actionId = ChooseActionId(obj.appearanceIds, *hero);
  dbase.actionId = obj.actionId;
  return true;
}

bool FillBuilding(CObj& obj) {
  const auto building = BuildingsCfgMgr::TryGetById(obj.cfgId);
  if (!building) {
    Log::Err("Building cfg not found, id = {0}", obj.cfgId);
    return false;
  }
  // A positive model id in the request replaces the one in the table.
  BeginRecord(obj, building->name).Init(building->id, obj.modelId > 0 ? obj.modelId : building->modleID);
  return true;
}

bool FillSceneObject(CObj& obj) {
  const auto object = ObjectCfgMgr::TryGetById(obj.cfgId);
  if (!object) {
    Log::Err("Object cfg not found, id = {0}", obj.cfgId);
    return false;
  }
  // Unlike a building, a scene object takes the request's model id as it is, even 0.
  BeginRecord(obj, object->name).Init(object->id, obj.modelId);
  return true;
}

}  // namespace

bool FillEntityRecord(CObj& obj) {
  switch (obj.eType) {
    case EntityType::SceneObject:
      return FillSceneObject(obj);
    case EntityType::Building:
      return FillBuilding(obj);
    // Avatars, heroes, monsters, traps and the other kinds are filled from the hero tables.
    default:
      return FillHero(obj);
  }
}

}  // namespace vostrel

/*
 * Makes projectiles from ammunition rows, indexes the live ones by id and updates them.
 * CreateProjectile joins a pooled visible object to a projectile of the row's flight, and the
 * caller places and starts it. A removed projectile leaves the index at once but returns to its
 * pool through ActionWalk, so that the pointers in the snapshot of a running Update stay readable.
 */
#include "world/battle/projectile_mgr.h"

#include "config/tables/model_tables.h"
#include "config/tables/projectile_tables.h"
#include "core/log/log.h"
#include "core/pools/list_pool.h"
#include "res/pools/assets_pool.h"
#include "world/action/action_walk.h"
#include "world/actor/fx_mgr.h"
#include "world/actor/id_index.h"
#include "world/battle/btle_mgr.h"
#include "world/battle/projectile_kinds.h"

namespace vostrel {
namespace {

IdIndex<IProjectile>& LiveProjectiles() { return Immortal<IdIndex<IProjectile>>(); }

IProjectile* TakeProjectile(int moveType) {
  switch (moveType) {
    case 1:
      return ObjPool::Get<LinearProjectile>();
    case 2:
      return ObjPool::Get<ParabolaProjectile>();
    // A row with any other move type gets a projectile that stays in place.
    default:
      return ObjPool::Get<StaticProjectile>();
  }
}

}  // namespace

IProjectile* ProjectileMgr::CreateProjectile(IShooter& shooter, int id, int skillId) {
  const auto cfg = AmmoCfgMgr::TryGetById(id);
  if (!cfg) {
    Log::Err("Ammo cfg not found, id = {0}", id);
    return nullptr;
  }
  const auto effect = EffectCfgMgr::TryGetById(cfg->effectId);
  if (!effect) {
    Log::Err("Ammo effect cfg not found, ammoId = {0}, effectId = {1}", id, cfg->effectId);
    return nullptr;
  }
  GObject* go = AssetsPool::GetFx(effect->assetPath, effect->assetName);
  // The object is fetched before a projectile is taken, so a failure here leaves none to give
  // back.
  if (!go) return nullptr;
  if (AssetsPool::ReserveFx(effect->assetPath, effect->assetName, BtleMgr::usualEffectCount()) > 0)
    BtleMgr::KeepSpareObjects(0);
  go->RestoreLook();
  go->SetParent(FxMgr::fxRoot(), false);
  go->trans()->SetLocalScale(effect->scale);

  IProjectile* projectile = TakeProjectile(cfg->moveType);
  // Init hands out the unique id, so it must come before the projectile is added under that id.
  projectile->Init(shooter, *go, cfg, skillId);
  LiveProjectiles().Add(projectile->uniqueId(), *projectile);
  return projectile;
}

void ProjectileMgr::RemoveProjectile(int uniqueId) {
  IProjectile* projectile = LiveProjectiles().Find(uniqueId);
  if (!projectile) return;
  // Once out of the index, a second call for the same id returns early, and the projectile is not
  // given back twice.
  LiveProjectiles().Remove(uniqueId);
  // An Update in progress may still hold it in its snapshot; once stopped, its own Update does
  // nothing.
  projectile->Stop();
  const ActionWalk walk;
  walk.Defer([projectile] { ObjPool::Reuse(projectile); });
}

void ProjectileMgr::Reserve(size_t count) {
  LiveProjectiles().Reserve(count);
  IListPool<IProjectile*>::Reserve(count);
}

void ProjectileMgr::Update(float deltaTime) {
  // A hit may remove any projectile and end any shoot action. The walk keeps both readable.
  const ActionWalk walk;
  // Hits and shots change the index during the loop, so the loop runs over a copy.
  PooledList<IProjectile*> snapshot;
  LiveProjectiles().AppendTo(snapshot);
  for (IProjectile* projectile : snapshot) projectile->Update(deltaTime);
}

}  // namespace vostrel

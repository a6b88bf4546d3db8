/*
 * Holds one pooled model for an actor and the parts worn on it. LoadSync requests the first model,
 * and _Bind makes it the object that this transform stands for; SwitchModel later binds another
 * and has the parts move over. Parts are first recorded by InitAppearances and loaded by
 * LoadAppearancesAsync; from then on SwitchAppearance loads a new one itself. OnReuse gives parts
 * and model back to their pools.
 */
#include "world/actor/actor_entity.h"

#include <algorithm>

#include "config/tables/model_tables.h"
#include "core/log/log.h"
#include "engine/render/renderer.h"
#include "res/pools/assets_pool.h"
#include "world/actor/actor_appearance.h"
#include "world/battle/btle_mgr.h"

namespace vostrel {
namespace {

std::shared_ptr<const ModelCfg> FindModelCfg(int id) {
  auto cfg = ModelCfgMgr::TryGetById(id);
  if (!cfg) Log::Err<BattleActor>("Model cfg not found, id = {0}", id);
  return cfg;
}

/// The first renderer of the model itself. The parts and effects on its nodes are pooled instances of their own.
const Renderer* OwnRenderer(const GObject& model) {
  for (const Renderer* renderer : model.object()->GetComponentsInChildren<Renderer>(Inactive::Include)) {
    // The nearest GObject above a renderer tells whose it is: that of a sword in the hand finds
    // the sword and is passed over.
    if (renderer->object()->GetComponentInParent<GObject>() == &model) return renderer;
  }
  return nullptr;
}

}  // namespace

Routine ActorEntity::LoadSync(int modelId, Vector3 dir) {
  if (_isLoaded || _isLoading) {
    Log::Err("Actor entity is loading or loaded!");
    co_return;
  }
  _modelId = modelId;
  _dir = dir;
  const std::shared_ptr<const ModelCfg> cfg = FindModelCfg(modelId);
  if (!cfg) co_return;

  // Set before the request, because a callback that ran inside it would clear the flag first, and
  // the wait below would then not end.
  _isLoading = true;
  // The callback ends with this life of the holder, and the pool then keeps the model.
  AssetsPool::GetObject(cfg->assetPath, cfg->assetName,
                        {this, [this, cfg](GObject* go) { _OnModelArrived(go, *cfg); }});
  do {
    co_await NextFrame{};
  } while (_isLoading);
}

void ActorEntity::_OnModelArrived(GObject* go, const ModelCfg& cfg) {
  // Cleared on failure as well, since LoadSync waits for this flag alone.
  _isLoading = false;
  if (!go) {
    Log::Err<BattleActor>("Load model falied, modeId = {0}", cfg.id);
    return;
  }
  // Set before _Bind, so that OnEntityGoLoaded already sees a loaded entity and a SetXRotation
  // from there reaches the transform.
  _isLoaded = true;
  _Bind(*go, cfg);
}

void ActorEntity::_Bind(GObject& go, const ModelCfg& cfg) {
  if (AssetsPool::ReserveObjects(cfg.assetPath, cfg.assetName, BtleMgr::usualModelCount(cfg.id)) > 0)
    BtleMgr::KeepSpareObjects(0);
  _entityGo = &go;
  _modelId = cfg.id;
  SetSceneObject(go.object());
  // Cached paths still lead to nodes of the previous model.
  ClearFindCache();
  // A pooled model may still have the placement of its last use.
  SetLocalPosition(Vector3::kZero);
  SetLocalScale(Vector3::kOne);
  go.trans()->SetLocalEulerAngles(_dir);
  go.object()->SetName(cfg.assetName);
  OnEntityGoLoaded(go);
}

// Asking for the current model succeeds without calling onComplete. The config and the new model
// are fetched before anything changes, so a failure leaves the old model bound.
bool ActorEntity::SwitchModel(int modelId, const Delegate<void(ActorEntity&)>& onComplete) {
  if (!_isLoaded) return false;
  if (modelId == _modelId) return true;
  const std::shared_ptr<const ModelCfg> cfg = FindModelCfg(modelId);
  GObject* go = cfg ? AssetsPool::GetObject(cfg->assetPath, cfg->assetName) : nullptr;
  if (!go) return false;

  // Kept here because _Bind overwrites _entityGo.
  const Weak<GObject> previous = _entityGo;
  _Bind(*go, *cfg);
  // Placed before the appearances move, because their rotations are given in the world.
  if (previous) SetParent(previous->trans()->parent(), false);
  // Makes the loaded appearances hang themselves on the new model's nodes and bind their bones to
  // it.
  _onSwitchModel();
  onComplete(*this);
  // After onComplete has placed the model, because the ground height is read from its position.
  RefreshShadow();
  // Last, when nothing hangs on its nodes any more.
  if (previous) previous->Recycle();
  return true;
}

void ActorEntity::InitAppearances(std::span<const int> ids) {
  // An empty list keeps what is worn; it does not undress the actor.
  if (ids.empty()) return;
  _ClearAppearances();
  for (const int id : ids) {
    std::shared_ptr<const AppearanceCfg> cfg = FindAppearanceCfg(id);
    if (!cfg) continue;
    // The earlier part for this position goes first, otherwise appearance() would go on finding it
    // instead of the new one.
    _DropAppearance(appearance(cfg->posType));
    _AddAppearance(std::move(cfg));
  }
}

Routine ActorEntity::LoadAppearancesAsync() {
  if (!_entityGo) co_return;
  // Set before the first load, so that a SwitchAppearance between two frames loads its part
  // itself; the copy below does not contain it.
  _isDressing = true;
  // A copy of weak references, because parts can be added or dropped while this waits for the next
  // frame. One that has gone by its turn is skipped.
  const std::vector<Weak<ActorAppearance>> recorded(_appearances.begin(), _appearances.end());
  for (const Weak<ActorAppearance>& next : recorded) {
    if (!next) continue;
    next->Load();
    co_await NextFrame{};
  }
}

bool ActorEntity::SwitchAppearance(int id) {
  std::shared_ptr<const AppearanceCfg> cfg = FindAppearanceCfg(id);
  if (!cfg) return false;
  ActorAppearance* worn = appearance(cfg->posType);
  if (worn && worn->id() == id) return true;

  // For a moment two parts share the position. The old one is kept until the new one is known to
  // work, so a failure only has to drop the new one.
  ActorAppearance& added = _AddAppearance(std::move(cfg));
  // Before dressing has begun there is nothing to load onto, so finding the model's config is
  // enough.
  const bool isWorn = _isDressing ? added.Load() : added.FindModelCfg() != nullptr;
  _DropAppearance(isWorn ? worn : &added);
  if (isWorn) RefreshShadow();
  return isWorn;
}

void ActorEntity::RemoveAppearance(int id) {
  const std::shared_ptr<const AppearanceCfg> cfg = FindAppearanceCfg(id);
  ActorAppearance* worn = cfg ? appearance(cfg->posType) : nullptr;
  // Removes only the part named: asking for 5 while 6 is worn at that position leaves 6 there.
  if (worn && worn->id() == id) _DropAppearance(worn);
}

ActorAppearance* ActorEntity::appearance(int posType) const {
  const auto found = std::ranges::find(_appearances, posType, &ActorAppearance::posType);
  return found != _appearances.end() ? *found : nullptr;
}

// The list holds pointers to pooled objects, so the returned reference stays valid when the list
// grows.
ActorAppearance& ActorEntity::_AddAppearance(std::shared_ptr<const AppearanceCfg> cfg) {
  ActorAppearance& added = *_appearances.emplace_back(ObjPool::Get<ActorAppearance>());
  added.Init(*this, std::move(cfg));
  return added;
}

void ActorEntity::_DropAppearance(ActorAppearance* appearance) {
  // Out of the list before it is handed back, because its config is then gone and a search by
  // posType would read it.
  std::erase(_appearances, appearance);
  ObjPool::Reuse(appearance);
  // A path may have led into it, or may now lead into the one that took its place.
  ClearFindCache();
}

void ActorEntity::_ClearAppearances() {
  while (!_appearances.empty()) _DropAppearance(_appearances.back());
}

// Reaches the worn appearances alone, not the renderer of the model itself.
void ActorEntity::SetDissolveValue(float value) {
  for (ActorAppearance* worn : _appearances) worn->SetDissolveValue(value);
}

void ActorEntity::SetShadowColor(Color color) {
  _isShowShadow = true;
  _shadowColor = color;
  RefreshShadow();
}

void ActorEntity::RefreshShadow() {
  // Until there is both a colour and a model nothing is drawn; the stored colour waits for a later
  // call.
  if (!_isShowShadow || !_entityGo) return;
  const float groundHeight = _entityGo->position().y;
  if (const Renderer* own = OwnRenderer(*_entityGo)) SetGroundShadow(*own, groundHeight, _shadowColor);
  for (ActorAppearance* worn : _appearances) worn->SetShadow(groundHeight, _shadowColor);
}

void ActorEntity::SetXRotation(float x) {
  if (!_isLoaded) {
    // _Bind applies the stored angles when the model arrives.
    _dir.x = x;
  } else if (const Vector3 angles = eulerAngles(); angles.x != x) {
    SetEulerAngles({x, angles.y, angles.z});
  }
}

void ActorEntity::OnReuse() {
  SetAnimationEnabled(false);
  // The parts go before the signal and the model: each one unsubscribes from the signal and must
  // be off the model's nodes before that returns to its pool.
  _ClearAppearances();
  _onSwitchModel.Clear();
  TransformRef::OnReuse();
  if (_entityGo) _entityGo->Recycle();
  // Clearing _isLoading also lets a LoadSync that is still waiting come to its end.
  _isShowShadow = _isLoading = _isLoaded = _isDressing = false;
}

}  // namespace vostrel

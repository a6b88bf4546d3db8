/*
 * Plays scene effects on pooled objects that are kept in one list and reused in place. A play
 * takes the first idle entry, or a new one, is filed by its unique id and waits as prepared until
 * `Play` or an update requests its instance; later updates complete it once its time is up.
 * Stopping makes an entry idle but leaves it in the list, and `Clear` is what hands the objects
 * back to the pool.
 */
#include "world/actor/fx_mgr.h"

#include <vector>

#include "core/scene/layer_names.h"
#include "engine/render/sorting.h"
#include "res/pools/gobject.h"
#include "world/actor/id_index.h"

namespace vostrel {
namespace {

struct SceneFxs {
  Weak<Transform> root;
  std::vector<Fx*> list;
  /// None before this place is usable, so a volley of plays searches the list once.
  size_t firstUseable = 0;
  IdIndex<Fx> byId;
};

SceneFxs& Fxs() { return Immortal<SceneFxs>(); }

// Entries before `firstUseable` are busy, since the scan passes only those and `Stop` sets it back
// to 0. With entries 0 and 1 busy and 2 idle it ends at 2, and the next call tests that entry
// again.
Fx& GetUseableFx() {
  std::vector<Fx*>& list = Fxs().list;
  size_t& index = Fxs().firstUseable;
  while (index < list.size() && !list[index]->isUseable()) ++index;
  return index < list.size() ? *list[index] : *list.emplace_back(ObjPool::Get<Fx>());
}

}  // namespace

void Fx::Init(std::shared_ptr<const EffectCfg> cfg) {
  Begin(std::move(cfg));
  _isReadyPlay = true;
  Fxs().byId.Add(id(), *this);
}

int Fx::Play(bool isAsync) {
  // Read before the request, because a play that completes inside it is already idle and its id
  // would be 0.
  const int playId = isUseable() ? -1 : id();
  if (std::exchange(_isReadyPlay, false)) RequestInstance(isAsync);
  return playId;
}

void Fx::OnFxGOLoaded(GObject& go) {
  go.trans()->SetEulerAngles(_eulerAngles);
  auto* group = go.GetOrAddComponment<SortingGroup>();
  group->SetSortingLayerName(_sortingLayerName);
  group->SetSortingOrder(_sortingOrder);
}

void Fx::Update() {
  if (_isReadyPlay) {
    Play(true);
  } else if (isDone()) {
    Complete();
  }
}

void Fx::Stop() {
  // The id must leave the index before the base class ends the play: from then on `id()` is 0, and
  // the old entry would still lead to an object that serves other plays.
  Fxs().byId.Remove(id());
  Fxs().firstUseable = 0;
  _isReadyPlay = false;
  EffectPlay::Stop();
}

Fx& Fx::SetPos(Vector3 pos) {
  _pos = pos;
  return *this;
}

Fx& Fx::SetEulerAngles(Vector3 degrees) {
  _eulerAngles = degrees;
  return *this;
}

Fx& Fx::SetParent(Transform* parent) {
  _parent = parent;
  return *this;
}

Fx& Fx::SetSortingInfo(std::string_view sortingLayer, int sortingOrder) {
  _sortingLayerName = sortingLayer;
  _sortingOrder = sortingOrder;
  return *this;
}

Fx& Fx::SetOnComplete(Action onComplete) {
  _onComplete = std::move(onComplete);
  return *this;
}

void FxMgr::Init() {
  SceneObject* root = SceneObject::Create("Fx");
  root->MakePersistent();
  Fxs().root = root->transform();
}

IFx* FxMgr::PlaySceneFx(int fxId, Vector3 pos, Vector3 eulerAngles) {
  std::shared_ptr<const EffectCfg> cfg = FindEffectCfg(fxId);
  if (!cfg) return nullptr;
  Fx& fx = GetUseableFx();
  fx.Init(std::move(cfg));
  fx.SetParent(fxRoot()).SetPos(pos).SetEulerAngles(eulerAngles);
  return &fx.SetSortingInfo(SortingDefs::OBJECT_LAYER, SortingDefs::OBJECT_DEFAULT_ORDER);
}

void FxMgr::StopFx(int uniqueId) {
  if (Fx* fx = Fxs().byId.Find(uniqueId)) fx->Stop();
}

void FxMgr::Update() {
  // A completion callback may add effects, or clear them all.
  const std::vector<Fx*>& list = Fxs().list;
  // The size is read anew on each turn and entries are reached by index, as growth may move the
  // storage. Effects added on the way are updated in the same pass.
  for (size_t i = 0; i < list.size(); ++i) list[i]->Update();
}

void FxMgr::Clear() {
  // The list is emptied first, so nothing that runs during the return finds a returned effect in
  // it.
  for (Fx* fx : std::exchange(Fxs().list, {})) ObjPool::Reuse(fx);
}

void FxMgr::Reserve(size_t count) {
  Fxs().list.reserve(count);
  Fxs().byId.Reserve(count);
}

Transform* FxMgr::fxRoot() { return Fxs().root.get(); }

}  // namespace vostrel

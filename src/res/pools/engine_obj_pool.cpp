/*
 * Keeps for each asset path and name the loaded template, a bundle reference and the parked
 * copies. A request takes an idle instance first, then a spare, then a new copy of the cached
 * template, and only then waits for a load. Each copy carries a handler that leads from
 * GObject::Recycle back into Cache. Callbacks that must wait queue up in the entry until
 * OnLoadedAsset serves them. Since a call out may change the map, entries are looked up again by
 * path and name afterwards.
 */
#include "res/pools/engine_obj_pool.h"

#include <boost/circular_buffer.hpp>

#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/scene/instancing.h"
#include "res/load/res_mgr.h"

namespace vostrel {
namespace {

/// They are all made in one frame. Any further ones are made when they are asked for.
constexpr int kMostSpares = 500;

SceneObject* MakeParkingRoot(std::string name, Vector3 position) {
  SceneObject* root = SceneObject::Create(std::move(name));
  root->MakePersistent();
  root->transform()->SetPosition(position);
  return root;
}

}  // namespace

/// What the pool has of one asset. Any call out may clear the pool, so no reference to one is kept across such a call.
struct EngineObjPool::Entry {
  std::shared_ptr<Template> asset;
  BundleRef bundle;
  /// A ring, because a deque allocates again and again as its content moves along.
  boost::circular_buffer<Weak<GObject>> idle;
  // True from StartLoading to OnLoadedAsset, across a Clear too, so that later requests join the
  // running load instead of starting another.
  bool isLoading = false;
  std::vector<Callback> waiting;
  /// Made ahead and never lent. They are lent only when no instance is idle, so that those given back are used
  /// first, idle longest first.
  std::vector<Weak<GObject>> spares;
  /// Instances of `asset` made so far, whoever holds them now.
  int madeCount = 0;
};

EngineObjPool::EngineObjPool(GObjType objType) : _objType(objType) {}

EngineObjPool::~EngineObjPool() = default;

GObject* EngineObjPool::Get(std::string_view assetPath, std::string_view assetName) {
  if (GObject* instance = TryGetAssetObject(assetPath, assetName)) return instance;
  const std::shared_ptr<Template> asset = ResMgr::LoadAsset<Template>(assetPath, assetName).GetAsset();
  if (!asset) return nullptr;
  CacheAsset(assetPath, assetName, asset, BundleRef(assetPath, assetName));
  return InstantiateAsset(assetPath, assetName, *asset);
}

void EngineObjPool::Cache(std::string_view assetPath, std::string_view assetName, GObject& instance) {
  instance._isUsed = false;
  OnParking(instance);
  // An instance that was destroyed while being parked must not enter the ring.
  if (instance.isDestroyed()) return;
  if (instance.trans()->parent() != root()) instance.SetParent(root(), false);

  auto& idle = EntryOf(assetPath, assetName).idle;
  // A push onto a full ring overwrites its oldest element, which would drop an idle instance from
  // the pool. The capacity therefore grows first: from 0 to 16, then 32, then 64.
  if (idle.full()) idle.set_capacity(std::max<size_t>(16, idle.capacity() * 2));
  idle.push_back(&instance);
}

void EngineObjPool::Cache(std::string_view assetPath, std::string_view assetName, int count) {
  const Entry& entry = EntryOf(assetPath, assetName);
  // A count that comes while the template is loaded or loading is dropped. A negative one makes no
  // instances in OnLoadedAsset.
  if (!entry.asset && !entry.isLoading) StartLoading(assetPath, assetName, std::min(count, kMostSpares));
}

// The count covers lent instances as well as parked ones. With 4 made so far, a call with 10 makes
// 6 more and returns 6; repeating it makes none.
int EngineObjPool::Reserve(std::string_view assetPath, std::string_view assetName, int count) {
  const std::shared_ptr<Template> asset = GetCachedAsset(assetPath, assetName);
  if (!asset) return 0;
  Entry& entry = EntryOf(assetPath, assetName);
  if (entry.madeCount >= count) return 0;
  const int made = count - entry.madeCount;
  // Room for all of them once they have been lent and given back.
  if (entry.idle.capacity() < static_cast<size_t>(count)) entry.idle.set_capacity(static_cast<size_t>(count));
  entry.spares.reserve(static_cast<size_t>(count - entry.madeCount));
  // InstantiateAsset raises madeCount, which is what ends this loop.
  while (EntryOf(assetPath, assetName).madeCount < count) {
    GObject& spare = *InstantiateAsset(assetPath, assetName, *asset);
    spare._isUsed = false;
    OnParking(spare);
    spare.SetParent(root(), false);
    EntryOf(assetPath, assetName).spares.emplace_back(&spare);
  }
  return made;
}

void EngineObjPool::Clear() {
  // The map is emptied before anything is destroyed, so code that runs during the destruction
  // finds a fresh pool and cannot disturb this loop.
  for (auto& [assetPath, entries] : std::exchange(_cachedData, {})) {
    for (auto& [assetName, entry] : entries) {
      for (const Weak<GObject>& instance : entry->idle)
        if (instance) Destroy(instance->object());
      for (const Weak<GObject>& instance : entry->spares)
        if (instance) Destroy(instance->object());
      entry->bundle.Reset();
      if (!entry->isLoading) continue;
      // The load still ends in OnLoadedAsset, so its flag and its waiting callbacks move to a new
      // entry. Otherwise those callers would get no answer, and the next request would start a
      // second load.
      Entry& kept = EntryOf(assetPath, assetName);
      kept.isLoading = true;
      kept.waiting = std::move(entry->waiting);
    }
  }
}

GObject* EngineObjPool::TryGetCachedObj(std::string_view assetPath, std::string_view assetName) {
  Entry* entry = FindEntry(assetPath, assetName);
  // Parked instances are held weakly and may have died meanwhile. Dead ones are taken out and
  // passed over until a live one turns up or both stores are empty.
  while (entry && (!entry->idle.empty() || !entry->spares.empty())) {
    GObject* instance = nullptr;
    if (!entry->idle.empty()) {
      instance = entry->idle.front().get();
      entry->idle.pop_front();
    } else {
      instance = entry->spares.back().get();
      entry->spares.pop_back();
    }
    if (instance && !instance->object()->isAwaitingDestruction()) {
      instance->_isUsed = true;
      return instance;
    }
  }
  return nullptr;
}

std::shared_ptr<Template> EngineObjPool::GetCachedAsset(std::string_view assetPath, std::string_view assetName) {
  const Entry* entry = FindEntry(assetPath, assetName);
  return entry ? entry->asset : nullptr;
}

Transform* EngineObjPool::root() {
  if (!_poolRoot) _poolRoot = MakeRoot();
  return _poolRoot->transform();
}

EngineObjPool::Entry* EngineObjPool::FindEntry(std::string_view assetPath, std::string_view assetName) {
  auto* entries = FindOrNull(_cachedData, assetPath);
  auto* entry = entries ? FindOrNull(*entries, assetName) : nullptr;
  return entry ? entry->get() : nullptr;
}

EngineObjPool::Entry& EngineObjPool::EntryOf(std::string_view assetPath, std::string_view assetName) {
  std::unique_ptr<Entry>& entry = FindOrAdd(FindOrAdd(_cachedData, assetPath), assetName);
  if (!entry) entry = std::make_unique<Entry>();
  return *entry;
}

GObject* EngineObjPool::TryGetAssetObject(std::string_view assetPath, std::string_view assetName) {
  if (GObject* idle = TryGetCachedObj(assetPath, assetName)) return idle;
  const std::shared_ptr<Template> asset = GetCachedAsset(assetPath, assetName);
  return asset ? InstantiateAsset(assetPath, assetName, *asset) : nullptr;
}

GObject* EngineObjPool::InstantiateAsset(std::string_view assetPath, std::string_view assetName,
                                         const Template& asset) {
  SceneObject* copy = Instantiate(*asset.root());
  copy->MakePersistent();
  GObject* instance = copy->GetOrAddComponent<GObject>();
  instance->_assetPath = assetPath;
  instance->_assetName = assetName;
  instance->_objType = _objType;
  instance->RememberLook();
  // The handler holds a bare pointer to the pool, so the pool must outlive every instance that can
  // still be recycled.
  instance->_recycleHandler = [this](std::string_view path, std::string_view name, GObject& recycled) {
    Cache(path, name, recycled);
  };
  ++EntryOf(assetPath, assetName).madeCount;
  return instance;
}

void EngineObjPool::CacheAsset(std::string_view assetPath, std::string_view assetName,
                               const std::shared_ptr<Template>& asset, BundleRef bundle) {
  // Switching off the template itself is what makes its copies start inactive.
  asset->root()->SetActive(false);
  // One reference for each template, however often it was loaded.
  Entry& entry = EntryOf(assetPath, assetName);
  // The count belongs to one template. Loading the same one again keeps it, while a different one
  // starts from zero, so that Reserve does not count copies of the old one.
  if (entry.asset != asset) entry.madeCount = 0;
  entry.asset = asset;
  entry.bundle = std::move(bundle);
}

void EngineObjPool::Await(std::string_view assetPath, std::string_view assetName, Callback onLoaded) {
  Entry& entry = EntryOf(assetPath, assetName);
  // Queued before the load starts, because a load that ends within the call serves only the
  // callbacks it finds waiting.
  entry.waiting.push_back(std::move(onLoaded));
  if (!entry.isLoading) StartLoading(assetPath, assetName, 0);
}

void EngineObjPool::StartLoading(std::string_view assetPath, std::string_view assetName, int spareCount) {
  EntryOf(assetPath, assetName).isLoading = true;
  ResMgr::LoadAssetAsync<Template>(assetPath, assetName, {this, &EngineObjPool::OnLoadedAsset}, std::string(assetPath),
                                   std::string(assetName), spareCount);
}

void EngineObjPool::OnLoadedAsset(std::shared_ptr<Template> asset, std::string assetPath, std::string assetName,
                                  int spareCount) {
  BundleRef bundle = BundleRef::OfLoad(assetPath, assetName, true, asset != nullptr);
  Entry& entry = EntryOf(assetPath, assetName);
  entry.isLoading = false;
  // The flag and the queue are reset before any callback runs, so a request made from a callback
  // can start a load of its own and does not alter the list being walked.
  const std::vector<Callback> waiting = std::exchange(entry.waiting, {});
  if (asset) {
    CacheAsset(assetPath, assetName, asset, std::move(bundle));
    // These go to the idle ring, not to the spares, and the waiting callbacks are not served from
    // them: a count of 3 with 2 callbacks waiting makes 5 copies.
    for (int i = 0; i < spareCount; ++i) Cache(assetPath, assetName, *InstantiateAsset(assetPath, assetName, *asset));
  }
  for (const Callback& onLoaded : waiting)
    Guarded([&] { onLoaded(asset ? InstantiateAsset(assetPath, assetName, *asset) : nullptr); });
}

// Init runs here and not in the base constructor, where the pure virtual MakeRoot could not yet
// reach the derived class.
FxPool::FxPool() : EngineObjPool(GObjType::Fx) { Init(); }

FxPool& FxPool::Instance() { return Immortal<FxPool>(); }

SceneObject* FxPool::MakeRoot() { return MakeParkingRoot("_fxs", {10000, 10000, 10000}); }

GObjPool::GObjPool() : EngineObjPool(GObjType::Obj) { Init(); }

GObjPool& GObjPool::Instance() { return Immortal<GObjPool>(); }

SceneObject* GObjPool::MakeRoot() {
  SceneObject* root = MakeParkingRoot("_gos", {10000, 10000, 0});
  root->SetActive(false);
  return root;
}

}  // namespace vostrel

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/string_map.h"
#include "res/load/bundle_ref.h"
#include "res/pools/gobject.h"

namespace vostrel {

class Template;

/// Lends instances of templates from bundles and takes them back. A new instance is inactive; an idle one is handed
/// out as it lies, still under the pool's root. The user places, parents and activates it.
class EngineObjPool {
 public:
  /// Gets the instance, or null when the template cannot be loaded.
  using Callback = Delegate<void(GObject*)>;

  EngineObjPool(const EngineObjPool&) = delete;
  EngineObjPool& operator=(const EngineObjPool&) = delete;

  /// Makes the parking root, unless it exists.
  void Init() { root(); }

  /// An instance now, loading the template if need be; null when that fails.
  GObject* Get(std::string_view assetPath, std::string_view assetName);

  /// Calls back at once when the template is at hand, and otherwise when it has loaded, in the order of the requests.
  /// An instance whose taker has gone by then is parked.
  template <class... Params>
  void GetAsync(std::string_view assetPath, std::string_view assetName,
                std::type_identity_t<Delegate<void(GObject*, Params...)>> onLoaded, Params... params) {
    auto deliver = [onLoaded = std::move(onLoaded), params...](GObject* instance) {
      if (onLoaded) {
        onLoaded(instance, params...);
      } else if (instance) {
        instance->Recycle();
      }
    };
    if (GObject* instance = TryGetAssetObject(assetPath, assetName)) {
      deliver(instance);
    } else {
      Await(assetPath, assetName, std::move(deliver));
    }
  }

  /// Parks an instance as idle.
  void Cache(std::string_view assetPath, std::string_view assetName, GObject& instance);
  /// Loads the template in the background and parks `count` instances, unless it is loaded or loading already.
  void Cache(std::string_view assetPath, std::string_view assetName, int count);
  /// Parks new instances of a loaded template until `count` have been made since it was loaded, so that as many in
  /// use at once need no more copying. They are lent when no instance that was given back is idle. A template that is
  /// not at hand is left alone. Returns how many it made.
  int Reserve(std::string_view assetPath, std::string_view assetName, int count);

  /// Destroys the idle instances and releases the templates. Instances in use and loads under way go on.
  void Clear();

  /// Takes the instance that has been idle longest, else one made ahead, or gives null.
  GObject* TryGetCachedObj(std::string_view assetPath, std::string_view assetName);
  std::shared_ptr<Template> GetCachedAsset(std::string_view assetPath, std::string_view assetName);

 protected:
  explicit EngineObjPool(GObjType objType);
  ~EngineObjPool();

  /// Makes the persistent object under which idle instances lie.
  virtual SceneObject* MakeRoot() = 0;
  virtual void OnParking(GObject&) {}

 private:
  struct Entry;

  Transform* root();
  Entry* FindEntry(std::string_view assetPath, std::string_view assetName);
  Entry& EntryOf(std::string_view assetPath, std::string_view assetName);
  GObject* TryGetAssetObject(std::string_view assetPath, std::string_view assetName);
  GObject* InstantiateAsset(std::string_view assetPath, std::string_view assetName, const Template& asset);
  void CacheAsset(std::string_view assetPath, std::string_view assetName, const std::shared_ptr<Template>& asset,
                  BundleRef bundle);
  void Await(std::string_view assetPath, std::string_view assetName, Callback onLoaded);
  void StartLoading(std::string_view assetPath, std::string_view assetName, int spareCount);
  void OnLoadedAsset(std::shared_ptr<Template> asset, std::string assetPath, std::string assetName, int spareCount);

  GObjType _objType;
  Weak<SceneObject> _poolRoot;
  /// By asset path, then by asset name.
  StringMap<StringMap<std::unique_ptr<Entry>>> _cachedData;
};

/// The pool of effects, which are deactivated when they are parked.
class FxPool final : public EngineObjPool {
 public:
  FxPool();
  static FxPool& Instance();

 private:
  SceneObject* MakeRoot() override;
  void OnParking(GObject& instance) override { instance.SetActive(false); }
};

/// The pool of all other objects, which keep their own active flag under an inactive root.
class GObjPool final : public EngineObjPool {
 public:
  GObjPool();
  static GObjPool& Instance();

 private:
  SceneObject* MakeRoot() override;
};

}  // namespace vostrel

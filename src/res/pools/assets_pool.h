#pragma once

#include <string_view>
#include <type_traits>
#include <utility>

#include "res/pools/engine_obj_pool.h"

namespace vostrel {

/// The game's way to the pools of effects and of objects. A get with a callback may call it before it returns, and
/// gives null when the template cannot be loaded.
class AssetsPool {
 public:
  static GObject* GetFx(std::string_view astPath, std::string_view astName) { return pools().fx.Get(astPath, astName); }
  template <class... Params>
  static void GetFx(std::string_view astPath, std::string_view astName,
                    std::type_identity_t<Delegate<void(GObject*, Params...)>> onLoadComplete, Params... params) {
    pools().fx.GetAsync<Params...>(astPath, astName, std::move(onLoadComplete), std::move(params)...);
  }

  static GObject* GetObject(std::string_view astPath, std::string_view astName) {
    return pools().objects.Get(astPath, astName);
  }
  static void GetObject(std::string_view astPath, std::string_view astName, Delegate<void(GObject*)> onLoadComplete) {
    pools().objects.GetAsync(astPath, astName, std::move(onLoadComplete));
  }

  /// Loads an object's template in the background and parks `count` instances of it.
  static void CacheObjectAsset(std::string_view assetPath, std::string_view assetName, int count) {
    pools().objects.Cache(assetPath, assetName, count);
  }

  /// Has the pools make instances of a template ahead, as `EngineObjPool::Reserve` does, and returns how many.
  static int ReserveFx(std::string_view assetPath, std::string_view assetName, int count) {
    return pools().fx.Reserve(assetPath, assetName, count);
  }
  static int ReserveObjects(std::string_view assetPath, std::string_view assetName, int count) {
    return pools().objects.Reserve(assetPath, assetName, count);
  }

  static void Clear() {
    pools().fx.Clear();
    pools().objects.Clear();
  }

 private:
  struct Pools {
    FxPool& fx;
    GObjPool& objects;
  };

  /// Both roots exist from the first use of either pool.
  static Pools pools() { return {FxPool::Instance(), GObjPool::Instance()}; }
};

}  // namespace vostrel

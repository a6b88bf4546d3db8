#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/delegate.h"
#include "res/formats/update_list.h"
#include "res/load/bundle_ref.h"
#include "res/load/resource_operation.h"
#include "res/load/text_operation.h"

namespace vostrel {

class Bundle;
class ResBundleRecord;
enum class LangType;

/// Maps a requested path and name to the ones to load. The last two arrive as copies of the first two.
using RelocateResHook =
    Delegate<void(std::string_view orgPath, std::string_view orgName, std::string& rtPath, std::string& rtName)>;

/// The service through which resources are loaded. An asset's path names its bundle. Each load counts a reference on
/// that bundle, which `ReleaseBundleRef` gives back; an asynchronous load that finds no asset counts none. Native code
/// holds its references as `BundleRef`s. Main thread only.
class ResMgr {
 public:
  static constexpr std::string_view AppVersionTag = kVersionFileName;
  static constexpr std::string_view ResListName = kUpdateListName;

  /// Loads at once: `ResMgr::LoadAsset<Texture>(path, name).GetAsset()`.
  template <class TAsset>
  [[nodiscard]] static ResourceOperation<TAsset>& LoadAsset(std::string_view astPath, std::string_view astName) {
    auto& op = *ObjPool::Get<ResourceOperation<TAsset>>();
    Start(op, astPath, astName, false);
    return op;
  }

  /// The same, for a caller that keeps a reference only on what it got: null comes with none.
  template <class TAsset>
  [[nodiscard]] static HeldAsset<TAsset> TryLoadAsset(std::string_view astPath, std::string_view astName) {
    HeldAsset<TAsset> held{LoadAsset<TAsset>(astPath, astName).GetAsset(), BundleRef(astPath, astName)};
    if (!held.asset) held.bundle.Reset();
    return held;
  }

  /// Loads at once, and calls back before it returns.
  template <class TAsset, class... Params>
  static void LoadAsset(std::string_view astPath, std::string_view astName,
                        std::type_identity_t<LoadAssetCallback<TAsset, Params...>> callback, Params... params) {
    Start(Produce<TAsset, Params...>(std::move(callback), std::move(params)...), astPath, astName, false);
  }

  /// Calls back in a later frame, or at once when the bundle does not open. The handle dies when it has.
  template <class TAsset, class... Params>
  static Weak<LoadOperation> LoadAssetAsync(std::string_view astPath, std::string_view astName,
                                            std::type_identity_t<LoadAssetCallback<TAsset, Params...>> callback,
                                            Params... params) {
    const Weak<LoadOperation> op = &Produce<TAsset, Params...>(std::move(callback), std::move(params)...);
    Start(*op, astPath, astName, true);
    return op;
  }

  [[nodiscard]] static SceneOperation& LoadSceneAsync(std::string_view astPath, std::string_view astName,
                                                      LoadSceneMode mode);

  /// Gives back one reference on the asset's bundle. The last one closes it, and the dependencies that only it needed;
  /// assets that somebody still holds stay usable.
  static void ReleaseBundleRef(std::string_view astPath, std::string_view astName);

  /// Reads a file of the resource tree by its stored name: the cache folder's copy, or else the package's.
  [[nodiscard]] static TextOperation& LoadTextBytes(std::string_view astPath, std::string_view astName, bool isDecrpty);
  /// The same, with a built-in resource in place of the package's copy.
  [[nodiscard]] static TextOperation& LoadResourcesTextBytes(std::string_view astPath, std::string_view astName,
                                                             bool isDecrpty);

  static void SetResRelocateHook(RelocateResHook hook);
  static void GetRunTimeRes(std::string_view orgPath, std::string_view orgName, std::string& rtPath,
                            std::string& rtName);

  /// Runs a fresh operation, and finishes it at once unless it waits for the engine.
  static void ExecuteLoadOp(LoadOperation& op);

  /// The language service leaves these here; loading does not act on them.
  static void SetLangType(LangType type, std::string_view suffix);
  static LangType langType();
  static const std::string& langSuffix();

  /// Hands the settings' bundle key to the engine. Call it before the first bundle is opened.
  static void SetAssetBundleDecryptKey();
  /// A version or resource code as dotted text: 7 is "0.0.7" and 1203 is "1.2.0.3".
  static std::string GetCodeDesc(int code);

  /// The cache of open bundles. A record lasts until its bundle is removed.
  static ResBundleRecord* GetCachedBundle(std::string_view bundleName);
  /// Null, after an error line, for a null bundle.
  static ResBundleRecord* CacheLoadedBundle(std::string_view bundleName, std::shared_ptr<Bundle> bundle);
  /// Closes the bundle whatever holds it, and unlinks its dependencies.
  static void RemoveCachedBundle(std::string_view bundleName);
  /// Null when the file does not open. The name is the one by which other bundles refer to it.
  static std::shared_ptr<Bundle> LoadABFromFile(std::string_view bundleName, const std::string& path);
  /// Opens the bundles that the manifest lists for this one, and makes it their dependant.
  static void AnalysisDependenciesBundles(std::string_view bundleName);
  /// Undoes that, and removes those that nothing else holds.
  static void UnlinkDependenciesBundles(std::string_view bundleName);

 private:
  template <class TAsset, class... Params>
  static LoadOperation& Produce(LoadAssetCallback<TAsset, Params...> callback, Params... params) {
    auto& op = *ObjPool::Get<ResourceOperationEx<TAsset, Params...>>();
    op.SetCallback(std::move(callback), std::move(params)...);
    return op;
  }

  static void Start(LoadOperation& op, std::string_view astPath, std::string_view astName, bool isAsync);
};

}  // namespace vostrel

#pragma once

#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "engine/assets/template.h"
#include "engine/base/delegate.h"
#include "res/load/load_operation.h"

namespace vostrel {

/// Gets the asset, null when the load failed, and the caller's values.
template <class TAsset, class... Params>
using LoadAssetCallback = Delegate<void(std::shared_ptr<TAsset>, Params...)>;

/// The part of an asset's load that does not depend on its type.
class AssetOperation : public LoadOperation {
 public:
  using TypeTest = bool (*)(const Asset*);

  void OnReuse() override;

 protected:
  explicit AssetOperation(TypeTest isWanted) : _isWanted(isWanted) {}

  std::shared_ptr<Asset> _target;

 private:
  bool Execute() override;
  void OnAsyncOpDone(AsyncOperation& request) override;
  void Accept(std::shared_ptr<Asset> asset);

  TypeTest _isWanted;
};

/// The load of an asset whose caller takes the result.
template <class TAsset>
class ResourceOperation : public AssetOperation {
 public:
  ResourceOperation()
      : AssetOperation([](const Asset* asset) { return dynamic_cast<const TAsset*>(asset) != nullptr; }) {}

  /// Hands out the asset, or null when there is none or it is no `T`, and releases the operation.
  template <class T = TAsset>
  std::shared_ptr<T> GetAsset() {
    std::shared_ptr<T> asset = std::dynamic_pointer_cast<T>(_target);
    Release();
    return asset;
  }
};

/// The load of an asset that calls back, and then releases itself.
template <class TAsset, class... Params>
class ResourceOperationEx final : public ResourceOperation<TAsset> {
 public:
  void SetCallback(LoadAssetCallback<TAsset, Params...> callback, Params... params) {
    _callback = std::move(callback);
    _params.emplace(std::move(params)...);
  }

  void OnReuse() override {
    _callback = nullptr;
    _params.reset();
    ResourceOperation<TAsset>::OnReuse();
  }

 private:
  // Back in its pool before the call, so that a callback that throws or loads again finds everything in order.
  void Finish() override {
    const auto callback = std::move(_callback);
    std::tuple<Params...> params = std::move(*_params);
    std::shared_ptr<TAsset> asset = this->GetAsset();
    std::apply([&](Params&... values) { callback(std::move(asset), std::move(values)...); }, params);
  }

  LoadAssetCallback<TAsset, Params...> _callback;
  std::optional<std::tuple<Params...>> _params;
};

/// The load of a scene. Its caller waits for `IsDone` and then calls `Release`.
class SceneOperation final : public LoadOperation {
 public:
  void SetLoadMode(LoadSceneMode mode) { _loadMode = mode; }
  /// Hands out the name that `Scenes` knows the scene by, or nothing when it is not loaded, and releases the operation.
  std::optional<std::string> GetAsset();

 private:
  bool Execute() override;

  LoadSceneMode _loadMode = LoadSceneMode::Additive;
};

}  // namespace vostrel

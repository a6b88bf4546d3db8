#include "res/load/resource_operation.h"

#include "core/log/log.h"
#include "engine/scene/scenes.h"
#include "res/load/res_bundle_record.h"
#include "res/load/res_deps_locater.h"
#include "res/load/res_mgr.h"

namespace vostrel {
namespace {

/// The record of a bundle, opened with its dependencies where need be; null when it does not open.
ResBundleRecord* OpenBundle(const std::string& key) {
  ResMgr::AnalysisDependenciesBundles(key);
  if (ResBundleRecord* cached = ResMgr::GetCachedBundle(key)) return cached;
  ResBundleRecord* opened =
      ResMgr::CacheLoadedBundle(key, ResMgr::LoadABFromFile(key, ResDepsLocater::GetAssetPath(key)));
  if (!opened) ResMgr::UnlinkDependenciesBundles(key);
  return opened;
}

/// Keeps the bundle open under a request, and counts the request's reference at its end. This does not go through the
/// operation, which its caller may release before then.
void HoldUntilDone(ResBundleRecord& record, AssetRequest& request, AssetOperation::TypeTest countsReference) {
  record.BeginAsyncLoad();
  request.WhenDone({&record, [&record, &request, countsReference] {
                      if (record.EndAsyncLoad(countsReference(request.asset().get())))
                        ResMgr::RemoveCachedBundle(record.bundle().name());
                    }});
}

}  // namespace

void AssetOperation::OnReuse() {
  _target.reset();
  LoadOperation::OnReuse();
}

bool AssetOperation::Execute() {
  ResBundleRecord* record = OpenBundle(RunTimeAstPath());
  if (!record) {
    Log::Err<ResourceOperation<Asset>>("Load asset bundle error：{0}", resLoadParam().ToString());
  } else if (IsAsyncLoad()) {
    const std::shared_ptr<AssetRequest> request = record->bundle().LoadAssetAsync(RunTimeAstName());
    HoldUntilDone(*record, *request, _isWanted);
    BeginAsyncOp(request);
  } else {
    record->AddRefCount();
    Accept(record->bundle().LoadAsset(RunTimeAstName()));
  }
  return true;
}

void AssetOperation::OnAsyncOpDone(AsyncOperation& request) { Accept(static_cast<AssetRequest&>(request).asset()); }

void AssetOperation::Accept(std::shared_ptr<Asset> asset) {
  if (_isWanted(asset.get())) {
    _target = std::move(asset);
  } else {
    Log::Err("Asset load failed：bundle:{0}, astName:{1}", RunTimeAstPath(), RunTimeAstName());
  }
}

std::optional<std::string> SceneOperation::GetAsset() {
  std::optional<std::string> scene;
  if (isExecuted() && Scenes::IsLoaded(RunTimeAstName())) scene = RunTimeAstName();
  Release();
  return scene;
}

bool SceneOperation::Execute() {
  ResBundleRecord* record = OpenBundle(RunTimeAstPath());
  if (!record) {
    Log::Err<SceneOperation>("LoadAssetError {0}", resLoadParam().ToString());
  } else if (IsAsyncLoad()) {
    const std::shared_ptr<AssetRequest> request = record->bundle().LoadSceneAsync(RunTimeAstName(), _loadMode);
    HoldUntilDone(*record, *request, [](const Asset*) { return true; });
    BeginAsyncOp(request);
  } else {
    record->AddRefCount();
    // The scene's objects wake inside this call, and may release the bundle.
    record->bundle().shared_from_this()->LoadScene(RunTimeAstName(), _loadMode);
  }
  return true;
}

}  // namespace vostrel

/*
 * Keeps the cache of open bundles and the links between them. Opening a bundle enters its name in
 * the record of each dependency that opens; removing it takes the name out again, which may remove
 * those dependencies in turn. `Start` prepares a request and runs it through `ExecuteLoadOp`.
 */
#include "res/load/res_mgr.h"

#include "core/env/env.h"
#include "core/log/log.h"
#include "core/text/game_util.h"
#include "engine/base/immortal.h"
#include "engine/base/string_map.h"
#include "res/load/dep_manifest.h"
#include "res/load/res_bundle_record.h"
#include "res/load/res_deps_locater.h"

namespace vostrel {
namespace {

struct State {
  StringMap<ResBundleRecord> bundles{32};
  LangType langType{};
  std::string suffix;
};

}  // namespace

SceneOperation& ResMgr::LoadSceneAsync(std::string_view astPath, std::string_view astName, LoadSceneMode mode) {
  SceneOperation& op = *ObjPool::Get<SceneOperation>();
  // Set before `Start`, which already runs the load with this mode.
  op.SetLoadMode(mode);
  Start(op, astPath, astName, true);
  return op;
}

void ResMgr::Start(LoadOperation& op, std::string_view astPath, std::string_view astName, bool isAsync) {
  op.resLoadParam().Init(astPath, astName, false);
  // Comes after `Init`, which resets the flag to false.
  op.resLoadParam().isAsync = isAsync;
  ExecuteLoadOp(op);
}

void ResMgr::ReleaseBundleRef(std::string_view astPath, std::string_view astName) {
  if (astPath.empty() && astName.empty()) return;
  std::string key, name;
  GetRunTimeRes(astPath, astName, key, name);
  // The key is relocated as it was for the load, so it finds the same record as long as the hook
  // answers the same. `record` is dead once the bundle is removed.
  if (ResBundleRecord* record = GetCachedBundle(key); record && !record->ReduceRefCount()) RemoveCachedBundle(key);
}

void ResMgr::SetLangType(LangType type, std::string_view suffix) {
  Immortal<State>().langType = type;
  Immortal<State>().suffix = suffix;
}

LangType ResMgr::langType() { return Immortal<State>().langType; }

const std::string& ResMgr::langSuffix() { return Immortal<State>().suffix; }

void ResMgr::SetAssetBundleDecryptKey() {
  if (const std::string& key = Env::Require().ABEncryptKey; !key.empty()) Bundle::SetKey(key);
}

std::string ResMgr::GetCodeDesc(int code) { return GameUtil::Code2Desc(code); }

ResBundleRecord* ResMgr::GetCachedBundle(std::string_view bundleName) {
  return FindOrNull(Immortal<State>().bundles, bundleName);
}

ResBundleRecord* ResMgr::CacheLoadedBundle(std::string_view bundleName, std::shared_ptr<Bundle> bundle) {
  // If the name is already cached, `try_emplace` keeps the existing record with its counts and
  // returns that one.
  if (bundle) return &Immortal<State>().bundles.try_emplace(std::string(bundleName), std::move(bundle)).first->second;
  Log::Err<ResMgr>("cached bundle is null!");
  return nullptr;
}

void ResMgr::RemoveCachedBundle(std::string_view bundleName) {
  auto& bundles = Immortal<State>().bundles;
  const auto found = bundles.find(bundleName);
  if (found == bundles.end()) return;
  // Kept to the end, because `bundleName` may be a view of its own name.
  const auto removed = bundles.extract(found);
  // The record has left the cache by now, which ends the recursion when bundles depend on each
  // other. If A and B list each other, removing A may remove B, whose own unlinking then no longer
  // finds A.
  UnlinkDependenciesBundles(bundleName);
}

std::shared_ptr<Bundle> ResMgr::LoadABFromFile(std::string_view bundleName, const std::string& path) {
  return Bundle::Open(std::string(bundleName), path, Env::Require().ABFileOffset);
}

void ResMgr::AnalysisDependenciesBundles(std::string_view bundleName) {
  const std::vector<std::string>* dependencies = DepManifest::GetDepBundles(bundleName);
  if (!dependencies) return;
  for (const std::string& key : *dependencies) {
    // A bundle entered as its own dependant would always have a holder, and releases could never
    // close it.
    if (key == bundleName) continue;
    ResBundleRecord* record = GetCachedBundle(key);
    // Only this bundle's own list is followed: a dependency opened here does not have its list
    // read.
    if (!record) record = CacheLoadedBundle(key, LoadABFromFile(key, ResDepsLocater::GetAssetPath(key)));
    // Dependants form a set, so repeating this for every load adds the name only once. A
    // dependency that does not open is skipped and the rest still follow.
    if (record) record->AddRefBunldle(bundleName);
  }
}

void ResMgr::UnlinkDependenciesBundles(std::string_view bundleName) {
  const std::vector<std::string>* dependencies = DepManifest::GetDepBundles(bundleName);
  if (!dependencies) return;
  for (const std::string& key : *dependencies)
    if (ResBundleRecord* record = GetCachedBundle(key); record && !record->RemoveRefBunldle(bundleName))
      RemoveCachedBundle(key);
}

}  // namespace vostrel

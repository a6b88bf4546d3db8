/*
 * Takes a request from its names to its finish. `Init` relocates the names, then `ExecuteLoadOp`
 * runs the operation and finishes it at once unless it awaits something. In that case `EndAsyncOp`
 * finishes it later.
 */
#include "res/load/load_operation.h"

#include "core/log/log.h"
#include "core/text/file_utility.h"
#include "engine/base/format.h"
#include "engine/base/immortal.h"
#include "engine/loop/async.h"
#include "res/load/res_deps_locater.h"
#include "res/load/res_mgr.h"

namespace vostrel {
namespace {

struct Relocation {
  RelocateResHook handler;
};

}  // namespace

void ResLoadParam::Init(std::string_view astPath, std::string_view astName, bool isCfgAsset) {
  isAsync = false;
  isDecrpty = false;
  _isCfgAsset = isCfgAsset;
  _astPath = astPath;
  _astName = astName;
  ResMgr::GetRunTimeRes(_astPath, _astName, _runTimePath, _runTimeName);
  // Path "cfg" and name "a.json" give "cfg/a.json". A bundle's asset needs no joined path, since
  // its file is the bundle itself.
  if (isCfgAsset) _runTimeFullPath = CombinePath(_runTimePath, _runTimeName);
}

std::string ResLoadParam::ToString() const { return Format("Asset:{0}/{1}", _astPath, _astName); }

void LoadOperation::OnReuse() {
  _isExecuted = false;
  _awaited.reset();
}

void LoadOperation::DecryptData(std::string& bytes) const {
  if (_resLoadParam.isDecrpty) FileUtility::DecodeBuffer(bytes);
}

void LoadOperation::BeginAsyncOp(std::shared_ptr<AsyncOperation> operation) {
  _awaited = std::move(operation);
  _awaited->WhenDone({this, &LoadOperation::EndAsyncOp});
}

void LoadOperation::EndAsyncOp() {
  // The move empties `_awaited`, so `IsDone` already holds in the two calls below, while the local
  // keeps the result alive for them.
  const std::shared_ptr<AsyncOperation> completed = std::move(_awaited);
  OnAsyncOpDone(*completed);
  Finish();
}

void ResMgr::SetResRelocateHook(RelocateResHook hook) { Immortal<Relocation>().handler = std::move(hook); }

void ResMgr::GetRunTimeRes(std::string_view orgPath, std::string_view orgName, std::string& rtPath,
                           std::string& rtName) {
  rtPath = orgPath;
  rtName = orgName;
  if (const RelocateResHook hook = Immortal<Relocation>().handler) hook(orgPath, orgName, rtPath, rtName);
}

void ResMgr::ExecuteLoadOp(LoadOperation& op) {
  op._isExecuted = true;
  if (!op.Execute()) Log::Warn("LoadAsset[{0}] Execute return false?", op.RunTimeFullPath());
  // A failed `Execute` is finished too, so that a waiting callback still hears of it.
  if (op.IsDone()) op.Finish();
}

}  // namespace vostrel

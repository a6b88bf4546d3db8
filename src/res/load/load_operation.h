#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/pools/obj_pool.h"
#include "engine/base/weak.h"

namespace vostrel {

class AsyncOperation;

/// What a load asks for, and what that becomes in the current language.
class ResLoadParam {
 public:
  /// `isCfgAsset` marks a data file, as against an asset of a bundle. Clears both flags.
  void Init(std::string_view astPath, std::string_view astName, bool isCfgAsset);

  bool isCfgAsset() const { return _isCfgAsset; }
  const std::string& runTimePath() const { return _runTimePath; }
  const std::string& runTimeName() const { return _runTimeName; }
  /// The file to open, relative to the resource tree: the data file itself, or the asset's bundle.
  const std::string& runTimeFullPath() const { return _isCfgAsset ? _runTimeFullPath : _runTimePath; }
  std::string ToString() const;

  bool isAsync = false;
  bool isDecrpty = false;

 private:
  bool _isCfgAsset = false;
  std::string _astPath;
  std::string _astName;
  std::string _runTimePath;
  std::string _runTimeName;
  std::string _runTimeFullPath;
};

/// One request to the resource manager. It is lent by `ObjPool`, run by `ResMgr::ExecuteLoadOp`, and goes back when
/// its result is taken; whoever keeps one beyond that keeps a `Weak` handle.
class LoadOperation : public IReusableObj, public Tracked {
 public:
  ResLoadParam& resLoadParam() { return _resLoadParam; }
  const ResLoadParam& resLoadParam() const { return _resLoadParam; }
  const std::string& RunTimeFullPath() const { return _resLoadParam.runTimeFullPath(); }
  const std::string& RunTimeAstPath() const { return _resLoadParam.runTimePath(); }
  const std::string& RunTimeAstName() const { return _resLoadParam.runTimeName(); }
  bool IsAsyncLoad() const { return _resLoadParam.isAsync; }
  bool isExecuted() const { return _isExecuted; }
  bool isAsyncOp() const { return _awaited != nullptr; }

  bool IsDone() const { return _isExecuted && !_awaited; }
  /// Hands the operation back to its pool. If it was still waiting, it never finishes.
  void Release() { ObjPool::Reuse(this); }
  void OnReuse() override;

 protected:
  /// Does the load, or starts it with `BeginAsyncOp`. False when it could not even be started.
  virtual bool Execute() = 0;
  /// Runs once the result is ready.
  virtual void Finish() {}

  /// Descrambles the bytes if the request says so.
  void DecryptData(std::string& bytes) const;

  /// Keeps the operation from being done until `operation` completes; then calls `OnAsyncOpDone` and `Finish`.
  void BeginAsyncOp(std::shared_ptr<AsyncOperation> operation);
  virtual void OnAsyncOpDone(AsyncOperation&) {}

 private:
  friend class ResMgr;

  void EndAsyncOp();

  ResLoadParam _resLoadParam;
  bool _isExecuted = false;
  std::shared_ptr<AsyncOperation> _awaited;
};

}  // namespace vostrel

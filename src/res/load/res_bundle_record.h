#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/assets/bundle.h"
#include "engine/base/weak.h"

namespace vostrel {

/// An open bundle, and what keeps it open: loads of its own assets, loads under way, and bundles that depend on it.
class ResBundleRecord : public Tracked {
 public:
  explicit ResBundleRecord(std::shared_ptr<Bundle> bundle) : _assetBundle(std::move(bundle)) {}

  Bundle& bundle() const { return *_assetBundle; }
  int refCount() const { return _refCount; }
  bool IsHasRef() const { return _refCount > 0 || _loadsUnderWay > 0 || !_refBundles.empty(); }

  void AddRefCount() { ++_refCount; }
  /// One reference less, but never below 0. Answers `IsHasRef`.
  bool ReduceRefCount();

  void AddRefBunldle(std::string_view dependant);
  /// Answers `IsHasRef`.
  bool RemoveRefBunldle(std::string_view dependant);

  /// Keeps the bundle open until the matching `EndAsyncLoad`.
  void BeginAsyncLoad() { ++_loadsUnderWay; }
  /// True when the bundle was let go of meanwhile and nothing else holds it, so that it is now due to be removed.
  bool EndAsyncLoad(bool countsReference);

 private:
  std::shared_ptr<Bundle> _assetBundle;
  int _refCount = 0;
  std::set<std::string, std::less<>> _refBundles;
  int _loadsUnderWay = 0;
  /// References given back before the loads that count them have ended.
  int _earlyReleases = 0;
  bool _letGoWhileLoading = false;
};

}  // namespace vostrel

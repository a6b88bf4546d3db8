/*
 * Balances references against asynchronous loads, which count theirs only when they end. A release
 * may therefore come before the count that it answers.
 */
#include "res/load/res_bundle_record.h"

#include <algorithm>
#include <utility>

namespace vostrel {

bool ResBundleRecord::ReduceRefCount() {
  if (_refCount > 0) {
    --_refCount;
  } else if (_earlyReleases < _loadsUnderWay) {
    ++_earlyReleases;
  }
  _letGoWhileLoading = _loadsUnderWay > 0;
  return IsHasRef();
}

void ResBundleRecord::AddRefBunldle(std::string_view dependant) {
  if (!_refBundles.contains(dependant)) _refBundles.emplace(dependant);
}

bool ResBundleRecord::RemoveRefBunldle(std::string_view dependant) {
  if (const auto found = _refBundles.find(dependant); found != _refBundles.end()) _refBundles.erase(found);
  _letGoWhileLoading = _loadsUnderWay > 0;
  return IsHasRef();
}

bool ResBundleRecord::EndAsyncLoad(bool countsReference) {
  --_loadsUnderWay;
  if (countsReference && _earlyReleases > 0) {
    // With no references and one load under way, a release sets `_earlyReleases` to 1. The load's
    // end cancels it here, and `_refCount` stays 0.
    --_earlyReleases;
  } else if (countsReference) {
    ++_refCount;
  }
  // Drops early releases that no remaining load can match.
  _earlyReleases = std::min(_earlyReleases, _loadsUnderWay);
  return _loadsUnderWay == 0 && std::exchange(_letGoWhileLoading, false) && !IsHasRef();
}

}  // namespace vostrel

/*
 * Tracks who owes one `ResMgr::ReleaseBundleRef`. A move hands `_isHeld` over and leaves false
 * behind, so the source releases nothing later. The destructor ends in `Reset`, guarded against
 * exceptions.
 */
#include "res/load/bundle_ref.h"

#include <utility>

#include "engine/base/engine_log.h"
#include "res/load/res_mgr.h"

namespace vostrel {

BundleRef::BundleRef(std::string_view astPath, std::string_view astName)
    : _astPath(astPath), _astName(astName), _isHeld(true) {}

BundleRef BundleRef::OfLoad(std::string_view astPath, std::string_view astName, bool isAsync, bool isFound) {
  if (isAsync && !isFound) return {};
  return BundleRef(astPath, astName);
}

BundleRef::BundleRef(BundleRef&& other) noexcept
    : _astPath(std::move(other._astPath)),
      _astName(std::move(other._astName)),
      _isHeld(std::exchange(other._isHeld, false)) {}

BundleRef::~BundleRef() {
  Guarded([this] { Reset(); });
}

BundleRef& BundleRef::operator=(BundleRef&& other) noexcept {
  if (this == &other) return *this;
  // The old reference moves into a local whose destructor gives it back on return, when the new
  // one is already in place.
  const BundleRef replaced = std::move(*this);
  _astPath = std::move(other._astPath);
  _astName = std::move(other._astName);
  _isHeld = std::exchange(other._isHeld, false);
  return *this;
}

void BundleRef::Reset() {
  if (!_isHeld) return;
  ResMgr::ReleaseBundleRef(_astPath, _astName);
  _isHeld = false;
}

}  // namespace vostrel

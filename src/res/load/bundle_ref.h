#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vostrel {

/// One reference that a load counted on its asset's bundle, given back once: by `Reset` or at the end of its holder. It
/// keeps the path and name as they were asked for, because the release relocates them again as the load did. It moves
/// and is never copied. Main thread only.
///
/// A release that throws leaves the reference held and passes the exception on from `Reset`; the destructor and an
/// assignment make it an exception line instead.
class BundleRef {
 public:
  BundleRef() = default;
  /// Takes over the reference that a load of this asset has counted.
  explicit BundleRef(std::string_view astPath, std::string_view astName);
  /// What a finished load leaves: a synchronous one counts a reference whether or not it found the asset, an
  /// asynchronous one only when the asset arrived.
  static BundleRef OfLoad(std::string_view astPath, std::string_view astName, bool isAsync, bool isFound);

  BundleRef(BundleRef&& other) noexcept;
  BundleRef& operator=(BundleRef&& other) noexcept;
  ~BundleRef();

  /// Gives the reference back now. Nothing, when it holds none.
  void Reset();
  explicit operator bool() const { return _isHeld; }

 private:
  std::string _astPath;
  std::string _astName;
  bool _isHeld = false;
};

/// An asset with the reference that its load counted.
template <class TAsset>
struct HeldAsset {
  std::shared_ptr<TAsset> asset;
  BundleRef bundle;
};

}  // namespace vostrel

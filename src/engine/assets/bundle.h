#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/template.h"
#include "engine/loop/async.h"

namespace vostrel {

class AssetLibrary;
class FileSource;

/// A load from a bundle that ends in a later frame.
class AssetRequest : public AsyncOperation {
 public:
  /// Null until it is done, and when the load failed.
  const std::shared_ptr<Asset>& asset() const { return _asset; }

 private:
  friend class Bundle;
  std::shared_ptr<Asset> _asset;
};

/// An open bundle file. References from other bundles reach it by its name for as long as it exists; the assets that
/// it has handed out outlast it.
class Bundle : public std::enable_shared_from_this<Bundle> {
 public:
  /// Use `Open`, unless the files are at hand.
  Bundle(std::string name, std::unique_ptr<FileSource> files);
  ~Bundle();

  /// The key of the files opened from now on. While it is empty, they are taken not to be encrypted.
  static void SetKey(std::string key);
  /// Null, after a warning that says why, when the file is missing or damaged or the key is wrong.
  static std::shared_ptr<Bundle> Open(std::string name, const std::string& path, uint64_t offset);

  const std::string& name() const;

  /// The asset, the same one each time. Null when there is none or it is no `T`, and, after an error line, when it is
  /// malformed.
  template <class T>
  std::shared_ptr<T> Load(std::string_view name) {
    return std::dynamic_pointer_cast<T>(LoadAsset(name));
  }
  std::shared_ptr<Asset> LoadAsset(std::string_view name);
  /// Reads and decodes the asset, and those that it refers to, on another thread.
  std::shared_ptr<AssetRequest> LoadAssetAsync(std::string_view name);

  /// Opens the scene of that name. False, after an error line, when there is none or it is malformed.
  bool LoadScene(std::string_view name, LoadSceneMode mode);
  std::shared_ptr<AssetRequest> LoadSceneAsync(std::string_view name, LoadSceneMode mode);

 private:
  bool OpenScene(std::string_view name, const Asset* asset, LoadSceneMode mode) const;

  std::unique_ptr<AssetLibrary> _library;
};

}  // namespace vostrel

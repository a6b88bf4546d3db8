/*
 * Opens bundle files and loads assets and scenes from them, at once or in the background, by way
 * of an AssetLibrary made for each bundle. A background load only decodes ahead on the other
 * thread; the ordinary load then follows, builds from what was decoded and reports what is wrong.
 */
#include "engine/assets/bundle.h"

#include "engine/assets/asset_library.h"
#include "engine/assets/bundle_file.h"
#include "engine/base/engine_log.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/immortal.h"

namespace vostrel {
namespace {

struct Settings {
  std::string key;
};

}  // namespace

Bundle::Bundle(std::string name, std::unique_ptr<FileSource> files)
    : _library(std::make_unique<AssetLibrary>(
          std::move(name), std::make_shared<AssetCatalog>(std::move(files), AssetCatalog::Naming::FileName))) {}

Bundle::~Bundle() = default;

// `Open` reads the key, so it must be set before the bundles that need it are opened.
void Bundle::SetKey(std::string key) { Immortal<Settings>().key = std::move(key); }

std::shared_ptr<Bundle> Bundle::Open(std::string name, const std::string& path, uint64_t offset) {
  try {
    std::optional<std::string> bytes = ReadFile(path);
    if (!bytes) throw DataError("the file is missing or unreadable");
    // `name` is copied, not moved, because the handler below still prints it.
    return std::make_shared<Bundle>(name, ReadBundleFile(std::move(*bytes), {offset, Immortal<Settings>().key}));
  } catch (const DataError& error) {
    EngineLog::Warning(Format("Bundle {0} does not open: {1}", name, error.what()));
    return nullptr;
  }
}

const std::string& Bundle::name() const { return _library->name(); }

std::shared_ptr<Asset> Bundle::LoadAsset(std::string_view name) { return _library->Load(name); }

std::shared_ptr<AssetRequest> Bundle::LoadAssetAsync(std::string_view name) {
  auto request = std::make_shared<AssetRequest>();
  // Made here and not in the background, since it reads the list of open libraries.
  const auto prefetch = std::make_shared<AssetLibrary::Prefetch>(*_library, name);
  // The second function holds the prefetch so that the decoded files last until the load takes
  // them, and `self` so that the bundle does.
  RunInBackground([prefetch] { prefetch->Run(); },
                  [self = shared_from_this(), prefetch, request] {
                    request->_asset = self->_library->Load(prefetch->assetName());
                    request->Complete();
                  });
  return request;
}

bool Bundle::LoadScene(std::string_view name, LoadSceneMode mode) {
  return OpenScene(name, LoadAsset(name).get(), mode);
}

std::shared_ptr<AssetRequest> Bundle::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  std::shared_ptr<AssetRequest> request = LoadAssetAsync(name);
  // First among those who wait, so that the others find the scene open.
  request->WhenDone([this, &done = *request, name = std::string(name), mode] {
    // The request is captured by reference, as owning it from its own callback would make a circle
    // that keeps it alive. Without a scene to open, it drops its asset, so those who wait find
    // null.
    if (!OpenScene(name, done._asset.get(), mode)) done._asset.reset();
  });
  return request;
}

bool Bundle::OpenScene(std::string_view name, const Asset* asset, LoadSceneMode mode) const {
  // A null asset and one that is no scene both give null here and share the error line.
  const auto* scene = dynamic_cast<const SceneAsset*>(asset);
  if (scene) {
    scene->Open(mode);
  } else {
    EngineLog::Error(Format("Bundle {0} has no scene {1}", this->name(), name));
  }
  return scene != nullptr;
}

}  // namespace vostrel

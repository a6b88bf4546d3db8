#pragma once

#include <cstdlib>

#include "engine/assets/bundle.h"
#include "engine/assets/bundle_file.h"
#include "engine/base/engine_log.h"
#include "engine/scene/instancing.h"
#include "engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/test_bundles.h"

namespace vostrel {

class LooseFiles final : public FileSource {
 public:
  explicit LooseFiles(BundleContent files) : _files(std::move(files)) {}

  std::vector<std::string> List() const override {
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : _files) paths.push_back(path);
    return paths;
  }
  std::string Read(const std::string& path) const override { return _files.at(path); }

 private:
  BundleContent _files;
};

/// Loads the file from a bundle that also holds "wall.png". A template is copied into the scene and lives there for two
/// frames, and must leave no object behind.
inline void LoadAndRun(const std::string& extension, std::string bytes) {
  static const std::string png = SolidPng(4, 4);
  EngineLog::SetHandler([](LogKind, std::string_view) {});
  {
    const BundleContent files{{"x" + extension, std::move(bytes)}, {"wall.png", png}};
    Bundle bundle("Fuzz", std::make_unique<LooseFiles>(files));
    if (const auto asset = bundle.Load<Template>("x")) {
      const Weak<SceneObject> copy = Instantiate(*asset->root());
      RunFrames(2);
      DestroyNow(copy.get());
    }
  }
  RunFrames();
  if (SceneObject::count() != 0) std::abort();
}

}  // namespace vostrel

// Loads any JSON asset. A template is also copied into the scene and lives there for two frames.

#include <cstdint>
#include <cstdlib>

#include "engine/assets/bundle.h"
#include "engine/assets/bundle_file.h"
#include "engine/base/engine_log.h"
#include "engine/scene/instancing.h"
#include "engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/test_bundles.h"

namespace vostrel {
namespace {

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

void LoadAndRun(std::string json) {
  static const std::string png = SolidPng(4, 4);
  Bundle bundle("Fuzz", std::make_unique<LooseFiles>(BundleContent{{"x.json", std::move(json)}, {"wall.png", png}}));
  if (const auto asset = bundle.Load<Template>("x")) {
    const Weak<SceneObject> copy = Instantiate(*asset->root());
    RunFrames(2);
    DestroyNow(copy.get());
  }
}

}  // namespace
}  // namespace vostrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vostrel;
  EngineLog::SetHandler([](LogKind, std::string_view) {});
  LoadAndRun({reinterpret_cast<const char*>(data), size});
  RunFrames();
  if (SceneObject::count() != 0) std::abort();
  return 0;
}

#include "engine/assets/shader.h"

#include <deque>

#include "engine/assets/asset_loader.h"
#include "engine/assets/builtin.h"
#include "engine/base/immortal.h"
#include "engine/base/string_map.h"

namespace vostrel {
namespace {

struct Properties {
  StringMap<int> ids;
  std::deque<std::string> names;
};

AssetBuilder LoadShader(AssetFile& file) {
  return [&file](AssetLinks&) { return std::make_shared<Shader>(std::move(file.bytes)); };
}

const AssetLoaderRegistration kGlsl(".glsl", LoadShader);

}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  std::shared_ptr<Shader> shader = Builtin::Load<Shader>("Shaders/" + std::string(name));
  if (shader && shader->name() != name) shader->SetName(std::string(name));
  return shader;
}

int Shader::PropertyId(std::string_view name) {
  Properties& properties = Immortal<Properties>();
  if (const int* id = FindOrNull(properties.ids, name)) return *id;
  const int id = static_cast<int>(properties.names.size());
  properties.ids.emplace(properties.names.emplace_back(name), id);
  return id;
}

const std::string& Shader::PropertyName(int id) { return Immortal<Properties>().names.at(id); }

}  // namespace vostrel

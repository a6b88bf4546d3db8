/*
 * Loads GLSL files as shaders, finds built-in ones by name and numbers property names.
 */
#include "engine/assets/shader.h"

#include "engine/assets/asset_loader.h"
#include "engine/assets/builtin.h"
#include "engine/base/immortal.h"
#include "engine/base/string_map.h"

namespace vostrel {
namespace {

struct Properties {
  StringMap<int> ids;
};

AssetBuilder LoadShader(AssetFile& file) {
  // Moves the text out of `file`, so the builder can deliver it only once.
  return [&file](AssetLinks&) { return std::make_shared<Shader>(std::move(file.bytes)); };
}

const AssetLoaderRegistration kGlsl(".glsl", LoadShader);

}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  std::shared_ptr<Shader> shader = Builtin::Load<Shader>("Shaders/" + std::string(name));
  // Gives the shader the name it was asked for, without the "Shaders/" prefix.
  if (shader && shader->name() != name) shader->SetName(std::string(name));
  return shader;
}

int Shader::PropertyId(std::string_view name) {
  StringMap<int>& ids = Immortal<Properties>().ids;
  if (const int* id = FindOrNull(ids, name)) return *id;
  // The count before insertion is the next free number: the first name gets 0, the second 1.
  // Removing a name would make numbers collide.
  const int id = static_cast<int>(ids.size());
  ids.emplace(name, id);
  return id;
}

}  // namespace vostrel

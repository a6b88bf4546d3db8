/*
 * Caches shaders by name and keeps two separate stores of materials: one shared material for each
 * shader name, and queues of released ones that GetMaterial hands out again, oldest first.
 */
#include "res/render/shader_mgr.h"

#include <queue>

#include "engine/base/immortal.h"
#include "engine/base/string_map.h"

namespace vostrel {
namespace {

struct Caches {
  StringMap<std::shared_ptr<Shader>> shaders;
  StringMap<std::shared_ptr<Material>> sharedMaterials;
  StringMap<std::queue<std::shared_ptr<Material>>> releasedMaterials;
};

}  // namespace

std::shared_ptr<Shader> ShaderMgr::Find(std::string_view shaderName) {
  auto& shaders = Immortal<Caches>().shaders;
  // This tests for an entry, not for a shader, so a remembered null also ends the search here.
  if (const auto* known = FindOrNull(shaders, shaderName)) return *known;
  return FindOrAdd(shaders, shaderName) = Shader::Find(shaderName);
}

std::shared_ptr<Material> ShaderMgr::GetMaterial(std::string_view shaderName) {
  auto* released = FindOrNull(Immortal<Caches>().releasedMaterials, shaderName);
  if (!released || released->empty()) return std::make_shared<Material>(Find(shaderName));
  std::shared_ptr<Material> material = std::move(released->front());
  released->pop();
  return material;
}

void ShaderMgr::ReleaseMaterial(std::shared_ptr<Material> material) {
  // Without a shader there is no name to file the material under, so it is dropped.
  if (!material || !material->shader()) return;
  auto& released = FindOrAdd(Immortal<Caches>().releasedMaterials, material->shader()->name());
  released.push(std::move(material));
}

std::shared_ptr<Material> ShaderMgr::GetShadedMaterial(std::string_view shaderName) {
  std::shared_ptr<Material>& shared = FindOrAdd(Immortal<Caches>().sharedMaterials, shaderName);
  // This may take a released material out of its queue, with the settings its last user left. The
  // shared one must not be released, or GetMaterial would lend it out as private.
  if (!shared) shared = GetMaterial(shaderName);
  return shared;
}

}  // namespace vostrel

/*
 * Keeps the loaded scenes as a list of names with ids and holds no objects itself. A root carries
 * the id of its scene, so finding or unloading a scene's roots means scanning the object store for
 * that id. Ids rise by one with each opening, which tells apart scenes that share a name.
 */
#include "engine/scene/scenes.h"

#include <algorithm>

#include "engine/scene/object_store.h"

namespace vostrel {
namespace {

struct LoadedScene {
  std::string name;
  int id;
};

struct SceneList {
  const LoadedScene* Find(std::string_view name) const {
    // From the back, so that of several scenes with one name the latest is found.
    const auto found = std::find_if(loaded.rbegin(), loaded.rend(), [&](auto& scene) { return scene.name == name; });
    return found == loaded.rend() ? nullptr : &*found;
  }

  std::vector<LoadedScene> loaded;
  int nextId = 1;
};

}  // namespace

void Scenes::Open(std::string name) {
  auto& scenes = Immortal<SceneList>();
  scenes.loaded.push_back({std::move(name), scenes.nextId++});
}

bool Scenes::Unload(std::string_view name) {
  auto& scenes = Immortal<SceneList>();
  const LoadedScene* scene = scenes.Find(name);
  if (!scene) return false;
  // Gathered while the scene is still listed, for the lookup goes by name. The scene leaves the
  // list before its roots die, so that roots made by their callbacks do not join it.
  const std::vector<SceneObject*> roots = RootsOf(name);
  scenes.loaded.erase(scenes.loaded.begin() + (scene - scenes.loaded.data()));
  for (SceneObject* root : roots) {
    // An earlier root's callbacks may have given this one a new home.
    if (!root->transform()->parent() && !root->_persistent) DestroyNow(root);
  }
  return true;
}

bool Scenes::IsLoaded(std::string_view name) { return Immortal<SceneList>().Find(name) != nullptr; }

std::vector<std::string> Scenes::loadedNames() {
  std::vector<std::string> names;
  for (const LoadedScene& scene : Immortal<SceneList>().loaded) names.push_back(scene.name);
  return names;
}

std::vector<SceneObject*> Scenes::RootsOf(std::string_view name) {
  std::vector<SceneObject*> roots;
  const LoadedScene* scene = Immortal<SceneList>().Find(name);
  if (!scene) return roots;
  for (const auto& object : ObjectStore::Get().objects) {
    const bool isLooseRoot = !object->transform()->parent() && !object->_persistent && !object->_isTemplate;
    if (isLooseRoot && object->_scene == scene->id) roots.push_back(object.get());
  }
  std::sort(roots.begin(), roots.end(), [](auto* a, auto* b) { return a->instanceId() < b->instanceId(); });
  return roots;
}

int Scenes::current() {
  const auto& scenes = Immortal<SceneList>();
  // With none loaded, the id that the next `Open` hands out: after scenes 1 and 2 are gone, 3.
  return scenes.loaded.empty() ? scenes.nextId : scenes.loaded.back().id;
}

}  // namespace vostrel

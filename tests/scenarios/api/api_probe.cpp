#include "engine/lua/lua_binder.h"
#include "engine/scene/object_store.h"
#include "engine/scene/scene_object.h"

namespace vostrel {
namespace {

/// The roots that a script who knew their names could find.
std::vector<Transform*> ActiveRoots() {
  std::vector<Transform*> roots;
  for (const auto& object : ObjectStore::Get().objects) {
    if (object->activeInHierarchy() && !object->transform()->parent()) roots.push_back(object->transform());
  }
  return roots;
}

const LuaBinding kBinding([](LuaBinder& lua) { lua.Class("ApiProbe").Function<&ActiveRoots>("ActiveRoots"); });

}  // namespace
}  // namespace vostrel

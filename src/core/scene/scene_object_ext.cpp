#include "core/scene/scene_object_ext.h"

#include "core/pools/list_pool.h"

namespace vostrel {

SceneObject* SceneObjectExt::SetVisible(SceneObject* object, bool visible) {
  if (IsAbsent(object)) return nullptr;
  if (object->activeSelf() != visible) object->SetActive(visible);
  return object;
}

void SceneObjectExt::ForeachChilds(Transform* trans, const Delegate<void(Transform*)>& callback) {
  PooledList<Transform*> queue;
  queue.push_back(trans);
  for (size_t i = 0; i < queue.size(); ++i) {
    if (IsAbsent(queue[i])) continue;
    callback(queue[i]);
    const auto children = queue[i]->children();
    queue.insert(queue.end(), children.begin(), children.end());
  }
}

}  // namespace vostrel

#pragma once

#include <cstddef>
#include <string_view>

#include "engine/scene/scene_object.h"
#include "world/overlay/entity_cache_ui.h"

namespace vostrel {

/// Keeps the templates of the entities' overlay widgets, and the idle widgets of each kind.
class EntityUICacheMgr {
 public:
  /// Begins to load the two health bars.
  static void Init();
  /// Begins to load the template of the UI row with this asset name, for widgets of that kind.
  static void _CacheUI(EntityUIType type, std::string_view uiAssetName);

  /// An idle widget or a new one, for the caller to parent. Null while the kind has no template, and in place of an
  /// idle widget of another class, which is destroyed.
  template <class T>
  static T* GetUI(EntityUIType type) {
    if (EntityCacheUI* idle = _PopIdle(type)) {
      T* ui = dynamic_cast<T*>(idle);
      if (!ui) idle->Destroy();
      return ui;
    }
    SceneObject* object = _Instantiate(type);
    return object ? object->GetOrAddComponent<T>() : nullptr;
  }
  /// Hides the widget and parks it among the idle ones of its kind.
  static void CacheUI(EntityCacheUI& ui);
  /// Room for `count` idle widgets of each kind.
  static void Reserve(size_t count);
  /// Destroys the idle widgets. The templates stay.
  static void ClearCacheUIs();

 private:
  static EntityCacheUI* _PopIdle(EntityUIType type);
  static SceneObject* _Instantiate(EntityUIType type);
};

}  // namespace vostrel

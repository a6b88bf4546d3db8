#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/names.h"
#include "engine/base/weak.h"

namespace vostrel {

class FieldList;
class RectTransform;
class SceneObject;
class Transform;

/// A behaviour attached to a scene object, which owns it. Made by `SceneObject::AddComponent`, so `object()` cannot be
/// used in a constructor. Once destroyed its handles are dead at once, but its memory lasts to the end of the frame:
/// a plain pointer is safe for the length of any call.
class Component : public Tracked {
 public:
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  /// Short-lived objects come and go in every frame, so the memory of a component waits for the next of its size.
  static void* operator new(size_t size);
  static void operator delete(void* memory, size_t size);
  /// Has memory wait for as many components as the pairs of a component's size and a count ask for, so that the next
  /// as many need not allocate.
  static void KeepSpare(std::initializer_list<std::pair<size_t, size_t>> sizesAndCounts);

  SceneObject* object() const { return _object; }
  Transform* transform() const;
  /// Null while the object's transform is a plain one.
  RectTransform* rectTransform() const;
  /// The object's name.
  const std::string& name() const;
  int instanceId() const { return _instanceId; }

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// True between `OnEnable` and `OnDisable`.
  bool isActiveAndEnabled() const { return _live; }
  bool isDestroyed() const { return _destroyed; }

  /// Lists the stored fields, a base class's first. The list serves loading, copying and the remapping of references.
  virtual void Fields(FieldList&) {}

 protected:
  Component();

  /// The stored fields have just been loaded or copied; nothing has woken yet. May throw `DataError`.
  virtual void OnFieldsFilled() {}

  /// Once, when the object is first active, even if this is disabled.
  virtual void OnWake() {}
  virtual void OnEnable() {}
  /// Once, before the first update or drawing.
  virtual void OnStart() {}
  virtual void OnDisable() {}
  /// Only for a component that woke. Handles to it, and the object's children, are still there.
  virtual void OnDestroy() {}

  /// The next four reach woken components of active objects, disabled ones too.
  /// The size or pivot of the object's rectangle changed.
  virtual void OnRectChanged() {}
  /// The world pose changed. A rectangle hears of every change, a plain transform of the first since the pose was last
  /// read. Only take note here: do not change the scene. The default tells the transform not to call again, so an
  /// override must not call it.
  virtual void OnPoseChanged() { _hearsPose = false; }
  /// The object, or one of its ancestors, has a new parent or a new place among its siblings.
  virtual void OnParentChanged() {}
  /// A child came, went, changed places, or was activated or deactivated.
  virtual void OnChildrenChanged() {}

  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  /// Lower comes first. Equals go in the order of enabling (late updates) or of making (pause, focus and quit).
  virtual int lateUpdateOrder() const { return 0; }
  virtual int quitOrder() const { return 0; }

 private:
  friend class ComponentSchedule;
  friend class ObjectBuilder;
  friend class RectTransform;
  friend class SceneObject;
  friend class Transform;

  using Factory = std::unique_ptr<Component> (*)();

  /// Override these to be called in every frame. The defaults take the component off the frame's lists, which is why
  /// an override cannot call them.
  virtual void OnUpdate() { _wantsUpdate = false; }
  virtual void OnLateUpdate() { _wantsLateUpdate = false; }

  /// Sends whichever of wake, enable and disable the present state calls for.
  void CatchUp();
  void BeginDestruction();
  void EndDestruction();

  SceneObject* _object = nullptr;
  Factory _factory = nullptr;
  int _instanceId;
  bool _enabled = true;
  bool _woken = false;
  bool _live = false;
  bool _started = false;
  bool _dying = false;
  bool _destroyed = false;
  bool _wantsUpdate = true;
  bool _wantsLateUpdate = true;
  bool _hearsPose = true;
  bool _listedForUpdate = false;
  bool _listedForLateUpdate = false;
};

template <class T>
std::unique_ptr<Component> MakeComponent() {
  return std::make_unique<T>();
}

void RegisterComponentType(std::string_view name, std::unique_ptr<Component> (*make)());

template <class>
using StoredComponentName = std::string_view;

/// Lets templates name the types, in their source file: `const ComponentRegistration<Image, RawImage>
/// kRegistration{"Image", "RawImage"};`. Stored templates and scenes know a type by this name, not by its class's, so
/// a class can be renamed without breaking them.
template <class... Types>
struct ComponentRegistration {
  explicit ComponentRegistration(StoredComponentName<Types>... storedNames) {
    (RegisterComponentType(storedNames, &MakeComponent<Types>), ...);
  }
};

}  // namespace vostrel

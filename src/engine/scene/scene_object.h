#pragma once

#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"

namespace vostrel {

/// Whether a search goes into inactive objects.
enum class Inactive { Skip, Include };

/// A named node of the scene, with a transform and components. The scene owns it; keep a `Weak` to it. Once destroyed
/// its handles are dead at once, but its memory lasts to the end of the frame.
class SceneObject final : public Tracked {
 public:
  /// Active, on the parent's layer, with local values of zero and a scale of one.
  static SceneObject* Create(std::string name, Transform* parent = nullptr);
  /// The same with a rectangle of 100 x 100 in the middle of the parent's.
  static SceneObject* CreateRect(std::string name, Transform* parent = nullptr);
  /// Makes objects ahead until `count` freed ones wait, and gives every one that waits room for a few components and
  /// children, so that as many made at once need no memory. Where freed objects are not kept, nothing.
  static void KeepSpares(size_t count);

  /// The earliest made active object of that name, or null. Slow: it looks at every object.
  static SceneObject* FindActive(std::string_view name);
  /// How many objects there are, templates included.
  static size_t count();

  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return _name; }
  void SetName(std::string_view name) { _name = name; }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string_view tag) { _tag = tag; }
  int layer() const { return _layer; }
  /// A layer outside 0..31 is refused with an error line.
  void SetLayer(int layer);
  int instanceId() const { return _instanceId; }

  bool activeSelf() const { return _activeSelf; }
  /// Whether it and all its ancestors are active. Never true in a template.
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  /// As a root it will outlast every scene.
  void MakePersistent() { _persistent = true; }

  bool isDestroyed() const { return _transform.isDestroyed(); }
  /// Whether `Destroy` has been called for it or for an ancestor.
  bool isAwaitingDestruction() const;

  Transform* transform() const { return &_transform; }
  /// Null while the transform is a plain one.
  RectTransform* rectTransform() const { return _transform._isRect ? &_transform : nullptr; }
  /// Makes the transform a rectangle, where it stands, unless it is one.
  RectTransform* MakeRect();

  /// On an active object the component wakes and is enabled before this returns.
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(Add(&MakeComponent<T>));
  }
  template <class T>
  T* GetOrAddComponent() {
    T* found = GetComponent<T>();
    return found ? found : AddComponent<T>();
  }

  /// In the order of adding, without the transform. Any call out may change this list.
  std::span<const std::unique_ptr<Component>> components() const { return _components; }

  /// The first component that is a `T`, which may be a base class or an interface; or null.
  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
      return transform();
    } else if constexpr (std::is_same_v<T, RectTransform>) {
      return rectTransform();
    } else {
      for (const auto& component : _components) {
        if (T* found = dynamic_cast<T*>(component.get())) return found;
      }
      return nullptr;
    }
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    AppendComponents(found);
    return found;
  }

  /// These look here first and then depth first below. With `Inactive::Skip` they leave out descendants that are
  /// themselves deactivated, with all that lies under them.
  template <class T>
  T* GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
    T* found = nullptr;
    Search(inactive, [&](const SceneObject& object) { return (found = object.GetComponent<T>()) != nullptr; });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
    std::vector<T*> found;
    AppendComponentsInChildren(found, inactive);
    return found;
  }
  template <class T>
  void AppendComponentsInChildren(std::vector<T*>& found, Inactive inactive = Inactive::Skip) const {
    Search(inactive, [&](const SceneObject& object) {
      object.AppendComponents(found);
      return false;
    });
  }

  /// Looks here first and then upwards, active or not.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* at = transform(); at; at = at->parent()) {
      if (T* found = at->object()->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  /// For the routine scheduler: asks to be told when this object is next deactivated or one of its components is
  /// destroyed. `only` is that component, or null for all.
  using StopRoutinesHook = void (*)(SceneObject& object, const Component* only);
  void HostRoutines(StopRoutinesHook stop);

 private:
  friend class Component;
  friend struct ObjectStore;
  friend class ObjectBuilder;
  friend class RectTransform;
  friend class Scenes;
  friend class Transform;
  friend void Destroy(SceneObject* object);
  friend void DestroyNow(SceneObject* object);
  friend void DestroyNow(Component* component);

  SceneObject() = default;

  template <class T>
  void AppendComponents(std::vector<T*>& found) const {
    if constexpr (std::is_base_of_v<Transform, T>) {
      if (T* own = GetComponent<T>()) found.push_back(own);
    } else {
      for (const auto& component : _components) {
        if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
      }
    }
  }

  template <class Visit>
  bool Search(Inactive inactive, const Visit& visit) const {
    if (visit(*this)) return true;
    for (const Transform* child : _transform.children()) {
      const SceneObject& below = *child->object();
      if ((inactive == Inactive::Include || below._activeSelf) && below.Search(inactive, visit)) return true;
    }
    return false;
  }

  /// Not yet active, whatever its flag: `RefreshActivation` brings it to life.
  static SceneObject* Allocate(std::string name, Transform* parent);
  /// Gives a freed object a new life, as if just made, but with the storage of its lists.
  void Renew();
  Component* Attach(Component::Factory make);
  Component* Add(Component::Factory make);
  void Remove(Component& component);
  void Dismantle();

  void JoinCurrentScene();
  void RefreshActivation();
  void SpreadActivation(bool parentActive);
  void QueueWoken(bool withDescendants);
  void Notify(void (Component::*callback)(), bool withDescendants = false);
  void NotifyTree(void (Component::*callback)()) { Notify(callback, true); }

  std::string _name;
  std::string _tag;
  int _layer = 0;
  int _instanceId = 0;
  int _scene = 0;  // counts only for a root
  size_t _storeIndex = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _persistent = false;
  bool _isTemplate = false;
  bool _doomed = false;
  bool _dying = false;
  bool _hostsRoutines = false;
  mutable RectTransform _transform;
  std::vector<std::unique_ptr<Component>> _components;
};

/// At the end of the frame; an object takes the children that it has then. Null is ignored, and so is a transform.
void Destroy(SceneObject* object);
void Destroy(Component* component);

/// The same at once.
void DestroyNow(SceneObject* object);
void DestroyNow(Component* component);

}  // namespace vostrel

#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "core/entity/type_hash_code.h"
#include "core/pools/obj_pool.h"
#include "core/text/basic_ext.h"
#include "engine/base/immortal.h"
#include "engine/base/string_map.h"

namespace vostrel {

/// What an entity asks of its components.
template <class TEntity>
class IComponent : public IReusableObj {
 public:
  virtual int hashCode() const = 0;
  virtual void Initialize(int hashCode, TEntity* entity) = 0;
  /// Hands the component back to the pool of its class. It must not add or remove components.
  virtual void OnRecycle() = 0;
  virtual void Update(float deltaTime) = 0;
};

template <class TEntity>
class GameComponent;

/// Finds the live components of a class that have asked to be found, without a scan of the entities.
template <class TEntity>
class ComponentRegistry {
 public:
  using List = std::vector<GameComponent<TEntity>*>;

  static void RegisterComponent(int hashCode, GameComponent<TEntity>* component) {
    _Components()[hashCode].push_back(component);
  }

  /// The last component of the list takes the place of the one that leaves.
  static void UnRegisterComponent(int hashCode, GameComponent<TEntity>* component) {
    if (List* list = _Find(hashCode)) IBasicExt::RemoveItemOp(*list, component);
  }

  /// The registry's own list, or null until a `T` has registered. Copy it before a walk that can kill or spawn.
  template <class T>
  static const List* GetComponents() {
    return _Find(TypeHashCode<T>::GetTypeHashCode());
  }

 private:
  static List* _Find(int hashCode) { return FindOrNull(_Components(), hashCode); }

  static std::unordered_map<int, List>& _Components() {
    struct Lists : std::unordered_map<int, List> {};
    return Immortal<Lists>();
  }
};

/// The base of an entity's pooled components.
template <class TEntity>
class GameComponent : public IComponent<TEntity> {
 public:
  int hashCode() const override { return _hashCode; }
  TEntity* entity() const { return _entity; }

  void Initialize(int hashCode, TEntity* entity) override {
    _hashCode = hashCode;
    _entity = entity;
  }

  void OnReuse() override {
    _entity = nullptr;
    UnRegisterComponent();
  }

  void Update(float /*deltaTime*/) override {}

 protected:
  void RegisterComponent() {
    if (!std::exchange(_isRegistered, true)) ComponentRegistry<TEntity>::RegisterComponent(_hashCode, this);
  }

  void UnRegisterComponent() {
    if (std::exchange(_isRegistered, false)) ComponentRegistry<TEntity>::UnRegisterComponent(_hashCode, this);
  }

  TEntity* _entity = nullptr;

 private:
  int _hashCode = 0;
  bool _isRegistered = false;
};

/// The base of an entity: at most one pooled component of each class, and the list of those updated every frame.
template <class TEntity>
class ComponentBaseMgr {
 public:
  // With room for the usual owner's components, so that a pooled owner's first installation allocates no lists.
  ComponentBaseMgr() {
    _components.reserve(kUsualComponents);
    _freePlaces.reserve(kUsualComponents);
    _componentList.reserve(kUsualComponents);
  }
  virtual ~ComponentBaseMgr() = default;

  void SetComponentEntity(TEntity* entity) { _e = entity; }
  void StartComponentsUpdate() { _isUpdate = true; }
  void StopComponentsUpdate() { _isUpdate = false; }

  /// Only the call that adds the component decides whether it is updated.
  template <class T>
  T* GetOrAddComponent(bool isAddUpdateList) {
    if (T* present = GetComponent<T>()) return present;
    const int key = TypeHashCode<T>::GetTypeHashCode();
    T* component = ObjPool::Get<T>();
    static_cast<IComponent<TEntity>*>(component)->Initialize(key, _e);
    _FreePlace() = {key, component};
    if (isAddUpdateList) _componentList.push_back(component);
    return component;
  }

  template <class T>
  T* GetComponent() const {
    const size_t index = _IndexOf<T>();
    return index < _components.size() ? static_cast<T*>(_components[index].component) : nullptr;
  }

  template <class T>
  bool IsHasComponent() const {
    return _IndexOf<T>() < _components.size();
  }

  template <class T>
  void RemoveComponent() {
    const size_t index = _IndexOf<T>();
    if (index == _components.size()) return;
    IComponent<TEntity>* component = std::exchange(_components[index], {}).component;
    _freePlaces.push_back(index);
    std::erase(_componentList, component);
    component->OnRecycle();
  }

  void ClearComponents() {
    StopComponentsUpdate();
    ForEachComponent([](IComponent<TEntity>& component) { component.OnRecycle(); });
    _components.clear();
    _freePlaces.clear();
    _componentList.clear();
  }

  /// Asks the processor to fetch the components that `UpdateComponents` will call, for an owner updated soon.
  void PrefetchComponents() const {
    if (!_isUpdate) return;
    for (IComponent<TEntity>* component : _componentList) __builtin_prefetch(component);
  }

  /// A component added meanwhile is updated in the same walk; removing one already updated skips the next for a frame.
  virtual void UpdateComponents(float deltaTime) {
    if (!_isUpdate) return;
    for (size_t i = 0; i < _componentList.size(); ++i) _componentList[i]->Update(deltaTime);
  }

 protected:
  /// Visits the components in the order of adding, a later one standing in the place last vacated. `visit` may change
  /// the container. `T` is a base class of them all.
  template <class T = IComponent<TEntity>>
  void ForEachComponent(auto visit) {
    for (size_t i = 0; i < _components.size(); ++i) {
      if (auto* component = _components[i].component) visit(static_cast<T&>(*component));
    }
  }

 private:
  struct Place {
    int key = 0;
    IComponent<TEntity>* component = nullptr;
  };

  template <class T>
  size_t _IndexOf() const {
    const int key = TypeHashCode<T>::GetTypeHashCode();
    size_t index = 0;
    while (index < _components.size() && _components[index].key != key) ++index;
    return index;
  }

  Place& _FreePlace() {
    if (_freePlaces.empty()) return _components.emplace_back();
    Place& place = _components[_freePlaces.back()];
    _freePlaces.pop_back();
    return place;
  }

  static constexpr size_t kUsualComponents = 12;

  bool _isUpdate = false;
  TEntity* _e = nullptr;
  std::vector<Place> _components;
  std::vector<size_t> _freePlaces;
  std::vector<IComponent<TEntity>*> _componentList;
};

}  // namespace vostrel

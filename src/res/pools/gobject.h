#pragma once

#include <string>
#include <string_view>

#include "engine/base/delegate.h"
#include "engine/scene/scene_object.h"

namespace vostrel {

enum class GObjType { Obj, Fx };

/// On the root of every pooled instance: knows where the instance came from, and sends it back.
class GObject : public Component {
 public:
  using AssetRecycleDelegate = Delegate<void(std::string_view assetPath, std::string_view assetName, GObject&)>;

  /// Gives the instance back to its pool, or destroys one that has none. Handles to this component die, so its user
  /// cannot disturb the next one. A second call is an error line.
  void Recycle();

  const std::string& assetName() const { return _assetName; }
  GObjType objType() const { return _objType; }
  bool isUsed() const { return _isUsed; }

  Transform* trans() const { return transform(); }
  Vector3 position() const { return trans()->position(); }
  Vector3 eulerAngles() const { return trans()->eulerAngles(); }
  Vector3 forward() const { return trans()->forward(); }
  void SetForward(Vector3 forward) { trans()->SetForward(forward); }
  Quaternion rotation() const { return trans()->rotation(); }
  void SetRotation(Quaternion rotation) { trans()->SetRotation(rotation); }

  void SetActive(bool active) { object()->SetActive(active); }
  void SetParent(Transform* parent, bool worldPositionStays);
  Transform* Find(std::string_view path) const { return trans()->Find(path); }
  template <class T>
  T* GetOrAddComponment() {
    return object()->GetOrAddComponent<T>();
  }
  RectTransform* AddRectTransform() { return object()->MakeRect(); }

  /// Puts every renderer of the instance `order` above its own sorting order, in place of any earlier offset.
  void AddSortingOrder(int order);
  void ResetSortingOrder() { AddSortingOrder(0); }
  /// Wipes the instance's trails, which would otherwise lead back to where it was last used.
  void ClearTailRenderers();

  /// Undoes what earlier users did to the root's local position and rotation, to the layer and to the sorting order.
  void RestoreLook();
  /// Gives the root's sorting group its template's values; one that an earlier user added is off for this use.
  void RestoreSortingGroup();

 private:
  friend class EngineObjPool;

  /// The root as its template has it.
  struct Look {
    Vector3 position;
    Quaternion rotation;
    int layer = 0;
    bool hasSortingGroup = false;
    std::string sortingLayer;
    int sortingOrder = 0;
  };

  void RememberLook();

  Look _look;
  Weak<Component> _suspendedGroup;
  int _addedSortingOrder = 0;
  bool _isUsed = true;
  std::string _assetName;
  std::string _assetPath;
  GObjType _objType = GObjType::Obj;
  AssetRecycleDelegate _recycleHandler;
};

}  // namespace vostrel

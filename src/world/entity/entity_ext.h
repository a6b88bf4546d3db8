#pragma once

#include "engine/scene/scene_object.h"
#include "world/entity/entity.h"

namespace vostrel {

/// Questions about entities, and ways to turn them. An entity that is null or removed is left alone.
struct EntityExt {
  static bool CheckValid(const Entity* e) { return e && !e->IsSetFlag(EntityFlag::IsDestroy); }
  /// Also true for one that is not valid.
  static bool CheckDead(const Entity* e) { return !CheckValid(e) || e->IsDead(); }

  /// Whether the entity's camp has a bit of the mask.
  static bool IsSameCamp(const Entity* e, int campType) {
    return CheckValid(e) && (e->dbase().campType & campType) != 0;
  }
  static bool IsFriendly(const Entity* src, const Entity* dst) {
    return CheckValid(src) && CheckValid(dst) && src->dbase().campType == dst->dbase().campType;
  }
  static bool IsEnemy(const Entity* src, const Entity* dst) {
    return CheckValid(src) && CheckValid(dst) && src->dbase().campType != dst->dbase().campType;
  }

  static void SetActive(Entity* e, bool active);
  /// The engine's components on the actor's object.
  template <class T>
  static T* GetComponent(const Entity* e) {
    SceneObject* object = _ActorObject(e);
    return object ? object->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* GetOrAddComponent(Entity* e) {
    SceneObject* object = _ActorObject(e);
    return object ? object->GetOrAddComponent<T>() : nullptr;
  }

  /// Turns about the vertical, if the entity is allowed to.
  static void FaceTo(Entity* src, const Entity* dst);

  /// For a world seen from the side, where an unturned actor faces +x.
  static Vector3 Get2DForward(const Entity* e);
  static Vector3 Get2DRight(const Entity* e);
  static void FaceTo2D(Entity* src, float xPos);
  static void FaceTo2D(Entity* src, const Entity* dst);
  /// Faces the point and tilts towards it.
  static void LookAt2D(Entity* src, Vector3 pos);

 private:
  static SceneObject* _ActorObject(const Entity* e);
};

struct EntityHelper {
  static int CalcAttribVal(int val, float rate) { return FloorToInt(static_cast<float>(val) * rate); }
  /// A rid that no entity has, with the kind in bits 16 and up.
  static int GenerateCSObjId(EntityType eType);
  /// Removes a valid entity from the world.
  static void UnLoad(Entity* e);
  /// Puts the position on the ground.
  static void AdjustPosHeight(const Entity* e, Vector3& pos);
};

}  // namespace vostrel

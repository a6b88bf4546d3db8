/*
 * Offers scene objects, components and transforms to Lua. Scripts may read any object they hold,
 * but destroying one, switching it on or off or giving it a new parent first passes UnlessService,
 * which refuses the client's own services. Lookups by class name from an object and from a
 * component share one search.
 */
#include "core/scene/singleton_behaviour.h"
#include "engine/lua/lua_binder.h"
#include "engine/scene/scene_object.h"

namespace vostrel {
namespace {

// Tries the transform first, then the components in their order, and answers the first that is an
// instance of the named class, or null when none is.
Component* GetComponent(SceneObject& object, std::string_view className) {
  if (LuaBinder::IsInstance(*object.transform(), className)) return object.transform();
  for (const auto& component : object.components()) {
    if (LuaBinder::IsInstance(*component, className)) return component.get();
  }
  return nullptr;
}

// Hands back the same object so that the check can sit inside the call it guards; on a service the
// throw comes before anything has changed.
SceneObject& UnlessService(SceneObject& object) {
  if (object.GetComponent<ServiceBehaviour>()) throw LuaError(object.name() + " is a service of the client");
  return object;
}

// The properties activeSelf and activeInHierarchy have no setter, so a script changes the active
// state through SetActive and its check.
void BindSceneObject(LuaBinder& lua) {
  lua.Class<SceneObject>("SceneObject")
      .Function<&SceneObject::Create>("New", nullptr)
      .Function<&SceneObject::FindActive>("Find")
      .Method("Destroy", [](SceneObject& self) { Destroy(&UnlessService(self)); })
      .Method("SetActive", [](SceneObject& self, bool active) { UnlessService(self).SetActive(active); })
      .Method<&GetComponent>("GetComponent")
      .Property<&SceneObject::name, &SceneObject::SetName>("name")
      .Property<&SceneObject::tag, &SceneObject::SetTag>("tag")
      .Property<&SceneObject::layer, &SceneObject::SetLayer>("layer")
      .Property<&SceneObject::activeSelf>("activeSelf")
      .Property<&SceneObject::activeInHierarchy>("activeInHierarchy")
      .Property<&SceneObject::transform>("transform");
}

void BindComponent(LuaBinder& lua) {
  // Searches the whole object that owns the component, so it can answer a neighbour.
  lua.Class<Component>("Component")
      .Method("GetComponent", [](Component& self, std::string_view name) { return GetComponent(*self.object(), name); })
      .Property<&Component::name>("name")
      .Property<&Component::object>("object")
      .Property<&Component::transform>("transform")
      .Property<&Component::enabled, &Component::SetEnabled>("enabled");
}

// Names Component as its base, and leaves `parent` without a setter so that a new parent goes
// through SetParent.
void BindTransform(LuaBinder& lua) {
  lua.Class<Transform, Component>("Transform")
      .Method("SetParent",
              [](Transform& self, Transform* parent, std::optional<bool> keepWorldPose) {
                UnlessService(*self.object());
                // Left out, the flag counts as true: the object stays where it is in the world.
                // With false it keeps its local values and moves with the new parent.
                return self.SetParent(parent, keepWorldPose.value_or(true) ? Keep::WorldPose : Keep::LocalValues);
              })
      .Method<&Transform::GetChild>("GetChild")
      .Method<&Transform::Find>("Find")
      .Method<&Transform::TransformPoint>("TransformPoint")
      .Method<&Transform::InverseTransformPoint>("InverseTransformPoint")
      .Property<&Transform::parent>("parent")
      .Property<&Transform::childCount>("childCount")
      .Property<&Transform::siblingIndex, &Transform::SetSiblingIndex>("siblingIndex")
      .Property<&Transform::position, &Transform::SetPosition>("position")
      .Property<&Transform::localPosition, &Transform::SetLocalPosition>("localPosition")
      .Property<&Transform::rotation, &Transform::SetRotation>("rotation")
      .Property<&Transform::localRotation, &Transform::SetLocalRotation>("localRotation")
      .Property<&Transform::eulerAngles, &Transform::SetEulerAngles>("eulerAngles")
      .Property<&Transform::localEulerAngles, &Transform::SetLocalEulerAngles>("localEulerAngles")
      .Property<&Transform::localScale, &Transform::SetLocalScale>("localScale")
      .Property<&Transform::forward, &Transform::SetForward>("forward");
}

// Objects in one file are constructed from top to bottom, so Component is handed over before
// Transform, which is built on it.
const LuaBinding kSceneObject(&BindSceneObject);
const LuaBinding kComponent(&BindComponent);
const LuaBinding kTransform(&BindTransform);

}  // namespace
}  // namespace vostrel

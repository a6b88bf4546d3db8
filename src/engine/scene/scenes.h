#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vostrel {

class SceneObject;

/// The scenes that are loaded, side by side. Only roots belong to one: a new root that is not persistent joins the
/// scene loaded last or, while none is loaded, the next.
class Scenes {
 public:
  /// Begins an empty scene, which the roots made from now on join.
  static void Open(std::string name);
  /// Destroys the roots of the last scene of that name, at once. False when there is none.
  static bool Unload(std::string_view name);

  static bool IsLoaded(std::string_view name);
  /// Oldest first.
  static std::vector<std::string> loadedNames();
  /// The roots of the last scene of that name, oldest first.
  static std::vector<SceneObject*> RootsOf(std::string_view name);
  /// The earliest made active object with that tag, in a scene or persistent; or null. It looks at every object.
  static SceneObject* FindTagged(std::string_view tag);

 private:
  friend class SceneObject;

  static int current();
};

}  // namespace vostrel

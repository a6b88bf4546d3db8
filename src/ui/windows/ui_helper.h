#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/format.h"
#include "engine/math/vector.h"

namespace vostrel {

class Image;
struct PointerEvent;
struct RaycastHit;
class SceneObject;
class UIBehaviour;

class UIHelper {
 public:
  /// The nearest window at or above an object, or null.
  static UIBehaviour* GetParentUI(const SceneObject* sceneObject);
  /// Replaces the contents of `list` with what lies under a screen point, the topmost first.
  static void GetOverUIObjects(Vector2 position, std::vector<RaycastHit>& list);
  static void GetOverUIObjects(const PointerEvent& eventData, std::vector<RaycastHit>& list);
  static bool IsPointerOverUIObject(int fingerId);

  /// Where the moving edge of a filled image is, from the centre of its rectangle.
  static Vector2 CalcHorizontalFillPos(const Image& img);
  static Vector2 CalcVerticalFillPos(const Image& img);
  /// On the largest circle in the rectangle, whose diameter `offset` widens.
  static Vector2 Calc360FillPos(const Image& img, float offset = 0);

  static std::string FormatStr(std::string_view str, const auto&... args) { return Format(str, args...); }
  /// In the system's browser, or the application that is registered for the address.
  static void OpenUrl(std::string_view url);
  static std::string GetUIExtendDirName(std::string_view uiName) { return Format("{0}UIs", uiName); }
};

}  // namespace vostrel

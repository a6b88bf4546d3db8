#pragma once

// The geometry and the sibling order of a window's children, by name. A missing child is an error line, and the result
// is zero. Where a rectangle is needed, a child that is none throws. The line names the operation by `funName`: the
// member that the script called.

#include <string>
#include <string_view>

#include "engine/lua/lua_value.h"
#include "engine/math/vector.h"

namespace vostrel {

class UIBase;

float GetRectWidth(UIBase& ui, LuaMemberName funName, std::string_view uiName);
float GetRectHeight(UIBase& ui, LuaMemberName funName, std::string_view uiName);
Vector2 GetRectSize(UIBase& ui, LuaMemberName funName, std::string_view uiName);

Vector2 GetSizeDelta(UIBase& ui, std::string_view uiName);
float GetSizeDeltaX(UIBase& ui, LuaMemberName funName, std::string_view uiName);
float GetSizeDeltaY(UIBase& ui, LuaMemberName funName, std::string_view uiName);
void SetSizeDelta(UIBase& ui, LuaMemberName funName, std::string_view uiName, Vector2 size);
void SetSizeDeltaX(UIBase& ui, LuaMemberName funName, std::string_view uiName, float x);
void SetSizeDeltaY(UIBase& ui, LuaMemberName funName, std::string_view uiName, float y);
void ScaleSizeDelta(UIBase& ui, LuaMemberName funName, std::string_view uiName, float scaleX, float scaleY);
void AddSizeDelta(UIBase& ui, LuaMemberName funName, std::string_view uiName, float x, float y);
void SetSizeDeltaTop(UIBase& ui, std::string_view uiName, float top);
void SetOffsetTop(UIBase& ui, LuaMemberName funName, std::string_view uiName, float y);
void SetOffsetBottom(UIBase& ui, LuaMemberName funName, std::string_view uiName, float y);
void SetWidthWithCurrentAnchors(UIBase& ui, std::string_view uiName, float size);
void SetHeightWithCurrentAnchors(UIBase& ui, std::string_view uiName, float size);

Vector2 GetAnchoredPosition(UIBase& ui, LuaMemberName funName, std::string_view uiName);
void SetAnchoredPosition(UIBase& ui, LuaMemberName funName, std::string_view uiName, Vector2 position);
void SetAnchoredPositionX(UIBase& ui, LuaMemberName funName, std::string_view uiName, float x);
void SetAnchoredPositionY(UIBase& ui, LuaMemberName funName, std::string_view uiName, float y);
Vector3 GetAnchoredPosition3D(UIBase& ui, LuaMemberName funName, std::string_view uiName);
void SetAnchoredPosition3D(UIBase& ui, LuaMemberName funName, std::string_view uiName, Vector3 position);

Vector3 GetPosition(UIBase& ui, LuaMemberName funName, std::string_view uiName);
void SetPosition(UIBase& ui, LuaMemberName funName, std::string_view uiName, Vector3 position);
void SetPositionForTarget(UIBase& ui, LuaMemberName funName, std::string_view uiName, std::string_view targetName);
Vector3 GetLocalPosition(UIBase& ui, LuaMemberName funName, std::string_view uiName);
void SetLocalPosition(UIBase& ui, LuaMemberName funName, std::string_view uiName, Vector3 position);
void SetLocalPositionX(UIBase& ui, LuaMemberName funName, std::string_view uiName, float x);
void AddLocalPosition(UIBase& ui, LuaMemberName funName, std::string_view uiName, Vector3 offset);
/// Euler angles in degrees.
void SetRotation(UIBase& ui, LuaMemberName funName, std::string_view uiName, Vector3 angles);
void SetLocalRotation(UIBase& ui, LuaMemberName funName, std::string_view uiName, Vector3 angles);
/// Both set the local scale.
void SetScale(UIBase& ui, LuaMemberName funName, std::string_view uiName, Vector3 scale);
void SetLocalScale(UIBase& ui, LuaMemberName funName, std::string_view uiName, Vector3 scale);

/// Where the main camera shows a point of the world, in the window's own space.
Vector3 GetUIPosByWorld(UIBase& ui, Vector3 world);
void SetUIPosByWorld(UIBase& ui, std::string_view uiName, Vector3 world);
/// The child's pivot, or its centre, in the space of the UI root.
Vector3 InverseTransformPoint2UIRoot(UIBase& ui, LuaMemberName funName, std::string_view uiName);
Vector3 InverseTransformCenterPoint2UIRoot(UIBase& ui, LuaMemberName funName, std::string_view uiName);
Vector3 InverseTransformPoint2AnotherUI(UIBase& ui, LuaMemberName funName, std::string_view sourceName,
                                        std::string_view targetName);
/// Not for scripts: these two report under the name of the operation that uses them.
Vector3 InverseTransformPoint(UIBase& ui, std::string_view funName, std::string_view uiName, Vector3 world,
                              Vector2 offset);
Vector3 TransformPoint(UIBase& ui, std::string_view funName, std::string_view uiName, Vector3 local);
/// A point of the source's space in the target's.
Vector3 GetInverseTransformPointAssignTier(UIBase& ui, LuaMemberName funName, std::string_view targetName,
                                           std::string_view sourceName, Vector3 local);

/// The child stays where it is on the screen, and keeps its name.
void SetParent(UIBase& ui, LuaMemberName funName, std::string_view uiName, std::string_view parentName);
void SetAsFirstSibling(UIBase& ui, LuaMemberName funName, std::string_view uiName);
void SetAsLastSibling(UIBase& ui, LuaMemberName funName, std::string_view uiName);
void SetSiblingIndex(UIBase& ui, std::string_view uiName, int index);
/// The name of the child's own child at that index, or the empty text.
std::string GetSibingIndexName(UIBase& ui, LuaMemberName funName, std::string_view uiName, int index);
/// The child's own children.
void HideChilds(UIBase& ui, std::string_view uiName);
void ShowChilds(UIBase& ui, std::string_view uiName);

}  // namespace vostrel

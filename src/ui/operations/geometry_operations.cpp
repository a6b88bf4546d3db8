#include "ui/operations/geometry_operations.h"

#include <stdexcept>

#include "app/services/camera_mgr.h"
#include "core/log/log.h"
#include "core/scene/engine_ext.h"
#include "ui/windows/ui_base.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

/// In `line`, {0} is the window's name, {1} the child's and {2} the operation's.
Transform* FindOrLog(UIBase& ui, std::string_view uiName, std::string_view line, std::string_view funName = "") {
  Transform* child = ui.FindChildUI(uiName);
  if (!child) Log::Err<UIBase>(line, ui.uiName(), uiName, funName);
  return child;
}

Transform* Child(UIBase& ui, std::string_view uiName, std::string_view funName) {
  return FindOrLog(ui, uiName, "{2} error, child ui[{0}：{1}] not found! ", funName);
}

Transform* Sibling(UIBase& ui, std::string_view uiName, std::string_view funName) {
  return FindOrLog(ui, uiName, "{2}({1}) fail, child UI is null", funName);
}

RectTransform* AsRect(const Transform* child) {
  if (!child) return nullptr;
  if (RectTransform* rect = child->rectTransform()) return rect;
  throw std::invalid_argument(Format("The child \"{0}\" is not a rectangle.", child->name()));
}

RectTransform* ChildRect(UIBase& ui, std::string_view uiName, std::string_view funName) {
  return AsRect(Child(ui, uiName, funName));
}

Vector2 RectSize(const RectTransform* rect) { return rect ? rect->rect().size() : Vector2{}; }
Vector2 SizeDelta(const RectTransform* rect) { return rect ? rect->sizeDelta() : Vector2{}; }

void SetTop(RectTransform* rect, float y) {
  if (rect) rect->SetOffsetMax({rect->offsetMax().x, y});
}

Vector3 InUIRoot(const Transform& child) {
  return UIMgr::uiRootRect() ? UIMgr::uiRootRect()->InverseTransformPoint(child.position()) : Vector3{};
}

}  // namespace

float GetRectWidth(UIBase& ui, LuaMemberName funName, std::string_view uiName) {
  return RectSize(ChildRect(ui, uiName, funName)).x;
}
float GetRectHeight(UIBase& ui, LuaMemberName funName, std::string_view uiName) {
  return RectSize(ChildRect(ui, uiName, funName)).y;
}
Vector2 GetRectSize(UIBase& ui, LuaMemberName funName, std::string_view uiName) {
  return RectSize(ChildRect(ui, uiName, funName));
}

Vector2 GetSizeDelta(UIBase& ui, std::string_view uiName) {
  return SizeDelta(AsRect(FindOrLog(ui, uiName, "UIBehaviour[{0}].GetSizeDelta error, child ui[{1}] not found! ")));
}

float GetSizeDeltaX(UIBase& ui, LuaMemberName funName, std::string_view uiName) {
  return SizeDelta(ChildRect(ui, uiName, funName)).x;
}
float GetSizeDeltaY(UIBase& ui, LuaMemberName funName, std::string_view uiName) {
  return SizeDelta(ChildRect(ui, uiName, funName)).y;
}

void SetSizeDelta(UIBase& ui, LuaMemberName funName, std::string_view uiName, Vector2 size) {
  if (auto* rect = ChildRect(ui, uiName, funName)) rect->SetSizeDelta(size);
}

void SetSizeDeltaX(UIBase& ui, LuaMemberName funName, std::string_view uiName, float x) {
  if (auto* rect = ChildRect(ui, uiName, funName)) rect->SetSizeDelta({x, rect->sizeDelta().y});
}

void SetSizeDeltaY(UIBase& ui, LuaMemberName funName, std::string_view uiName, float y) {
  if (auto* rect = ChildRect(ui, uiName, funName)) rect->SetSizeDelta({rect->sizeDelta().x, y});
}

void ScaleSizeDelta(UIBase& ui, LuaMemberName funName, std::string_view uiName, float scaleX, float scaleY) {
  if (auto* rect = ChildRect(ui, uiName, funName)) {
    rect->SetSizeDelta(Scale(rect->sizeDelta(), Vector2{scaleX, scaleY}));
  }
}

void AddSizeDelta(UIBase& ui, LuaMemberName funName, std::string_view uiName, float x, float y) {
  if (auto* rect = ChildRect(ui, uiName, funName)) rect->SetSizeDelta(rect->sizeDelta() + Vector2{x, y});
}

void SetSizeDeltaTop(UIBase& ui, std::string_view uiName, float top) {
  SetTop(ChildRect(ui, uiName, "SetSizeDeltaTop"), top);
}

void SetOffsetTop(UIBase& ui, LuaMemberName funName, std::string_view uiName, float y) {
  SetTop(ChildRect(ui, uiName, funName), y);
}

void SetOffsetBottom(UIBase& ui, LuaMemberName funName, std::string_view uiName, float y) {
  if (auto* rect = ChildRect(ui, uiName, funName)) rect->SetOffsetMin({rect->offsetMin().x, y});
}

void SetWidthWithCurrentAnchors(UIBase& ui, std::string_view uiName, float size) {
  if (auto* rect = ChildRect(ui, uiName, "SetSizeWithCurrentAnchors")) rect->SetSizeOnAxis(0, size);
}

void SetHeightWithCurrentAnchors(UIBase& ui, std::string_view uiName, float size) {
  if (auto* rect = ChildRect(ui, uiName, "SetSizeWithCurrentAnchors")) rect->SetSizeOnAxis(1, size);
}

Vector2 GetAnchoredPosition(UIBase& ui, LuaMemberName funName, std::string_view uiName) {
  const auto* rect = ChildRect(ui, uiName, funName);
  return rect ? rect->anchoredPosition() : Vector2{};
}

void SetAnchoredPosition(UIBase& ui, LuaMemberName funName, std::string_view uiName, Vector2 position) {
  if (auto* rect = ChildRect(ui, uiName, funName)) rect->SetAnchoredPosition(position);
}

void SetAnchoredPositionX(UIBase& ui, LuaMemberName funName, std::string_view uiName, float x) {
  if (auto* rect = ChildRect(ui, uiName, funName)) {
    rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
  }
}

void SetAnchoredPositionY(UIBase& ui, LuaMemberName funName, std::string_view uiName, float y) {
  if (auto* rect = ChildRect(ui, uiName, funName)) {
    rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
  }
}

Vector3 GetAnchoredPosition3D(UIBase& ui, LuaMemberName funName, std::string_view uiName) {
  const auto* rect = ChildRect(ui, uiName, funName);
  return rect ? rect->anchoredPosition3D() : Vector3{};
}

void SetAnchoredPosition3D(UIBase& ui, LuaMemberName funName, std::string_view uiName, Vector3 position) {
  if (auto* rect = ChildRect(ui, uiName, funName)) rect->SetAnchoredPosition3D(position);
}

Vector3 GetPosition(UIBase& ui, LuaMemberName funName, std::string_view uiName) {
  const auto* child = Child(ui, uiName, funName);
  return child ? child->position() : Vector3{};
}

void SetPosition(UIBase& ui, LuaMemberName funName, std::string_view uiName, Vector3 position) {
  if (auto* child = Child(ui, uiName, funName)) child->SetPosition(position);
}

void SetPositionForTarget(UIBase& ui, LuaMemberName funName, std::string_view uiName, std::string_view targetName) {
  auto* child = Child(ui, uiName, funName);
  const auto* target = child ? Child(ui, targetName, funName) : nullptr;
  if (target) child->SetPosition(target->position());
}

Vector3 GetLocalPosition(UIBase& ui, LuaMemberName funName, std::string_view uiName) {
  const auto* child = Child(ui, uiName, funName);
  return child ? child->localPosition() : Vector3{};
}

void SetLocalPosition(UIBase& ui, LuaMemberName funName, std::string_view uiName, Vector3 position) {
  if (auto* child = Child(ui, uiName, funName)) child->SetLocalPosition(position);
}

void SetLocalPositionX(UIBase& ui, LuaMemberName funName, std::string_view uiName, float x) {
  if (auto* child = Child(ui, uiName, funName)) {
    child->SetLocalPosition({x, child->localPosition().y, child->localPosition().z});
  }
}

void AddLocalPosition(UIBase& ui, LuaMemberName funName, std::string_view uiName, Vector3 offset) {
  if (auto* child = Child(ui, uiName, funName)) child->SetLocalPosition(child->localPosition() + offset);
}

void SetRotation(UIBase& ui, LuaMemberName funName, std::string_view uiName, Vector3 angles) {
  if (auto* child = Child(ui, uiName, funName)) child->SetEulerAngles(angles);
}

void SetLocalRotation(UIBase& ui, LuaMemberName funName, std::string_view uiName, Vector3 angles) {
  if (auto* child = Child(ui, uiName, funName)) child->SetLocalEulerAngles(angles);
}

void SetScale(UIBase& ui, LuaMemberName funName, std::string_view uiName, Vector3 scale) {
  if (auto* child = Child(ui, uiName, funName)) child->SetLocalScale(scale);
}

void SetLocalScale(UIBase& ui, LuaMemberName funName, std::string_view uiName, Vector3 scale) {
  if (auto* child = Child(ui, uiName, funName)) child->SetLocalScale(scale);
}

Vector3 GetUIPosByWorld(UIBase& ui, Vector3 world) {
  return WithZ(ScreenToLocal(ui.transform(), CameraMgr::WorldToScreenPoint(world).xy()).value_or(Vector2{}), 0);
}

void SetUIPosByWorld(UIBase& ui, std::string_view uiName, Vector3 world) {
  // Reports as the operation that it ends in.
  SetAnchoredPosition(ui, {"SetAnchoredPosition"}, uiName, GetUIPosByWorld(ui, world).xy());
}

Vector3 InverseTransformPoint2UIRoot(UIBase& ui, LuaMemberName funName, std::string_view uiName) {
  const auto* child = Child(ui, uiName, funName);
  return child ? InUIRoot(*child) : Vector3{};
}

Vector3 InverseTransformCenterPoint2UIRoot(UIBase& ui, LuaMemberName funName, std::string_view uiName) {
  const auto* rect = ChildRect(ui, uiName, funName);
  return rect ? InUIRoot(*rect) + WithZ(rect->rect().center(), 0) : Vector3{};
}

Vector3 InverseTransformPoint2AnotherUI(UIBase& ui, LuaMemberName funName, std::string_view sourceName,
                                        std::string_view targetName) {
  const auto* source = Child(ui, sourceName, funName);
  const auto* target = source ? Child(ui, targetName, funName) : nullptr;
  return target ? target->InverseTransformPoint(source->position()) : Vector3{};
}

Vector3 InverseTransformPoint(UIBase& ui, std::string_view funName, std::string_view uiName, Vector3 world,
                              Vector2 offset) {
  const auto* child = Child(ui, uiName, funName);
  return child ? child->InverseTransformPoint(world + WithZ(offset, 0)) : Vector3{};
}

Vector3 TransformPoint(UIBase& ui, std::string_view funName, std::string_view uiName, Vector3 local) {
  const auto* child = Child(ui, uiName, funName);
  return child ? child->TransformPoint(local) : Vector3{};
}

Vector3 GetInverseTransformPointAssignTier(UIBase& ui, LuaMemberName funName, std::string_view targetName,
                                           std::string_view sourceName, Vector3 local) {
  return InverseTransformPoint(ui, funName, targetName, TransformPoint(ui, funName, sourceName, local), {});
}

void SetParent(UIBase& ui, LuaMemberName funName, std::string_view uiName, std::string_view parentName) {
  auto* child = Child(ui, uiName, funName);
  auto* parent = child ? Child(ui, parentName, funName) : nullptr;
  if (parent && child->parent() != parent) child->SetParent(parent, Keep::WorldPose);
}

void SetAsFirstSibling(UIBase& ui, LuaMemberName funName, std::string_view uiName) {
  if (auto* child = Sibling(ui, uiName, funName)) child->SetAsFirstSibling();
}

void SetAsLastSibling(UIBase& ui, LuaMemberName funName, std::string_view uiName) {
  if (auto* child = Sibling(ui, uiName, funName)) child->SetAsLastSibling();
}

void SetSiblingIndex(UIBase& ui, std::string_view uiName, int index) {
  auto* child = FindOrLog(ui, uiName, "UIBase[{0}].SetSiblingIndex error, child ui[{1}] not found!");
  if (child) child->SetSiblingIndex(index);
}

std::string GetSibingIndexName(UIBase& ui, LuaMemberName funName, std::string_view uiName, int index) {
  const auto* parent = Sibling(ui, uiName, funName);
  const auto* child = parent ? parent->GetChild(index) : nullptr;
  return child ? child->name() : "";
}

void HideChilds(UIBase& ui, std::string_view uiName) {
  if (auto* child = FindOrLog(ui, uiName, "child[{1}] is not exist")) EngineExt::HideChilds(child);
}

void ShowChilds(UIBase& ui, std::string_view uiName) {
  if (auto* child = FindOrLog(ui, uiName, "[ShowChilds]Child UI[{0}:{1}] is not exist")) EngineExt::ShowChilds(child);
}

}  // namespace vostrel

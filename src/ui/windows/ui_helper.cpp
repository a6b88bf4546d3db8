/*
 * Finds windows and objects under the pointer, and works out where the moving edge of a partly
 * filled image lies. The lookups forward to the scene, raycaster and pointer system; the fill
 * positions are computed from the image's rectangle, origin and amount.
 */
#include "ui/windows/ui_helper.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/image.h"
#include "engine/canvas/pointer_system.h"
#include "engine/canvas/raycaster.h"
#include "engine/host/url_opener.h"
#include "engine/math/scalar.h"
#include "ui/windows/ui_behaviour.h"

namespace vostrel {
namespace {

Vector2 SizeOf(const Image& img) { return img.rectTransform()->rect().size(); }

/// Origin 1 is the right or the top.
float FillEdge(const Image& img, float length) {
  // At a length of 200 and a fill of 0.75, the edge is at 50 from the centre, or at -50 with
  // origin 1.
  return (img.fillOrigin() == 1 ? -length : length) * (img.fillAmount() - 0.5f);
}

}  // namespace

UIBehaviour* UIHelper::GetParentUI(const SceneObject* sceneObject) {
  return sceneObject ? sceneObject->GetComponentInParent<UIBehaviour>() : nullptr;
}

void UIHelper::GetOverUIObjects(Vector2 position, std::vector<RaycastHit>& list) {
  PointerEvent event;
  event.position = position;
  GetOverUIObjects(event, list);
}

void UIHelper::GetOverUIObjects(const PointerEvent& eventData, std::vector<RaycastHit>& list) {
  Raycaster::RaycastAll(eventData, list);
}

bool UIHelper::IsPointerOverUIObject(int fingerId) { return PointerSystem::IsOverUi(fingerId); }

Vector2 UIHelper::CalcHorizontalFillPos(const Image& img) { return {FillEdge(img, SizeOf(img).x), 0}; }
Vector2 UIHelper::CalcVerticalFillPos(const Image& img) { return {0, FillEdge(img, SizeOf(img).y)}; }

Vector2 UIHelper::Calc360FillPos(const Image& img, float offset) {
  // The offset is added to the diameter: 100 by 80 with an offset of 10 gives a radius of 45.
  const float radius = (std::min(SizeOf(img).x, SizeOf(img).y) + offset) / 2;
  // The origins are the bottom, the right, the top and the left, and the fill runs clockwise.
  const int origin = img.fillOrigin();
  // Angles count anticlockwise from the right, so origins 0, 1 and 2 start at -90, 0 and 90
  // degrees. Origin 3, like an unknown one, starts at -180.
  const float start = origin >= 0 && origin <= 2 ? 90 * static_cast<float>(origin - 1) : -180;
  // Subtracting makes the fill clockwise: from the top at 0.25, 90 - 90 = 0 degrees, the right
  // side.
  const float angle = (start - 360 * img.fillAmount()) * kDegToRad;
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

void UIHelper::OpenUrl(std::string_view url) { OpenInSystem(url); }

}  // namespace vostrel

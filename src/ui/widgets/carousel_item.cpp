/*
 * Turns clicks and drags into calls on a carousel, which the classes here hold weakly. A click on
 * an item's button asks the carousel to centre that item. A drag arrives either as pointer events
 * on the item or as touches whose ray hits a collider, and both ways end in the carousel's move
 * and end methods.
 */
#include "ui/widgets/carousel_item.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/log/log.h"
#include "engine/base/numbers.h"
#include "engine/canvas/graphic.h"
#include "engine/render/box_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "ui/widgets/carousel_view.h"
#include "ui/widgets/ui_button.h"

namespace vostrel {
namespace {

const ComponentRegistration<CarouselItem, UICarouselItem, UDragCarouselView, DragCarouselView, CarouselDragController>
    kRegistration{"CarouselItem", "UICarouselItem", "UDragCarouselView", "DragCarouselView", "CarouselDragController"};

bool CheckView(const Weak<CarouselView>& view) {
  if (!view) Log::Warn<CarouselView>("The current component does not exist CarouselView");
  return static_cast<bool>(view);
}

}  // namespace

void CarouselItem::Join(CarouselView& view, int curveOffSetIndex, float centerOffSet) {
  _view = &view;
  _curveOffSetIndex = curveOffSetIndex;
  _dCurveCenterOffset = centerOffSet;
}

void CarouselItem::OnClickCarouselItem() {
  // `true` marks a click by the user, which the carousel ignores while it is being dragged.
  if (CheckView(_view)) _view->SetHorizontalTargetItemIndex(*this, true);
}

void UICarouselItem::SetItemDepth(float depthCurveValue, int /*depthFactor*/, int itemCount) {
  // A depth of 0.5 among 4 items gives sibling index 2; negative values become 0.
  transform()->SetSiblingIndex(std::max(SaturatingInt(depthCurveValue * static_cast<float>(itemCount)), 0));
}

void UICarouselItem::OnStart() {
  auto* button = object()->GetComponent<UIButton>();
  // The button is optional; an item without one can't be clicked.
  if (!button) return;
  button->AddListener({this, &CarouselItem::OnClickCarouselItem});
  button->SetHasEventListener(true);
}

void UDragCarouselView::SetScrollView(CarouselView* view) { _view = view; }

void UDragCarouselView::OnDrag(const PointerEvent& event) {
  if (CheckView(_view)) _view->OnDragCarouselViewMove(event.delta);
}

void UDragCarouselView::OnEndDrag(const PointerEvent&) {
  if (CheckView(_view)) _view->OnDragCarouselViewEnd();
}

void DragCarouselView::SetScrollView(CarouselView* view) { _carouselView = view; }

void DragCarouselView::OnCarouselViewDrag(Vector2 delta) const {
  if (_carouselView) _carouselView->OnDragCarouselViewMove(delta);
}

void DragCarouselView::OnEnhaneViewDragEnd() const {
  if (_carouselView) _carouselView->OnDragCarouselViewEnd();
}

void DragCarouselView::Fields(FieldList& fields) { fields("carouselView", _carouselView); }

void CarouselDragController::SetTargetCameraAndMask(Camera* camera, int mask) {
  _targetCamera = camera;
  _rayCastMask = mask;
}

void CarouselDragController::Fields(FieldList& fields) {
  fields("targetCamera", _targetCamera);
  fields("rayCastMask", _rayCastMask);
}

void CarouselDragController::OnUpdate() {
  if (!_targetCamera || Input::touches().empty()) return;
  const Touch touch = Input::touches().front();
  // From (100, 50) to (112, 50) the delta is (12, 0). When a touch begins, the delta still spans
  // from the previous touch, and that branch doesn't use it.
  const Vector2 delta = touch.position - std::exchange(_lastPosition, touch.position);
  if (touch.phase == TouchPhase::Began) {
    // The default mask of -1 becomes a word with all bits set, so it leaves out no layer. A hit on
    // an object without a `DragCarouselView` gives no target, and the touch then drags nothing.
    const auto hit = CastRay(_targetCamera->ScreenPointToRay(touch.position), std::numeric_limits<float>::infinity(),
                             static_cast<uint32_t>(_rayCastMask));
    _dragTarget = hit ? hit->collider->object()->GetComponent<DragCarouselView>() : nullptr;
  } else if (touch.phase == TouchPhase::Moved) {
    // A move without any distance doesn't start a drag, but once started it lasts until the touch
    // ends.
    _dragStart = _dragStart || delta != Vector2{};
    if (_dragStart && _dragTarget) _dragTarget->OnCarouselViewDrag(delta);
  } else if (touch.phase != TouchPhase::Stationary) {
    const Weak<DragCarouselView> target = std::exchange(_dragTarget, nullptr);
    // `_dragStart` is reset first, even when there is no target. A mere tap reports no end, so the
    // carousel doesn't settle anew.
    if (std::exchange(_dragStart, false) && target) target->OnEnhaneViewDragEnd();
  }
}

}  // namespace vostrel

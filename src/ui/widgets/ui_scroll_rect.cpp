/*
 * Sets scroll positions at once, through the axis's scrollbar if it has one, or after a fixed step
 * by a routine.
 */
#include "ui/widgets/ui_scroll_rect.h"

#include "core/scene/routine_utility.h"
#include "engine/math/scalar.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIScrollRect, UIScrollbar> kRegistration{"UIScrollRect", "UIScrollbar"};

// The handle is weak because the scroll area can be destroyed during the wait. It is tested again
// for the second axis.
Routine SetValueAfterFixedStep(Weak<UIScrollRect> scrollRect, float value) {
  co_await FixedStep{};
  if (scrollRect && scrollRect->vertical()) scrollRect->SetVerticalScrollbarValue(value);
  if (scrollRect && scrollRect->horizontal()) scrollRect->SetHorizontalScrollbarValue(value);
}

}  // namespace

void UIScrollRect::SetScrollBarValue(float value) { RoutineUtility::RunRoutine(SetValueAfterFixedStep(this, value)); }

void UIScrollRect::_SetAxisValue(int axis, float value) {
  if (Scrollbar* bar = scrollbar(axis)) {
    bar->SetValue(Clamp01(value));
  } else {
    SetNormalizedPosition(axis, Clamp01(value));
  }
}

}  // namespace vostrel

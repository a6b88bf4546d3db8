/*
 * Lays items out along curves by a single horizontal value. Each item reads the curves at that
 * value plus its own offset, and the one whose sum is 0.5 is in the centre. `_InitItem` hands out
 * the offsets; a drag then moves the value directly through `_JumpTo`, while a click, a button or
 * the end of a drag picks a centre and sets a target through `_GlideTo`. `OnUpdate` carries the
 * glide out. `_canChangeItem` is off during a glide, and `_isMoving` is on during a drag.
 */
#include "ui/widgets/carousel_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "app/services/camera_mgr.h"
#include "core/log/log.h"
#include "engine/base/format.h"
#include "engine/loop/time.h"
#include "engine/loop/tween.h"
#include "engine/math/scalar.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "ui/widgets/carousel_item.h"
#include "ui/windows/ui_behaviour.h"

namespace vostrel {
namespace {

const ComponentRegistration<CarouselView> kRegistration{"CarouselView"};

/// Where the centre item reads the curves.
constexpr float kCenter = 0.5f;
/// The distance between neighbours is rounded to this many parts of the ring.
constexpr float kRingParts = 10000;

// An item with offset -0.2 is centred at 0.7, since 0.7 - 0.2 = 0.5.
float ValueThatCenters(const CarouselItem& item) { return kCenter - item.CenterOffSet(); }

}  // namespace

void CarouselView::CarouselView_Update(std::string_view uiName, int count, int startIndex, std::string_view itemCfgName,
                                       ItemCallback callback) {
  _startCenterIndex = startIndex;
  if (count <= 0 || !CanFill(*this, ui())) return;
  const bool isFirstFill = _listCarouselItems.empty();
  // Items are made only while the list is empty. A later call with another count adds and removes
  // none; it sets the present ones up again and reports them.
  if (isFirstFill) _MakeItems(uiName, std::min(count, kMostListObjects), itemCfgName);
  if (_listCarouselItems.empty()) return;
  // Before `OnStart` a first fill leaves the setup to it, so the setup doesn't run twice.
  if (_hasStarted || !isFirstFill) _InitItem();
  const int last = _LimitIndex(count - 1);
  // Asked anew in each round, as the callback may change what the check depends on.
  for (int index = 0; index <= last && CanFill(*this, ui()); ++index) {
    if (const CarouselItem* item = _Item(index)) callback(item->name(), index);
  }
}

void CarouselView::OnClickBtn(bool isright) {
  if (!_curCenterItem || !_canChangeItem) return;
  // Adding the count less one steps back without a negative remainder: with 5 items, left from
  // index 0 gives (0 + 4) % 5 = 4, and right from 4 gives 0.
  const int next = (_curCenterItem->CurveOffSetIndex() + (isright ? 1 : _ItemCount() - 1)) % _ItemCount();
  if (CarouselItem* item = _Item(next)) SetHorizontalTargetItemIndex(*item, false);
}

void CarouselView::SetHorizontalTargetItemIndex(CarouselItem& selectItem, bool isClickUI) {
  if (isClickUI && _isMoving) return;
  // Set even when the choice is turned down below; the next `BeginMove` then settles without
  // delay.
  _isSetIndex = true;
  if (!_canChangeItem || !_curCenterItem || _curCenterItem == &selectItem) return;
  _SetCenter(selectItem);
  _SortCarouselItem();
  // `_SetCenter` has made the old centre `_preCenterItem`, and the sorting has refreshed both
  // places. With a `_dFactor` of 0.2, places 4 and 2 are 0.4 apart; the value falls by that much
  // for an item right of the centre and rises otherwise.
  const float shift = _dFactor * static_cast<float>(std::abs(selectItem.RealIndex() - _preCenterItem->RealIndex()));
  const float centerX = _positionCurve.Evaluate(kCenter) * _totalHorizontalWidth;
  _GlideTo(_curHorizontalValue + (selectItem.transform()->localPosition().x > centerX ? -shift : shift));
  // During a drag the report is left to its end, which picks the centre itself.
  if (!_isMoving) _ReportCenter(selectItem);
}

void CarouselView::BeginMove(int index, bool isCallBack) {
  if (index < 0) return;
  index = _LimitIndex(index);
  // The limit gives -1 for an empty carousel, so the index is tested again.
  CarouselItem* item = index >= 0 ? _Item(index) : nullptr;
  if (!item) return;
  _SetCenter(*item);
  _curHorizontalValue = ValueThatCenters(*item);
  // Makes the start of the glide equal to its target. Unless an item was just chosen, this waits
  // for the length of a glide, so that one under way keeps its starting point.
  const Action settle{this, [this] { _originHorizontalValue = _curHorizontalValue; }};
  if (std::exchange(_isSetIndex, false)) {
    settle();
  } else {
    Tween::DelayedCall(_lerpDuration, settle);
  }
  if (isCallBack) ItemCallback{_luaCallback}(item->name(), index);
}

void CarouselView::EnableDrag(bool isEnabled) {
  // Turning on applies to `UIInput` alone; turning off works for each input type.
  if (isEnabled && _inputType != InputSystemType::UIInput) return;
  if (isEnabled) {
    _sourceCamera = CameraMgr::uiCam();
    _dragController = object()->GetOrAddComponent<CarouselDragController>();
  }
  if (_dragController) _dragController->SetEnabled(isEnabled);
}

void CarouselView::OnDragCarouselViewMove(Vector2 delta) {
  if (!_curCenterItem) return;
  // The first move of a drag starts from the exact value of the centre item, not from wherever a
  // glide had got to. Later moves add to the value.
  if (!std::exchange(_isMoving, true)) _originHorizontalValue = _curHorizontalValue = ValueThatCenters(*_curCenterItem);
  _isSetIndex = false;
  if (delta.x != 0) _JumpTo(_curHorizontalValue + _factor * delta.x);
}

void CarouselView::OnDragCarouselViewEnd() {
  _isMoving = false;
  // Whole turns are set aside and the rest is matched to the items. With 5 items, offsets from
  // -0.4 to 0.4 and a value of 2.3, the turns are 2 and the rest 0.3, which fits offset 0.2 as 0.5
  // - 0.2 = 0.3; the glide aims at 2.3. Negative values use -0.5, one turn below the centre.
  const float turns = std::trunc(_curHorizontalValue);
  const float center = _curHorizontalValue < 0 ? -kCenter : kCenter;
  CarouselItem* nearest = nullptr;
  float least = std::numeric_limits<float>::infinity();
  for (const Weak<CarouselItem>& item : _listCarouselItems) {
    if (!item) continue;
    const float distance = std::abs(std::abs(_curHorizontalValue - turns) - std::abs(center - item->CenterOffSet()));
    // On a tie the item with the lower index wins.
    if (distance < least) {
      least = distance;
      nearest = item.get();
    }
  }
  if (!nearest) return;
  _SetCenter(*nearest);
  _GlideTo(center - nearest->CenterOffSet() + turns);
  _ReportCenter(*nearest);
}

void CarouselView::UpdateCarouselView(float horizontalValue) {
  for (int index = 0; index < _ItemCount(); ++index) {
    CarouselItem* item = _Item(index);
    if (!item) continue;
    const float at = horizontalValue + item->CenterOffSet();
    const float scale = _scaleCurve.Evaluate(at);
    item->transform()->SetLocalPosition({_positionCurve.Evaluate(at) * _totalHorizontalWidth, _yFixedPositionValue, 1});
    item->SetItemDepth(_depthCurve.Evaluate(at), _depthFactor, _ItemCount());
    item->transform()->SetLocalScale({scale, scale, 1});
  }
}

void CarouselView::Fields(FieldList& fields) {
  BusinessUI::Fields(fields);
  fields("scaleCurve", _scaleCurve);
  fields("positionCurve", _positionCurve);
  fields("depthCurve", _depthCurve);
  fields("factor", _factor);
  fields("cellWidth", _cellWidth);
  fields("yFixedPositionValue", _yFixedPositionValue);
  fields("lerpDuration", _lerpDuration);
  fields("startCenterIndex", _startCenterIndex);
  fields("depthFactor", _depthFactor);
  fields("inputType", _inputType);
  fields("listCarouselItems", _listCarouselItems);
}

void CarouselView::OnStart() {
  _hasStarted = true;
  _InitItem();
}

void CarouselView::OnUpdate() {
  if (!_enableLerpTween) return;
  _currentDuration += Time::deltaTime();
  // The tolerance ends a glide that is all but done. With a duration of 0 it is over in its first
  // frame, so the division isn't reached.
  const bool isOver = _currentDuration + kTimeTolerance >= _lerpDuration;
  // The last step uses the target itself, so no rounding from the interpolation remains.
  UpdateCarouselView(isOver ? _curHorizontalValue
                            : Lerp(_originHorizontalValue, _curHorizontalValue, _currentDuration / _lerpDuration));
  if (!isOver) return;
  _enableLerpTween = false;
  _canChangeItem = true;
  // After a glide the selection changes only here, on arrival.
  _ShowSelection();
}

void CarouselView::_MakeItems(std::string_view uiName, int count, std::string_view itemCfgName) {
  for (int index = 0; index < count && CanFill(*this, ui()); ++index) {
    const Transform* item = ui()->AddNewChildNow(uiName, itemCfgName, Format("{0}{1}", itemCfgName, index));
    // The items made so far stay in the list and are used.
    if (!item) return;
    item->object()->SetActive(true);
    item->object()->GetOrAddComponent<UDragCarouselView>();
    _listCarouselItems.emplace_back(item->object()->GetOrAddComponent<UICarouselItem>());
  }
}

void CarouselView::_InitItem() {
  const int count = _ItemCount();
  if (count == 0) return EnableDrag(false);
  _canChangeItem = true;
  // For 3 items 10000 / 3 rounds to 3333, which gives a distance of 0.3333.
  _dFactor = static_cast<float>(RoundToInt(kRingParts / static_cast<float>(count))) / kRingParts;
  const int centerIndex = (count - 1) / 2;
  for (int index = count - 1; index >= 0; --index) {
    CarouselItem* item = _Item(index);
    if (!item) continue;
    // Offsets for 5 items are -0.4, -0.2, 0, 0.2 and 0.4; for 4 they are -0.5, -0.25, 0 and 0.25,
    // so index 2 has offset 0 in both.
    item->Join(*this, index, _dFactor * static_cast<float>(index - (count - 1 - centerIndex)));
    item->SetSelectState(false);
    auto* drag = item->object()->GetComponent<UDragCarouselView>();
    if (!drag) {
      Log::Warn<UDragCarouselView>("The current component does not exist UDragCarouselView");
      return;
    }
    drag->SetScrollView(this);
  }
  _startCenterIndex = Clamp(_startCenterIndex, 0, count - 1);
  // Sorting works on a copy, because the index of an item in the first list must stay its order of
  // making.
  _listSortedItems = _listCarouselItems;
  _totalHorizontalWidth = _cellWidth * static_cast<float>(count);
  _curCenterItem = _Item(_startCenterIndex);
  _JumpTo(_curCenterItem ? ValueThatCenters(*_curCenterItem) : kCenter);
  EnableDrag(true);
}

int CarouselView::_LimitIndex(int index) const {
  // Limits only the upper end: index 7 of 5 items logs an error and gives 4, while a negative
  // index passes unchanged.
  if (index < _ItemCount()) return index;
  Log::Err<CarouselView>("{0} has {1} items, so there is none at index {2}", name(), _ItemCount(), index);
  return _ItemCount() - 1;
}

void CarouselView::_SetCenter(CarouselItem& item) { _preCenterItem = std::exchange(_curCenterItem, &item); }

void CarouselView::_JumpTo(float target) {
  _SortCarouselItem();
  // Start and target become equal and the glide stops, so `OnUpdate` doesn't move the items away
  // again.
  _originHorizontalValue = _curHorizontalValue = target;
  _enableLerpTween = false;
  UpdateCarouselView(target);
  _ShowSelection();
}

void CarouselView::_GlideTo(float target) {
  // From here on `_curHorizontalValue` is the target, though the items are still at the old value.
  _originHorizontalValue = std::exchange(_curHorizontalValue, target);
  _currentDuration = 0;
  _enableLerpTween = true;
  _canChangeItem = false;
}

void CarouselView::_ShowSelection() {
  // The old centre goes first, so an item that is both old and new centre ends up selected.
  if (_preCenterItem) _preCenterItem->SetSelectState(false);
  if (_curCenterItem) _curCenterItem->SetSelectState(true);
}

void CarouselView::_SortCarouselItem() {
  // Destroyed items must go before the sort, which dereferences each entry. Items at the same x
  // keep their order.
  std::erase(_listSortedItems, nullptr);
  std::ranges::stable_sort(_listSortedItems, {},
                           [](const Weak<CarouselItem>& item) { return item->transform()->localPosition().x; });
  for (int place = 0; const Weak<CarouselItem>& item : _listSortedItems) item->SetRealIndex(place++);
}

void CarouselView::_ReportCenter(const CarouselItem& item) const {
  // Calls a copy, so the callback may replace the member while it runs.
  ItemCallback{_luaCallback}(item.name(), item.CurveOffSetIndex());
}

}  // namespace vostrel

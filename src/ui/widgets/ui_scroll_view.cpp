/*
 * Lays out a list by index arithmetic and keeps item objects for a window of lines only.
 * UpdateScrollView stores a request that _Run takes up, while scrolling to another line starts a
 * pass that refreshes only the items it adds. Both lead to _Fill, which recycles what lies outside
 * the window, keeps what lies inside and adds what is missing. Item callbacks run in mid-pass and
 * can change the view, so new requests wait in _waiting and _CanFill is asked again between steps.
 */
#include "ui/widgets/ui_scroll_view.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "core/log/log.h"
#include "core/scene/engine_ext.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/math/scalar.h"
#include "engine/scene/fields.h"
#include "ui/widgets/ui_scroll_rect.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIScrollView> kRegistration{"UIScrollView"};

/// A rectangle that is turned this far about y shows its back, as in a mirrored window.
constexpr float kMirroredDegrees = 179;

}  // namespace

void UIScrollView::UpdateScrollView(int count, std::string cfgName, std::string namePrefix, int lineIndex,
                                    ItemCallback callback) {
  if (!_CheckParts()) return;
  // A newer request replaces one that is still waiting. A negative count is taken as 0.
  _waiting = Request{std::max(count, 0), std::move(cfgName), std::move(namePrefix), lineIndex, std::move(callback)};
  _Run(nullptr);
}

void UIScrollView::SetLineIndex(int lineIndex) {
  // kKeepPosition ends here, which is how an update leaves the list where it is.
  if ((lineIndex < 0 && lineIndex != kEndOfList) || !_CheckParts()) return;
  _scrollRect->StopMovement();
  const int axis = _Axis();
  const float end = std::max(_content->rect().size()[axis] - rectTransform()->rect().size()[axis], 0.0f);
  const float distance = lineIndex == kEndOfList ? end : std::min(_Pitch()[axis] * static_cast<float>(lineIndex), end);
  Vector2 position = _content->anchoredPosition();
  position[axis] = _StartsAtLeft() ? -distance : distance;
  if (_IsVertical()) {
    _scrollRect->SetContentAnchoredPos(position);
  } else {
    _content->SetAnchoredPosition(position);
  }
}

void UIScrollView::SetCallback(ItemCallback callback) {
  // _Update takes the request's callback over the current one, so a waiting request must carry the
  // new one too.
  if (_waiting) _waiting->callback = callback;
  _luaCallback = std::move(callback);
}

void UIScrollView::Clear() {
  while (!_listItem.empty()) _Recycle(0);
}

Vector3 UIScrollView::GetLocalPositionByIndex(int index) const {
  const int perLine = _PerLine();
  const int wholeLines = index / perLine;
  const auto line = static_cast<float>(wholeLines);
  const auto place = static_cast<float>(index % perLine);
  const Vector2 pitch = _Pitch();
  if (_IsVertical() && _verticalCellAlignMent == VerticalCellAlignMent::Top) {
    const float column = _isRTL ? static_cast<float>(perLine - 1) - place : place;
    return {static_cast<float>(_isRTL ? _padding.right : _padding.left) + pitch.x * column,
            -pitch.y * line - static_cast<float>(_padding.top)};
  }
  if (_IsVertical() && _verticalCellAlignMent == VerticalCellAlignMent::Bottom)
    return {pitch.x * place, pitch.y * line};
  if (_alignment == Alignment::Horizontal) {
    if (_StartsAtLeft()) return {static_cast<float>(_padding.left) + pitch.x * line, -pitch.y * place};
    if (_horizontalCellAlignMent == HorizontalCellAlignMent::Right) return {-pitch.x * line, -pitch.y * place};
  }
  Log::Err<UIScrollView>("arrangement error");
  return {};
}

bool UIScrollView::IsLineTopOfRectBottom(int index) const {
  if (!_CheckParts()) return false;
  const Vector2 position = GetLocalPositionByIndex(index).xy() + _content->anchoredPosition();
  const Rect view = rectTransform()->rect();
  return _IsVertical() ? position.y - _cellSize.y >= -view.height : position.x + _cellSize.x <= view.width;
}

void UIScrollView::UpdateContentSize(int count) {
  if (!_content) return;
  const int axis = _Axis();
  // Rounds up: 7 entries in 3 columns give 6 / 3 + 1 = 3 lines. With cells of 100, spacing 5 and
  // no padding they are 310 long.
  const int lineCount = count > 0 ? (count - 1) / _PerLine() + 1 : 0;
  const auto lines = static_cast<float>(lineCount);
  const float length = _Spacing()[axis] * (lines - 1) + _cellSize[axis] * lines + _Padding()[axis];
  _content->SetSizeOnAxis(axis, std::max(length, 0.0f));
}

void UIScrollView::Fields(FieldList& fields) {
  BusinessUI::Fields(fields);
  fields("alignment", _alignment);
  fields("horizontalCellAlignMent", _horizontalCellAlignMent);
  fields("verticalCellAlignMent", _verticalCellAlignMent);
  fields("isRTL", _isRTL);
  fields("cellSize", _cellSize);
  fields("rows", _rows);
  fields("cols", _cols);
  fields("horizontalSpaceing", _horizontalSpaceing);
  fields("verticalSpaceing", _verticalSpaceing);
  fields("scrollRect", _scrollRect);
  fields("content", _content);
  fields("isResetSizeToFit", _isResetSizeToFit);
  fields("padding", _padding);
}

void UIScrollView::Padding::Fields(FieldList& fields) {
  fields("left", left);
  fields("right", right);
  fields("top", top);
  fields("bottom", bottom);
}

void UIScrollView::OnUpdate() {
  if (_waiting) _Run(nullptr);
  // The count or the template may have changed under the finger, and the line need not change again.
  if (_wasUpdatedInDrag && _CanFill() && !_scrollRect->isDragging()) {
    // Cleared before the pass, because an update taken up within it may set the flag again.
    _wasUpdatedInDrag = false;
    _Run([this] { _Fill(false); });
  }
}

void UIScrollView::_OnValueChanged(Vector2) {
  // _Run would ignore a fill asked for in mid-pass, and an update fills after its own jump anyway.
  if (_passes.isRunning()) return;
  // Calls a copy, so the callback may replace the member while it runs.
  Action{_onValueChangeCallBack}();
  if (_CanFill() && _viewCount < _itemCount && _CurrentLine() != _curLineIndex) _Run([this] { _Fill(false); });
}

bool UIScrollView::_CheckParts() const {
  if (_scrollRect && _content) return true;
  Log::Err<UIScrollView>("scrollRect or content is null");
  return false;
}

void UIScrollView::_Init() {
  if (std::exchange(_isInit, true)) return;
  _content->SetAnchoredPosition({});
  _Align(*_content);
  const RectTransform* frame = transform()->parent() ? transform()->parent()->rectTransform() : nullptr;
  const float length = (frame ? frame : rectTransform())->rect().size()[_Axis()];
  // One line more than fits, since a scrolled view can show parts of a line at both ends: a length
  // of 400 with cells of 100 gives 4 + 1 = 5. Spacing is left out, which can only make the count
  // larger. A cell size of 0 gives 1.
  _viewCount = Clamp(SaturatingInt(std::ceil(DivideOrZero(length, _cellSize[_Axis()])) + 1), 1, kMostListObjects);
  if (_isResetSizeToFit) _FitCellSize();
  // A first update with no entries finds _itemCount already 0 and skips the sizing, so it is done
  // here.
  UpdateContentSize(0);
  _scrollRect->onValueChanged.Add({this, &UIScrollView::_OnValueChanged});
}

void UIScrollView::_Align(RectTransform& rect) const {
  if (_IsVertical() && _verticalCellAlignMent != VerticalCellAlignMent::Top) return;
  const Vector2 corner = _IsVertical() || _StartsAtLeft() ? EngineExt::VECTOR2_LEFT_TOP : EngineExt::VECTOR2_RIGHT_TOP;
  rect.SetAnchors(corner, corner);
  // A mirrored rectangle takes its pivot on the opposite side, x 0 becoming 1.
  rect.SetPivot(rect.localEulerAngles().y < kMirroredDegrees ? corner : Vector2{1 - corner.x, corner.y});
}

void UIScrollView::_FitCellSize() {
  const int across = 1 - _Axis();
  const auto cells = static_cast<float>(_PerLine());
  // A width of 310 with 3 columns, spacing 5 and no padding leaves 300, so each cell is 100 wide.
  const float room = rectTransform()->rect().size()[across] - _Padding()[across] - _Spacing()[across] * (cells - 1);
  _cellSize[across] = room / cells;
}

void UIScrollView::_Run(const Action& pass) {
  if (!_passes.isRunning()) _passes.Run(pass, {this, &UIScrollView::_RunWaitingUpdate});
}

bool UIScrollView::_RunWaitingUpdate() {
  // Taken out before it runs, so that a request made by a callback meanwhile is kept as the next
  // one. If the view cannot be filled, the request is dropped.
  std::optional<Request> request = std::exchange(_waiting, std::nullopt);
  if (!request || !_CanFill()) return false;
  _Update(std::move(*request));
  return true;
}

void UIScrollView::_Update(Request request) {
  // Must come before the name changes, because _Recycle files the items under the current name.
  if (request.cfgName != _itemCfgName) Clear();
  if (!_CanFill()) return;
  _itemCfgName = std::move(request.cfgName);
  _namePrefix = std::move(request.namePrefix);
  _luaCallback = std::move(request.callback);
  _Init();
  if (std::exchange(_itemCount, request.count) != request.count) UpdateContentSize(_itemCount);
  _wasUpdatedInDrag = _scrollRect->isDragging();
  if (_wasUpdatedInDrag) return;
  // The jump comes before the fill, which works out its window from the content's position.
  if (_itemCount > 0) SetLineIndex(request.lineIndex);
  _Fill(true);
}

void UIScrollView::_Fill(bool refresh) {
  _curLineIndex = _CurrentLine();
  const auto firstIndexOf = [this](int64_t line) {
    return static_cast<int>(std::min<int64_t>(line * _PerLine(), _itemCount));
  };
  const int start = firstIndexOf(_curLineIndex);
  const int end = firstIndexOf(int64_t{_curLineIndex} + _viewCount);
  _existItems.assign(static_cast<size_t>(end - start), false);

  for (size_t slot = 0; slot < _listItem.size() && _CanFill();) {
    // A copy, since the callback may call Clear and change the list. The slot advances only past a
    // kept item, because _Recycle moves the last item into the freed slot and that one must be
    // looked at too.
    const ListItem item = _listItem[slot];
    if (item.index < start || item.index >= end || !item.exists()) {
      _Recycle(slot);
      continue;
    }
    ++slot;
    _existItems[static_cast<size_t>(item.index - start)] = true;
    item.item->SetLocalPosition(GetLocalPositionByIndex(item.index));
    if (refresh) _Refresh(item);
  }
  for (int index = start; index < end && _CanFill(); ++index) {
    if (!_existItems[static_cast<size_t>(index - start)]) _AddItem(index);
  }
}

void UIScrollView::_Recycle(size_t slot) {
  RectTransform* item = _listItem[slot].item.get();
  _listItem[slot] = _listItem.back();
  _listItem.pop_back();
  _unUseItem[_itemCfgName].Put(item);
}

void UIScrollView::_AddItem(int index) {
  RectTransform* rect = _unUseItem[_itemCfgName].Take();
  if (!rect) rect = _MakeItem();
  if (!rect) return;
  const ListItem item{rect, index};
  rect->SetLocalPosition(GetLocalPositionByIndex(index));
  // Listed before the callback runs, so that a Clear from there recycles this item as well.
  _listItem.push_back(item);
  _Refresh(item);
}

RectTransform* UIScrollView::_MakeItem() {
  // The number goes on counting and is not the entry's index. A reused object keeps the name it
  // was made with.
  const std::string name = ListItemName(_namePrefix, _itemCfgName, _count++);
  RectTransform* rect = MakeListItem(*ui(), _content.get(), _itemCfgName, name);
  // Tested before the null check, so that a view that can no longer be filled ends quietly instead
  // of throwing.
  if (!_CanFill()) return nullptr;
  if (!rect) throw std::runtime_error(Format("Item is null, assetName = {0}", _itemCfgName));
  _Align(*rect);
  rect->SetSizeDelta(_cellSize);
  return rect;
}

void UIScrollView::_Refresh(const ListItem& item) const {
  ItemCallback{_luaCallback}(item.item->name(), item.index);
  // Activated only after the callback has filled it, and tested again because the callback may
  // have destroyed it.
  if (item.item) item.item->object()->SetActive(true);
}

int UIScrollView::_CurrentLine() const {
  if (_viewCount >= _itemCount) return 0;
  const float position = _content->anchoredPosition()[_Axis()];
  const float distance = std::max(_StartsAtLeft() ? -position : position, 0.0f);
  return std::max(FloorToInt(DivideOrZero(distance, _Pitch()[_Axis()])), 0);
}

int UIScrollView::_PerLine() const { return std::max(_IsVertical() ? _cols : _rows, 1); }

Vector2 UIScrollView::_Padding() const {
  return {static_cast<float>(_padding.left) + static_cast<float>(_padding.right),
          static_cast<float>(_padding.top) + static_cast<float>(_padding.bottom)};
}

}  // namespace vostrel

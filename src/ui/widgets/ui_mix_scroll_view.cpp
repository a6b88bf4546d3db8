/*
 * Stacks entries of differing heights and gives objects only to those from the first in view to
 * one past the bottom edge. UpdateScrollView stores its request and _Run starts the work, unless a
 * pass is already going, since item callbacks can call back into the view. An update computes tops
 * and content height, cuts the list to the count, picks the first entry and shows a range from
 * there. Scrolling finds the first entry from the same tops. Objects that leave the range go to
 * their template's queue, which _Refresh tries before it makes new ones.
 */
#include "ui/widgets/ui_mix_scroll_view.h"

#include <algorithm>
#include <span>
#include <utility>

#include "core/log/log.h"
#include "core/scene/engine_ext.h"
#include "engine/math/scalar.h"
#include "engine/scene/fields.h"
#include "ui/widgets/ui_scroll_rect.h"
#include "ui/widgets/ui_scroll_view.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIMixScrollView> kRegistration{"UIMixScrollView"};

}  // namespace

void UIMixScrollView::SetItemTemplate(const std::string& name, float height, ItemCallback refreshFunc) {
  // Entries point at these map values, whose addresses stay put while templates are added. Setting
  // a template again keeps its queue and numbering; the tops follow a changed height at the next
  // update.
  ItemTemplate& itemTemplate = _templates[name];
  itemTemplate.name = name;
  itemTemplate.height = height;
  itemTemplate.onRefresh = std::move(refreshFunc);
}

void UIMixScrollView::SetIndexTemplate(int index, std::string_view name) {
  const auto found = _templates.find(name);
  if (found == _templates.end()) {
    Log::Err<UIMixScrollView>("The template {0} has not been set", name);
    return;
  }
  if (index < 1 || index > _EntryCount() + 1) {
    Log::Err<UIMixScrollView>("The index {0} is outside 1..{1}", index, _EntryCount() + 1);
    return;
  }
  // One past the last appends: with 3 entries, index 4 is accepted and 5 refused. _count stays as
  // it is, so a new entry is not shown before the next UpdateScrollView.
  if (index > _EntryCount()) {
    _listItem.push_back({.itemTemplate = &found->second});
  } else if (ScrollViewItem& entry = _Entry(index - 1); entry.itemTemplate != &found->second) {
    ItemTemplate* old = std::exchange(entry.itemTemplate, &found->second);
    // The object returns to the old template's queue, so that no queue hands out an object of
    // another template.
    old->cacheItems.Put(std::exchange(entry.item, nullptr).get());
  }
}

void UIMixScrollView::UpdateScrollView(int count, int lineIndex) {
  if (!_scrollRect || !_content) {
    Log::Err<UIScrollView>("scrollRect or content is null");
    return;
  }
  _waiting = Request{count, lineIndex};
  _Run(nullptr);
}

void UIMixScrollView::Fields(FieldList& fields) {
  BusinessUI::Fields(fields);
  fields("scrollRect", _scrollRect);
  fields("content", _content);
  fields("verticalSpace", _verticalSpace);
}

void UIMixScrollView::OnUpdate() {
  if (_waiting) _Run(nullptr);
}

void UIMixScrollView::OnDisable() { _Truncate(0); }

void UIMixScrollView::_OnValueChanged(Vector2) {
  if (!_CanFill()) return;
  const float viewTop = _content->anchoredPosition().y;
  const std::span entries(_listItem.data(), static_cast<size_t>(_count));
  const auto isAbove = [&](const ScrollViewItem& entry) { return entry.top + entry.itemTemplate->height <= viewTop; };
  // Tops grow down the list, so a binary search finds the first entry that ends below the view's
  // top. With heights 100 and 50 and a space of 5 the tops are 0 and 105; scrolled by 100, entry 0
  // counts as above and entry 1 is first.
  const auto first = static_cast<int>(std::ranges::partition_point(entries, isAbove) - entries.begin());
  // Short entries come in at the bottom while a tall one is still the first.
  const Range range = _RangeFrom(first);
  if (range == _shown) return;
  _Run([&] { _ShowRange(range, first != _curLineIndex && !_scrollRect->isDragging()); });
}

void UIMixScrollView::_Init() {
  if (std::exchange(_isInit, true)) return;
  const Vector2 viewSize = rectTransform()->rect().size();
  _viewHeight = viewSize.y;
  _content->SetAnchoredPosition({});
  PinTo(*_content, EngineExt::VECTOR2_LEFT_TOP);
  _content->SetSizeDelta(viewSize);
  _scrollRect->onValueChanged.Add({this, &UIMixScrollView::_OnValueChanged});
}

void UIMixScrollView::_Run(const Action& pass) {
  if (!_passes.isRunning()) _passes.Run(pass, {this, &UIMixScrollView::_RunWaitingUpdate});
}

bool UIMixScrollView::_RunWaitingUpdate() {
  // Taken out before the update starts, so that a request stored by a callback meanwhile survives
  // it.
  const std::optional<Request> request = std::exchange(_waiting, std::nullopt);
  if (!request || !_CanFill()) return false;
  _Update(*request);
  return true;
}

void UIMixScrollView::_Update(Request request) {
  _Init();
  _count = Clamp(request.count, 0, _EntryCount());
  _LayOutEntries();
  if (_scrollRect->isDragging()) return;
  _Truncate(_count);
  if (_count == 0 || !_CanFill()) return;
  const int first = request.lineIndex == kKeepPosition ? Clamp(_curLineIndex, 0, _count - 1)
                                                       : _JumpTo(Clamp(request.lineIndex, 1, _count) - 1);
  _ShowRange(_RangeFrom(first), true);
}

void UIMixScrollView::_LayOutEntries() {
  float top = 0;
  for (int index = 0; index < _count; ++index) {
    _Entry(index).top = top;
    top += _Entry(index).itemTemplate->height + _verticalSpace;
  }
  // The space after the last entry is left out: heights 100 and 50 with a space of 5 give 155.
  _content->SetSizeOnAxis(1, _count > 0 ? top - _verticalSpace : _viewHeight);
}

// Steps back until the content from the entry down fills the view. Three entries of 100 with a
// space of 5 are 310 high; in a view of 200, entry 2 leaves 100, entry 1 leaves 205, so the jump
// ends at entry 1.
int UIMixScrollView::_JumpTo(int entry) {
  while (entry > 0 && _content->rect().height - _Entry(entry).top < _viewHeight) --entry;
  _content->SetAnchoredPosition({0, _Entry(entry).top});
  return entry;
}

void UIMixScrollView::_Truncate(int count) {
  _count = std::min(_count, count);
  // Must come before the resize, because _Hide skips an index that has no entry.
  for (int index = std::max(_shown.first, count); index < _shown.end; ++index) _Hide(index);
  if (count < _EntryCount()) _listItem.resize(static_cast<size_t>(count));
}

UIMixScrollView::Range UIMixScrollView::_RangeFrom(int first) const {
  const float viewBottom = _content->anchoredPosition().y + _viewHeight;
  int last = first;
  while (last < _count && _listItem[static_cast<size_t>(last)].top < viewBottom) ++last;
  return {first, std::min(last + 1, _count)};
}

void UIMixScrollView::_ShowRange(Range range, bool refresh) {
  _curLineIndex = range.first;
  // Set before any callback runs: if one disables the view, _Truncate finds the objects to put
  // away through _shown.
  const Range old = std::exchange(_shown, range);
  for (int index = old.first; index < old.end; ++index) {
    if (index < range.first || index >= range.end) _Hide(index);
  }
  // The bounds are read anew at each step, as a callback may shorten the list or disable the view.
  for (int index = range.first; index < std::min(range.end, _count) && _CanFill(); ++index) {
    if (refresh || !_Entry(index).item) _Refresh(index);
  }
}

void UIMixScrollView::_Refresh(int index) {
  ItemTemplate& itemTemplate = *_Entry(index).itemTemplate;
  RectTransform* rect =
      ListItem{_Entry(index).item}.exists() ? _Entry(index).item.get() : itemTemplate.cacheItems.Take();
  if (!rect) {
    const std::string name = ListItemName({}, itemTemplate.name, itemTemplate.count++);
    rect = MakeListItem(*ui(), _content.get(), itemTemplate.name, name);
  }
  // Instancing and refreshing run scripts, which may replace the entry or take it away.
  const auto isSameEntry = [&] { return index < _count && _Entry(index).itemTemplate == &itemTemplate; };
  if (!rect || !isSameEntry()) return itemTemplate.cacheItems.Put(rect);
  _Entry(index).item = rect;
  PinTo(*rect, EngineExt::VECTOR2_LEFT_TOP);
  rect->SetAnchoredPosition3D({0, -_Entry(index).top, 0});
  // Calls a copy, since the callback may set this template again and so replace the delegate that
  // is running.
  ItemCallback{itemTemplate.onRefresh}(rect->name(), index);
  if (isSameEntry() && _Entry(index).item) rect->object()->SetActive(true);
}

void UIMixScrollView::_Hide(int index) {
  if (index >= _EntryCount()) return;
  ScrollViewItem& entry = _Entry(index);
  entry.itemTemplate->cacheItems.Put(std::exchange(entry.item, nullptr).get());
}

}  // namespace vostrel

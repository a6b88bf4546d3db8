/*
 * Shows a list as pages of a grid and moves between them with a decelerating flip. UpdateView
 * stores a request, and _RunWaiting carries it out once no flip, first loading or other pass is in
 * the way; OnUpdate keeps trying until then. A pass works out the wanted indexes for a span of
 * columns, recycles items outside it, then places, makes or requests the missing ones. A flip
 * changes _curPage at once, while the content follows frame by frame and triggers passes as it
 * crosses columns. Passes do not nest, which keeps _wantedIndexes stable while item callbacks run.
 */
#include "ui/widgets/ui_paging_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/log/log.h"
#include "core/scene/engine_ext.h"
#include "core/scene/routine_utility.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/base/scope_exit.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/toggle.h"
#include "engine/loop/time.h"
#include "engine/math/scalar.h"
#include "engine/scene/fields.h"
#include "engine/scene/instancing.h"
#include "ui/windows/raycast_targets.h"
#include "ui/windows/ui_behaviour.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIPagingView> kRegistration{"UIPagingView"};

constexpr float kFlipSeconds = 0.6f;
/// The least deceleration with which a flip creeps to its end.
constexpr float kFinalDeceleration = 90;

}  // namespace

void UIPagingView::UpdateView(UIBehaviour* ui, int count, int page, std::string itemCfgName, std::string namePrefix,
                              PageItemCallback callback) {
  if (!_Attach(ui, std::move(itemCfgName), std::move(namePrefix))) return;
  _luaCallback = std::move(callback);
  // There is room for one request, so a later call replaces one that still waits. A page below 1
  // is resolved here, and during a flip that gives the page being flipped to.
  _waiting = Request{std::max(count, 0), page >= 1 ? page : _curPage};
  _Run(nullptr);
}

void UIPagingView::PreloadItems(UIBehaviour* ui, std::string itemCfgName, std::string namePrefix) {
  if (_resLoadState != UIResLoadState::None || !_Attach(ui, std::move(itemCfgName), std::move(namePrefix))) return;
  _resLoadState = UIResLoadState::Preloading;
  // Two columns more than a page is the widest span that _PlaceColumns asks for, the one during a
  // flip. _Attach has to run first, as it settles _rows and _viewCount.
  _routine = RoutineUtility::RunRoutine(_Preload(this, _rows * (int64_t{_viewCount} + 2)));
}

bool UIPagingView::Move2NextPage(bool isRight) {
  // With pages starting at the left, moving the content right uncovers the previous page; with
  // pages starting at the right, it uncovers the next.
  const bool isForward = isRight != _StartsAtLeft();
  const auto isAtEnd = [&] { return isForward ? _curPage >= _maxPage : _curPage <= 1; };
  if (isAtEnd() || !_content) return false;
  _curPage += isForward ? 1 : -1;

  _moveTime = kFlipSeconds;
  const Vector2 toPos = _ContentPositionOf(_curPage);
  const Vector2 way = toPos - _content->anchoredPosition();
  // Even deceleration to a stop covers half of a * t * t, so a = 2 * distance / (t * t) and the
  // starting speed is a * t. A page 600 wide in 0.6 seconds gives about 3333 and 2000. The
  // distance is taken from the present position, so a flip may start in the middle of another.
  const float deceleration = 2 * std::abs(way.x) / (_moveTime * _moveTime);
  _flip = Flip{toPos, way.normalized(), std::abs(way.x), _moveTime * deceleration, deceleration};
  _SelectPageItem();
  return isAtEnd();
}

void UIPagingView::StopMove() {
  // Cleared first, because _RunWaiting refuses to work while a flip is set.
  const std::optional<Flip> flip = std::exchange(_flip, std::nullopt);
  if (!flip || !_content) return;
  _content->SetAnchoredPosition(flip->toPos);
  _hasFlipEnded = true;
  _Run(nullptr);
}

// Turns an index counted from 0 into a place relative to the content's corner. With 5 columns, 2
// rows and a pitch of 105 both ways, index 17 is on the second page: row 7 / 5 = 1, column 5 + 2 =
// 7, so x is 735 and y is -105. Pages that start at the right negate x.
Vector3 UIPagingView::GetLocalPositionByIndex(int index) const {
  if (!_StartsAtLeft() && _horizontalAlignMent != HorizontalAlignMent::Right) {
    Log::Err<UIPagingView>("arrangement error");
    return {};
  }
  const int64_t perPage = std::max<int64_t>(_PerPage(), 1);
  const int64_t row = index % perPage / _viewCount;
  const int64_t column = index / perPage * _viewCount + index % _viewCount;
  const float x = _ColumnPitch() * static_cast<float>(column);
  return {_StartsAtLeft() ? x : -x, -(_cellSize.y + _verticalSpaceing) * static_cast<float>(row)};
}

void UIPagingView::OnBeginDrag(const PointerEvent& event) {
  if (event.button == PointerButton::Primary && _isCanDrag && _resLoadState == UIResLoadState::Done && IsActive()) {
    _beginPos = event.position;
  }
}

void UIPagingView::OnEndDrag(const PointerEvent& event) {
  if (event.button == PointerButton::Primary) _EndSwipe(event.position);
}

void UIPagingView::Fields(FieldList& fields) {
  fields("horizontalAlignMent", _horizontalAlignMent);
  fields("cellSize", _cellSize);
  fields("rows", _rows);
  fields("horizontalSpaceing", _horizontalSpaceing);
  fields("verticalSpaceing", _verticalSpaceing);
  fields("isCanDrag", _isCanDrag);
  fields("disabledDragingAnim", _disabledDragingAnim);
  fields("isVerticalAlignMent", _isVerticalAlignMent);
  fields("moveTime", _moveTime);
  fields("viewPort", _viewPort);
  fields("content", _content);
  fields("pageContainer", _pageContainer);
  fields("template", _template);
  fields("isSync", _isSync);
}

void UIPagingView::OnWake() {
  object()->GetOrAddComponent<Canvas>();
  GUIHelper::AddGraphicRaycaster(object());
}

void UIPagingView::OnUpdate() {
  // An item that passed the drag on cannot report its end once it has been recycled.
  if (Input::MouseWentUp()) _EndSwipe(Input::mousePosition());
  if (_flip && _CanFill()) _StepFlip(Time::deltaTime());
  // _RunWaiting leaves the request and the flag untouched when it refuses, so trying again each
  // frame loses nothing.
  if (_waiting || _hasFlipEnded) _Run(nullptr);
}

// Only the preloading routine is held here; the ones that await items keep a weak reference and
// end by themselves.
void UIPagingView::OnDestroy() { StopRoutine(_routine); }

bool UIPagingView::_Attach(UIBehaviour* ui, std::string itemCfgName, std::string namePrefix) {
  if (!_viewPort || !_content) {
    Log::Err<UIPagingView>("viewPort or content is null");
    return false;
  }
  if (!ui) {
    Log::Err<UIPagingView>("ui is null");
    return false;
  }
  _ui = ui;
  _itemCfgName = std::move(itemCfgName);
  _namePrefix = std::move(namePrefix);
  _Init();
  return true;
}

// Needs _viewPort and _content, which _Attach has checked. It must not run twice, because
// _CountColumns may add to _horizontalSpaceing.
void UIPagingView::_Init() {
  if (std::exchange(_isInit, true)) return;
  _content->SetAnchoredPosition({});
  PinTo(*_content, _Corner());
  _rows = std::max(_rows, 1);
  _CountColumns();
  if (auto* grid = _pageContainer ? _pageContainer->object()->GetComponent<GridLayout>() : nullptr) {
    grid->SetStartCorner(_StartsAtLeft() ? GridCorner::UpperLeft : GridCorner::UpperRight);
  }
  GUIHelper::MakeRaycastTarget(*object());
}

void UIPagingView::_CountColumns() {
  const float width = _viewPort->rect().width;
  float columns = std::ceil(DivideOrZero(width, _cellSize.x)) + 1;
  if (_disabledDragingAnim && _isVerticalAlignMent) {
    const float fitting = DivideOrZero(width, _ColumnPitch());
    columns = std::floor(fitting);
    // Shares the leftover part of a column among the gaps. A width of 546 with cells of 100 and a
    // space of 5 fits 5.2 columns: 5 are kept, and the space grows by 0.2 / 4 * 100 to about 10.
    if (columns > 1) _horizontalSpaceing += (fitting - columns) / (columns - 1) * _cellSize.x;
  }
  // At least 1, since positions and indexes are divided by _viewCount.
  _viewCount = Clamp(SaturatingInt(columns), 1, kMostListObjects);
}

void UIPagingView::_Run(const Action& pass) {
  if (!_passes.isRunning()) _passes.Run(pass, {this, &UIPagingView::_RunWaiting});
}

bool UIPagingView::_RunWaiting() {
  // Preloading is not a reason to wait: _Update stops that routine and uses the items made so far.
  if (_flip || _resLoadState == UIResLoadState::Loading || !_CanFill()) return false;
  // Cleared even when a request follows, because _Update places the columns of its page anyway.
  const bool hasFlipEnded = std::exchange(_hasFlipEnded, false);
  if (const std::optional<Request> request = std::exchange(_waiting, std::nullopt)) {
    _Update(*request);
    return true;
  }
  if (hasFlipEnded) _UpdateVisibleColumns();
  return hasFlipEnded;
}

void UIPagingView::_Update(Request request) {
  StopRoutine(_routine);
  // Comes before the page is clamped, as it sets _maxPage.
  if (request.count != _itemCount) _SetCount(request.count);
  _curPage = Clamp(request.page, 1, std::max(_maxPage, 1));
  _content->SetAnchoredPosition(_ContentPositionOf(_curPage));
  _MakePageItems();
  _SelectPageItem();
  if (!_CanFill()) return;
  if (_itemCount > 0) {
    // Called even if the first column is unchanged, so that an update refreshes the items that
    // stay.
    _PlaceColumns(_viewCount * (_curPage - 1));
  } else {
    _wantedIndexes.clear();
    _KeepWantedItems(false);
  }
}

void UIPagingView::_SetCount(int count) {
  _itemCount = count;
  // Rounds up: 21 entries at 10 to a page give (21 + 9) / 10 = 3 pages. At 5 columns and a pitch
  // of 105 with a space of 5, the content is then 15 * 105 - 5 = 1570 wide.
  _maxPage = static_cast<int>((count + _PerPage() - 1) / _PerPage());
  const float columns = static_cast<float>(_maxPage) * static_cast<float>(_viewCount);
  _content->SetSizeOnAxis(0, count > 0 ? columns * _ColumnPitch() - _horizontalSpaceing : 0);
}

void UIPagingView::_UpdateVisibleColumns() {
  // The absolute value serves both alignments, as the content's x is negative for pages from the
  // left and positive for those from the right. At -525 and a pitch of 105 the first column is 5.
  const int column = std::max(FloorToInt(DivideOrZero(std::abs(_content->anchoredPosition().x), _ColumnPitch())), 0);
  if (_resLoadState == UIResLoadState::Done && column != _curLineIndex) _PlaceColumns(column);
}

void UIPagingView::_PlaceColumns(int firstColumn) {
  // Once Done, the state stays so, and items requested by later passes do not hold up updates.
  if (_resLoadState != UIResLoadState::Done) _resLoadState = UIResLoadState::Loading;
  bool isWhole = false;
  const ScopeExit finish([&] {
    // Stays Loading only if the whole pass went through and items are still on their way. A pass
    // cut short ends as Done, or the view would refuse further work.
    if (!isWhole || _loadingItems.empty()) _resLoadState = UIResLoadState::Done;
  });
  _curLineIndex = firstColumn;
  const bool isMoving = _flip.has_value();
  // At rest this covers a page and one column more; during a flip also the column before. With 5
  // columns and first column 7, a flip wants columns 6 to 12.
  _FindWantedIndexes(isMoving ? std::max(firstColumn - 1, 0) : firstColumn, int64_t{firstColumn} + _viewCount + 1);
  PageCallback{_updateRectLuaCallback}(_curPage, _maxPage);
  // Runs before items are ensured, so that the objects it frees can be used again in the same
  // pass.
  _KeepWantedItems(!isMoving);
  isWhole = std::ranges::all_of(_wantedIndexes, [this](int index) { return _CanFill() && _EnsureItem(index); });
}

void UIPagingView::_FindWantedIndexes(int firstColumn, int64_t endColumn) {
  _wantedIndexes.clear();
  for (int64_t column = firstColumn; column < endColumn; ++column) {
    // The topmost entry of the column; each row below adds _viewCount. With 5 columns and 2 rows,
    // column 7 holds 10 + 2 = 12 and then 17. Once the topmost lies past the end, so do those of
    // later columns.
    int64_t index = column / _viewCount * _PerPage() + column % _viewCount;
    if (index >= _itemCount) break;
    for (int row = 0; row < _rows && index < _itemCount; ++row, index += _viewCount) {
      _wantedIndexes.push_back(static_cast<int>(index));
    }
  }
}

void UIPagingView::_KeepWantedItems(bool refresh) {
  // Goes from the last slot, so that erasing one does not shift those still to be visited.
  for (size_t slot = _listItem.size(); slot-- > 0 && _CanFill();) {
    const ListItem item = _listItem[slot];
    if (item.exists() && _IsWanted(item.index)) {
      item.item->SetLocalPosition(GetLocalPositionByIndex(item.index));
      if (refresh) _Refresh(item);
    } else {
      _listItem.erase(_listItem.begin() + static_cast<std::ptrdiff_t>(slot));
      _unUseItem.Put(item.item.get());
    }
  }
}

bool UIPagingView::_IsWanted(int index) const { return std::ranges::count(_wantedIndexes, index) > 0; }

bool UIPagingView::_IsPlaced(int index) const { return std::ranges::count(_listItem, index, &ListItem::index) > 0; }

// Prefers an item already placed, then a spare one, then a new one. With _isSync off, true means
// no more than that the item has been requested.
bool UIPagingView::_EnsureItem(int index) {
  if (_IsPlaced(index)) return true;
  if (RectTransform* spare = _unUseItem.Take()) {
    spare->object()->SetActive(true);
    _Place(*spare, index);
    return true;
  }
  if (!_isSync) {
    _RequestItem(index);
    return true;
  }
  RectTransform* made = _MakeItem();
  if (made) _Place(*made, index);
  return made != nullptr;
}

void UIPagingView::_Place(RectTransform& rect, int index) {
  const ListItem item{&rect, index};
  _listItem.push_back(item);
  rect.SetLocalPosition(GetLocalPositionByIndex(index));
  _Refresh(item);
}

void UIPagingView::_Refresh(const ListItem& item) const {
  if (item.item) PageItemCallback{_luaCallback}(item.item->name(), item.index, _curPage, _maxPage);
  // Checked again, since the callback may have destroyed the object. A newly made item is off
  // until here and so appears already filled.
  if (item.item) item.item->object()->SetActive(true);
}

RectTransform* UIPagingView::_MakeItem() {
  RectTransform* rect = MakeListItem(*_ui, _content.get(), _itemCfgName, _NextItemName());
  // Making the item may have disabled the view, in which case the pass gives up.
  if (!rect || !_CanFill()) return nullptr;
  _Prepare(*rect);
  return rect;
}

std::string UIPagingView::_NextItemName() { return ListItemName(_namePrefix, _itemCfgName, _count++); }

void UIPagingView::_Prepare(RectTransform& rect) const {
  rect.object()->SetActive(false);
  PinTo(rect, _Corner());
  rect.SetSizeDelta(_cellSize);
}

void UIPagingView::_RequestItem(int index) {
  if (std::ranges::any_of(_loadingItems, [index](const auto& loading) { return loading.second == index; })) return;
  const std::string name = _NextItemName();
  // Entered before the request goes out, because _OnItemLoaded may be called inside it and ignores
  // a name it does not find here.
  _loadingItems[name] = index;
  RoutineUtility::RunRoutine(_AwaitItem(this, name));
  _ui->AddNewChild(_content.get(), _itemCfgName, name, {this, &UIPagingView::_OnItemLoaded});
}

void UIPagingView::_OnItemLoaded(Transform& item) {
  const auto loading = _loadingItems.find(item.name());
  if (loading == _loadingItems.end()) return;
  const int index = loading->second;
  _loadingItems.erase(loading);
  const auto deliver = [&] {
    // Runs after the item is placed or queued, so the state turns Done only when the last delivery
    // is complete.
    const ScopeExit finish([this] { _FinishLoading(); });
    RectTransform& rect = *item.object()->MakeRect();
    _Prepare(rect);
    // The view may have moved on, or shrunk, since the request.
    if (_IsWanted(index) && !_IsPlaced(index)) {
      _Place(rect, index);
    } else {
      _unUseItem.Put(&rect);
    }
  };
  // The window answers inside the request when it has an element of that name already.
  if (_passes.isRunning()) return deliver();
  _Run(deliver);
}

void UIPagingView::_FinishLoading() {
  if (_resLoadState == UIResLoadState::Loading && _loadingItems.empty()) _resLoadState = UIResLoadState::Done;
}

Routine UIPagingView::_AwaitItem(Weak<UIPagingView> view, std::string name) {
  // The window delivers at the frame's end, and does not answer a request that fails.
  co_await EndOfFrame{};
  co_await NextFrame{};
  // Erasing nothing means that the item has arrived. Otherwise the request is given up, so that it
  // cannot keep the view in Loading.
  if (!view || view->_loadingItems.erase(name) == 0) co_return;
  view->_FinishLoading();
  view->_Run(nullptr);
}

Routine UIPagingView::_Preload(Weak<UIPagingView> view, int64_t itemCount) {
  for (int64_t made = 0; made < itemCount; ++made) {
    co_await EndOfFrame{};
    // The view is looked up again after each wait, as it may be gone or disabled by then. A
    // failure ends the preloading early but still leads to Done.
    RectTransform* item = view && view->_CanFill() ? view->_MakeItem() : nullptr;
    if (!item) break;
    view->_unUseItem.Put(item);
  }
  if (view && view->_resLoadState == UIResLoadState::Preloading) view->_resLoadState = UIResLoadState::Done;
}

void UIPagingView::_EndSwipe(Vector2 position) {
  // Taking the start position out makes the swipe count once, though both OnUpdate and OnEndDrag
  // may report its end.
  const std::optional<Vector2> beginPos = std::exchange(_beginPos, std::nullopt);
  if (!beginPos) return;
  // Judged by x alone: from 300 to 200 is Left, and a swipe without horizontal movement counts as
  // Right.
  _dragDirection = beginPos->x > position.x ? UIDragDirection::Left : UIDragDirection::Right;
  Move2NextPage(_dragDirection == UIDragDirection::Right);
}

void UIPagingView::_StepFlip(float seconds) {
  Flip& flip = *_flip;
  // When two more steps would use up the speed, a gentler deceleration takes over, so the content
  // does not stall short of its target. At speed 100, deceleration 3333 and steps of 0.02 seconds
  // the limit is about 133, so it drops to 100 / 0.6, about 167.
  if (flip.velocity <= 2 * flip.acceleratedSpeed * seconds) {
    flip.acceleratedSpeed = std::max(flip.velocity / _moveTime, kFinalDeceleration);
  }
  flip.velocity -= flip.acceleratedSpeed * seconds;
  const float step = flip.velocity * seconds;
  // Tested before the content moves, so it cannot overshoot; StopMove sets the exact target. It
  // also clears _flip, so the reference must not be used afterwards.
  if (flip.velocity <= 0 || flip.totalDis <= step) return StopMove();
  flip.totalDis -= step;
  _content->SetAnchoredPosition(_content->anchoredPosition() + flip.moveDir * step);
  _Run({this, &UIPagingView::_UpdateVisibleColumns});
}

// Page items are added up to the number of pages or the object limit and never removed; those
// beyond _maxPage are switched off.
void UIPagingView::_MakePageItems() {
  while (_pageContainer && _template && std::ssize(_pageItems) < std::min(_maxPage, kMostListObjects)) {
    SceneObject* item = Instantiate(*_template->object(), _pageContainer.get());
    _pageItems.emplace_back(item);
    item->SetName(Format("PageItem0{0}", _pageItems.size()));
    if (auto* toggle = item->GetComponent<Toggle>()) toggle->SetIsOn(false, false);
  }
  for (int i = 0; i < std::ssize(_pageItems); ++i) {
    if (SceneObject* item = _pageItems[static_cast<size_t>(i)].get()) item->SetActive(i < _maxPage);
  }
}

void UIPagingView::_SelectPageItem() const {
  if (_maxPage < 2) return;
  const auto select = [this](int page) {
    const SceneObject* item =
        page <= std::ssize(_pageItems) ? _pageItems[static_cast<size_t>(page - 1)].get() : nullptr;
    if (auto* toggle = item ? item->GetComponent<Toggle>() : nullptr) toggle->SetIsOn(page == _curPage);
  };
  // The current page goes first, so that its toggle is on before the others are switched off.
  select(_curPage);
  // A group does not switch the others off while the window is hidden.
  for (int page = 1; page <= std::ssize(_pageItems); ++page) select(page);
}

Vector2 UIPagingView::_Corner() const {
  return _StartsAtLeft() ? EngineExt::VECTOR2_LEFT_TOP : EngineExt::VECTOR2_RIGHT_TOP;
}

Vector2 UIPagingView::_ContentPositionOf(int page) const {
  // The content moves against the page order: with 5 columns and a pitch of 105, page 3 from the
  // left is at x = -1050. Keeping y makes a flip purely horizontal.
  const float distance = _ColumnPitch() * static_cast<float>(_viewCount) * static_cast<float>(page - 1);
  return {_StartsAtLeft() ? -distance : distance, _content->anchoredPosition().y};
}

}  // namespace vostrel

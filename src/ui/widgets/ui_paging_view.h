#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/string_map.h"
#include "engine/canvas/pointer_event.h"
#include "engine/loop/routine.h"
#include "ui/widgets/list_items.h"

namespace vostrel {

enum class UIResLoadState { None, Preloading, Loading, Done };
enum class UIDragDirection { None, Up, Down, Left, Right };

/// Pages side by side, each a grid that is filled row by row. A swipe of any length flips one page; the content does
/// not follow the finger. Item objects are recycled from page to page. Pages count from 1.
class UIPagingView : public DragBehaviour {
 public:
  enum class HorizontalAlignMent { Left, Right };

  using PageItemCallback = Delegate<void(std::string_view name, int index, int page, int pageCount)>;
  using PageCallback = Delegate<void(int page, int pageCount)>;

  /// Shows `count` entries at that page, or at the present one for a page below 1. It waits for the end of a flip, of
  /// the first loading, or of the pass whose callback asks for it.
  void UpdateView(UIBehaviour* ui, int count, int page, std::string itemCfgName, std::string namePrefix,
                  PageItemCallback callback);
  /// Makes the item objects ahead of the first update, one in each frame.
  void PreloadItems(UIBehaviour* ui, std::string itemCfgName, std::string namePrefix);
  /// Called before each pass over the columns in view.
  void SetUpdateRectCallback(PageCallback callback) { _updateRectLuaCallback = std::move(callback); }

  /// Moves the content a page to the right or left. True when that reaches the last page in that direction.
  bool Move2NextPage(bool isRight);
  /// Completes a flip at once.
  void StopMove();

  Vector3 GetLocalPositionByIndex(int index) const;
  bool IsActive() const { return isActiveAndEnabled() && _content; }
  /// Of the last swipe.
  UIDragDirection dragDirection() const { return _dragDirection; }

  void OnBeginDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  void Fields(FieldList& fields) override;

 private:
  struct Request {
    int count = 0;
    int page = 0;
  };

  /// A move that slows down evenly to its target.
  struct Flip {
    Vector2 toPos;
    Vector2 moveDir;
    float totalDis = 0;  // what is left of it
    float velocity = 0;
    float acceleratedSpeed = 0;
  };

  void OnWake() override;
  void OnUpdate() override;
  void OnDestroy() override;

  bool _Attach(UIBehaviour* ui, std::string itemCfgName, std::string namePrefix);
  bool _CanFill() const { return CanFill(*this, _ui.get()) && _content; }
  void _Init();
  void _CountColumns();

  void _Run(const Action& pass);
  bool _RunWaiting();
  void _Update(Request request);
  void _SetCount(int count);
  void _UpdateVisibleColumns();
  void _PlaceColumns(int firstColumn);
  void _FindWantedIndexes(int firstColumn, int64_t endColumn);
  void _KeepWantedItems(bool refresh);
  bool _IsWanted(int index) const;
  bool _IsPlaced(int index) const;
  /// False when the row yields no item.
  bool _EnsureItem(int index);
  void _Place(RectTransform& rect, int index);
  void _Refresh(const ListItem& item) const;

  RectTransform* _MakeItem();
  std::string _NextItemName();
  void _Prepare(RectTransform& rect) const;
  void _RequestItem(int index);
  void _OnItemLoaded(Transform& item);
  void _FinishLoading();
  static Routine _AwaitItem(Weak<UIPagingView> view, std::string name);
  static Routine _Preload(Weak<UIPagingView> view, int64_t itemCount);

  void _EndSwipe(Vector2 position);
  void _StepFlip(float seconds);
  void _MakePageItems();
  void _SelectPageItem() const;

  bool _StartsAtLeft() const { return _horizontalAlignMent == HorizontalAlignMent::Left; }
  Vector2 _Corner() const;
  float _ColumnPitch() const { return _cellSize.x + _horizontalSpaceing; }
  int64_t _PerPage() const { return int64_t{_viewCount} * _rows; }
  Vector2 _ContentPositionOf(int page) const;

  HorizontalAlignMent _horizontalAlignMent = HorizontalAlignMent::Left;
  Vector2 _cellSize{100, 100};
  int _rows = 15;
  float _horizontalSpaceing = 5;
  float _verticalSpaceing = 5;
  bool _isCanDrag = true;
  bool _disabledDragingAnim = false;
  bool _isVerticalAlignMent = false;
  float _moveTime = 0.2f;
  Weak<RectTransform> _viewPort;
  Weak<RectTransform> _content;
  Weak<RectTransform> _pageContainer;
  Weak<RectTransform> _template;
  bool _isSync = true;

  Weak<UIBehaviour> _ui;
  bool _isInit = false;
  UIResLoadState _resLoadState = UIResLoadState::None;
  int _viewCount = 5;  // the columns of a page
  int _itemCount = 0;
  int _curLineIndex = -1;  // the first column of the last pass
  int _maxPage = 0;
  int _curPage = 1;
  int _count = 0;  // numbers the item objects
  std::string _itemCfgName;
  std::string _namePrefix;
  PageItemCallback _luaCallback;
  PageCallback _updateRectLuaCallback;

  std::optional<Vector2> _beginPos;  // while a swipe is under way
  UIDragDirection _dragDirection = UIDragDirection::None;
  std::optional<Flip> _flip;
  bool _hasFlipEnded = false;  // and the columns have yet to follow

  PassRunner _passes;
  std::optional<Request> _waiting;
  std::vector<int> _wantedIndexes;
  std::vector<ListItem> _listItem;
  ItemQueue _unUseItem;
  StringMap<int> _loadingItems;
  RoutineHandle _routine;
  std::vector<Weak<SceneObject>> _pageItems;
};

}  // namespace vostrel

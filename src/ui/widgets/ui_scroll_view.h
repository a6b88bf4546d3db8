#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/string_map.h"
#include "ui/widgets/business_ui.h"
#include "ui/widgets/list_items.h"

namespace vostrel {

class UIScrollRect;

/// A list or grid of any length that keeps objects only for the lines in view and one more. An object that scrolls out
/// of view is placed again at another index, and the item callback fills it. A line is a row of a vertical list and a
/// column of a horizontal one.
class UIScrollView : public BusinessUI {
 public:
  enum class Alignment { Horizontal, Vertical };
  enum class HorizontalCellAlignMent { Left, Right };
  enum class VerticalCellAlignMent { Top, Bottom };

  /// In place of a line's index.
  static constexpr int kKeepPosition = -1;
  static constexpr int kEndOfList = -2;

  /// Shows `count` entries with items of that row, and refreshes those in view. Called from an item callback, it runs
  /// when the pass is over; during a drag it neither jumps nor refreshes. Throws when the row yields no item.
  void UpdateScrollView(int count, std::string cfgName, std::string namePrefix, int lineIndex, ItemCallback callback);
  /// Jumps so that the line comes first, or as near as the end allows.
  void SetLineIndex(int lineIndex);
  void SetCallback(ItemCallback callback);
  void SetOnValueChngedCallback(Action callback) { _onValueChangeCallBack = std::move(callback); }
  /// Hides every item.
  void Clear();

  Vector3 GetLocalPositionByIndex(int index) const;
  /// Whether the entry's far edge is not past the view's.
  bool IsLineTopOfRectBottom(int index) const;
  void UpdateContentSize(int count);

  RectTransform* content() const { return _content.get(); }

  void Fields(FieldList& fields) override;

 private:
  struct Request {
    int count = 0;
    std::string cfgName;
    std::string namePrefix;
    int lineIndex = kKeepPosition;
    ItemCallback callback;
  };

  void OnUpdate() override;
  void _OnValueChanged(Vector2 position);

  bool _CheckParts() const;
  bool _CanFill() const { return CanFill(*this, ui()) && _content && _scrollRect; }
  void _Init();
  void _Align(RectTransform& rect) const;
  void _FitCellSize();

  void _Run(const Action& pass);
  bool _RunWaitingUpdate();
  void _Update(Request request);
  void _Fill(bool refresh);
  void _Recycle(size_t slot);
  void _AddItem(int index);
  RectTransform* _MakeItem();
  void _Refresh(const ListItem& item) const;

  int _CurrentLine() const;
  bool _IsVertical() const { return _alignment == Alignment::Vertical; }
  bool _StartsAtLeft() const { return !_IsVertical() && _horizontalCellAlignMent == HorizontalCellAlignMent::Left; }
  /// The one that scrolls; 0 is x.
  int _Axis() const { return _IsVertical() ? 1 : 0; }
  int _PerLine() const;
  Vector2 _Spacing() const { return {_horizontalSpaceing, _verticalSpaceing}; }
  Vector2 _Pitch() const { return _cellSize + _Spacing(); }
  /// Of both ends together.
  Vector2 _Padding() const;

  struct Padding {
    void Fields(FieldList& fields);

    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
  };

  Alignment _alignment = Alignment::Vertical;
  HorizontalCellAlignMent _horizontalCellAlignMent = HorizontalCellAlignMent::Left;
  VerticalCellAlignMent _verticalCellAlignMent = VerticalCellAlignMent::Top;
  bool _isRTL = false;
  Vector2 _cellSize{100, 100};
  int _rows = 1;
  int _cols = 1;
  float _horizontalSpaceing = 5;
  float _verticalSpaceing = 5;
  Weak<UIScrollRect> _scrollRect;
  Weak<RectTransform> _content;
  bool _isResetSizeToFit = false;
  Padding _padding;

  bool _isInit = false;
  int _viewCount = 5;  // in lines
  int _itemCount = 0;
  int _curLineIndex = -1;
  int _count = 0;  // numbers the item objects
  bool _wasUpdatedInDrag = false;
  std::string _itemCfgName;
  std::string _namePrefix;
  ItemCallback _luaCallback;
  Action _onValueChangeCallBack;
  PassRunner _passes;
  std::optional<Request> _waiting;
  std::vector<ListItem> _listItem;
  std::vector<bool> _existItems;  // by distance from a pass's first index
  StringMap<ItemQueue> _unUseItem;
};

}  // namespace vostrel

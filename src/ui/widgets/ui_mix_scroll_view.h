#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/widgets/business_ui.h"
#include "ui/widgets/list_items.h"

namespace vostrel {

class UIScrollRect;

/// A vertical list whose entries differ in template and height, with objects only for those in view. Indexes go in
/// counted from 1 and reach the callbacks counted from 0. Disabling it forgets the entries.
class UIMixScrollView : public BusinessUI {
 public:
  static constexpr int kKeepPosition = -1;

  /// `name` is that of a window row.
  void SetItemTemplate(const std::string& name, float height, ItemCallback refreshFunc);
  /// Gives an entry, or a new one just past the last, a template that has been set.
  void SetIndexTemplate(int index, std::string_view name);
  /// Shows the first `count` entries, from `lineIndex` on as far as that fills the view, and forgets the others. Called
  /// from a refresh callback, it runs when the pass is over; during a drag it neither jumps nor refreshes.
  void UpdateScrollView(int count, int lineIndex);

  UIScrollRect* scrollRect() const { return _scrollRect.get(); }
  RectTransform* content() const { return _content.get(); }

  void Fields(FieldList& fields) override;

 private:
  struct ItemTemplate {
    std::string name;
    float height = 0;
    ItemCallback onRefresh;
    int count = 0;  // numbers its objects
    ItemQueue cacheItems;
  };

  struct ScrollViewItem {
    ItemTemplate* itemTemplate = nullptr;
    float top = 0;  // how far below the content's top
    Weak<RectTransform> item;
  };

  struct Request {
    int count = 0;
    int lineIndex = kKeepPosition;
  };

  /// Entries from `first` up to, not including, `end`.
  struct Range {
    int first = 0;
    int end = 0;

    bool operator==(const Range&) const = default;
  };

  void OnUpdate() override;
  void OnDisable() override;
  void _OnValueChanged(Vector2 position);

  bool _CanFill() const { return CanFill(*this, ui()) && _content && _scrollRect; }
  void _Init();
  void _Run(const Action& pass);
  bool _RunWaitingUpdate();
  void _Update(Request request);
  void _LayOutEntries();
  int _JumpTo(int entry);
  void _Truncate(int count);

  Range _RangeFrom(int first) const;
  void _ShowRange(Range range, bool refresh);
  void _Refresh(int index);
  void _Hide(int index);

  int _EntryCount() const { return static_cast<int>(_listItem.size()); }
  ScrollViewItem& _Entry(int index) { return _listItem[static_cast<size_t>(index)]; }

  Weak<UIScrollRect> _scrollRect;
  Weak<RectTransform> _content;
  float _verticalSpace = 5;

  bool _isInit = false;
  float _viewHeight = 0;
  int _count = 0;  // never more than there are entries
  int _curLineIndex = -1;
  Range _shown;  // no entry outside it has an object
  PassRunner _passes;
  std::optional<Request> _waiting;
  std::vector<ScrollViewItem> _listItem;
  std::map<std::string, ItemTemplate, std::less<>> _templates;
};

}  // namespace vostrel

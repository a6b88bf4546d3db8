/*
 * Places the children of a group in a row or a column and can fit the group's size to them. `Sort`
 * lists the children, gives them the anchor of the chosen alignment, measures them and hands the
 * result to the subclass's `Arrange`. That walks a cursor along the main axis, while `Across`
 * gives the offset on the other one. The list outlives the sort, and `CalcChildPosRate` reads it
 * later.
 */
#include "ui/widgets/ui_layout_group.h"

#include <algorithm>
#include <cmath>

#include "core/log/log.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIIgnoreLayout, UIHorizontalLayoutGroup, UIVerticalLayoutGroup> kRegistration{
    "UIIgnoreLayout", "UIHorizontalLayoutGroup", "UIVerticalLayoutGroup"};

// A negative `least` means no lower bound.
float AtLeast(float size, float least) { return least >= 0 ? std::max(size, least) : size; }

template <class Group>
void PlaceUnaligned(const Group& group, RectTransform& child) {
  Log::Err<Group>("未知类型:{0}", group.childAligment);
  child.SetAnchoredPosition({});
}

}  // namespace

void UILayoutGroup::_ListChildren() {
  _rectChildren.clear();
  for (const Transform* child : transform()->children()) {
    SceneObject* childObject = child->object();
    // The child's own switch is what counts, so a group whose parent is inactive can still be
    // sorted.
    if (!childObject->activeSelf() || (isCheckIgnoreUIs() && childObject->GetComponent<UIIgnoreLayout>())) continue;
    _rectChildren.emplace_back(childObject->MakeRect());
  }
  if (isReverseSort()) std::reverse(_rectChildren.begin(), _rectChildren.end());
}

void UILayoutGroup::Sort() {
  _ListChildren();
  if (_rectChildren.empty()) return;
  Content content;
  const auto& anchors = EngineExt::AnchorsValues();
  if (const auto found = anchors.find(childAligment); found != anchors.end()) content.anchor = &found->second;
  content.items.reserve(_rectChildren.size());
  for (const Weak<RectTransform>& child : _rectChildren) {
    // The anchors move first because a rectangle's size depends on them: a stretched child
    // measured earlier would give a size that it no longer has.
    if (content.anchor) child->SetAnchors(*content.anchor, *content.anchor);
    Item& item = content.items.emplace_back(child.get(), child->rect().size(), child->pivot());
    // A child turned about the vertical axis extends to the other side of its pivot, so a pivot of
    // 0.2 is reckoned as 0.8.
    if (IsTurned(child->localEulerAngles().y)) item.pivot.x = 1 - item.pivot.x;
    content.sum = content.sum + item.size;
    content.largest = {std::max(content.largest.x, item.size.x), std::max(content.largest.y, item.size.y)};
  }
  Arrange(content);
}

void UILayoutGroup::SortIfAuto() {
  if (isAutoSort) Sort();
}

// Works on the list of the last sort, without the margins. After two children of 100 with spacing
// 10, the third lies at 220, which in a group of 440 gives 0.5. An unknown name gives 0, as the
// first child does.
float UILayoutGroup::CalcChildPosRate(std::string_view name) const {
  float before = 0;
  for (const Weak<RectTransform>& child : _rectChildren) {
    // A child may have been destroyed since the sort.
    if (!child) continue;
    if (child->name() == name) return DivideOrZero(before, rectTransform()->rect().size()[_axis]);
    before += child->rect().size()[_axis] + spacing;
  }
  return 0;
}

float UILayoutGroup::Across(const Item& item, Vector2 anchor) const {
  const int axis = 1 - _axis;
  const float lowMargin = axis == 0 ? left : bottom;
  const float highMargin = axis == 0 ? right : top;
  const float side = anchor[axis];
  // The anchor side picks the margin. With margins of 10, a size of 40 and a centred pivot, side 0
  // gives 10 + 20 = 30 and side 1 gives -10 - 20 = -30.
  return lowMargin * (1 - side) - highMargin * side + item.size[axis] * (item.pivot[axis] - side);
}

float UILayoutGroup::TotalLength(const Content& content) const {
  const float margins = _axis == 0 ? left + right : top + bottom;
  // Needs at least one item, or the unsigned count would wrap; `Sort` returns early on an empty
  // list.
  return content.sum[_axis] + margins + spacing * static_cast<float>(content.items.size() - 1);
}

void UILayoutGroup::OnEnable() {
  LayoutGroup::OnEnable();
  SortIfAuto();
}

void UILayoutGroup::Fields(FieldList& fields) {
  fields("left", left);
  fields("right", right);
  fields("top", top);
  fields("bottom", bottom);
  fields("spacing", spacing);
  fields("isHorizontalFit", isHorizontalFit);
  fields("isVerticalFit", isVerticalFit);
  fields("isReverse", isReverse);
  fields("childAligment", childAligment);
  fields("isHasIgnoreUI", isHasIgnoreUI);
  fields("isAutoSort", isAutoSort);
}

bool UIHorizontalLayoutGroup::isReverseSort() const {
  using enum ChildAlignment;
  const ChildAlignment at = childAligment;
  // Alignments in this set turn the list when `isReverse` is set, the others when it is not. A row
  // that starts at the right edge is filled leftwards, so its turned list still reads from left to
  // right.
  return isReverse == (at == UpperLeft || at == LowerLeft || at == MiddleCenter || at == LeftCenter);
}

bool UIHorizontalLayoutGroup::IsTurned(float yaw) const { return std::trunc(yaw) == 180; }

void UIHorizontalLayoutGroup::Arrange(const Content& content) {
  const bool isCentred = content.anchor && content.anchor->x == 0.5f;
  const float width = isCentred ? _ArrangeCentred(content) : _ArrangeFromEdge(content);
  if (isHorizontalFit) rectTransform()->SetSizeOnAxis(0, width);
  if (isVerticalFit) rectTransform()->SetSizeOnAxis(1, content.largest.y + top + bottom);
}

float UIHorizontalLayoutGroup::_ArrangeCentred(const Content& content) const {
  const float total = TotalLength(content);
  // Measured from the group's middle, the cursor is the right edge of the last item. Two items of
  // 100 with spacing 10 and no margins start it at 105, and centred pivots then land at 55 and
  // -55.
  float cursor = total / 2 - right;
  for (auto item = content.items.rbegin(); item != content.items.rend(); ++item) {
    item->rect->SetAnchoredPosition({cursor - (1 - item->pivot.x) * item->size.x, Across(*item, *content.anchor)});
    cursor -= item->size.x + spacing;
  }
  return total;
}

float UIHorizontalLayoutGroup::_ArrangeFromEdge(const Content& content) const {
  const bool runsLeft = content.anchor && content.anchor->x == 1;
  float cursor = runsLeft ? -right : left;
  for (const Item& item : content.items) {
    if (!content.anchor) {
      PlaceUnaligned(*this, *item.rect);
      continue;
    }
    // The cursor marks the item's near edge. From a left margin of 5, an item of 100 with a
    // centred pivot sits at 55; from the right edge it sits at -55.
    const float x = cursor + item.size.x * (item.pivot.x - content.anchor->x);
    item.rect->SetAnchoredPosition({x, Across(item, *content.anchor)});
    cursor += runsLeft ? -(item.size.x + spacing) : item.size.x + spacing;
  }
  // The cursor has gone one spacing past the last item, which is taken off again.
  return (runsLeft ? left : right) + std::abs(cursor) - spacing;
}

void UIHorizontalLayoutGroup::Fields(FieldList& fields) {
  UILayoutGroup::Fields(fields);
  fields("isAutoFit", isAutoFit);
}

bool UIVerticalLayoutGroup::isReverseSort() const {
  using enum ChildAlignment;
  const ChildAlignment at = childAligment;
  // A column that starts at the bottom is filled upwards, so its list is turned to keep the first
  // child on top.
  return isReverse == (at == UpperLeft || at == UpperRight || at == UpperCenter || at == MiddleCenter);
}

// Wider than the row's test: 179.5 counts as turned here but not there.
bool UIVerticalLayoutGroup::IsTurned(float yaw) const { return yaw >= 179; }

void UIVerticalLayoutGroup::Arrange(const Content& content) {
  const float side = content.anchor ? content.anchor->y : 1;
  float length = TotalLength(content);
  if (side == 0.5f) {
    _ArrangeFrom(length / 2 - top, content);
  } else {
    length = _ArrangeFrom(side == 0 ? bottom : -top, content);
  }
  if (isVerticalFit) rectTransform()->SetSizeOnAxis(1, AtLeast(std::abs(length) + bottom - spacing, minHeight));
  if (isHorizontalFit) rectTransform()->SetSizeOnAxis(0, AtLeast(left + content.largest.x + right, minWidth));
}

// Returns the signed cursor, one spacing past the last item. From -5, two items of 50 with spacing
// 10 bring it to -65 and then to -125.
float UIVerticalLayoutGroup::_ArrangeFrom(float cursor, const Content& content) const {
  for (const Item& item : content.items) {
    if (!content.anchor) {
      PlaceUnaligned(*this, *item.rect);
      continue;
    }
    const bool runsUp = content.anchor->y == 0;
    // Going up, the cursor is the item's lower edge, otherwise its upper one: at -5, a height of
    // 50 with a centred pivot gives -30.
    const float y = cursor + item.size.y * (runsUp ? item.pivot.y : item.pivot.y - 1);
    item.rect->SetAnchoredPosition({Across(item, *content.anchor), y});
    cursor += runsUp ? item.size.y + spacing : -(item.size.y + spacing);
  }
  return cursor;
}

void UIVerticalLayoutGroup::Fields(FieldList& fields) {
  UILayoutGroup::Fields(fields);
  fields("minHeight", minHeight);
  fields("minWidth", minWidth);
  fields("isAutoFitScreen", isAutoFitScreen);
}

}  // namespace vostrel

#include "engine/canvas/layout.h"

#include <algorithm>
#include <utility>

#include "engine/canvas/canvas_pass.h"
#include "engine/canvas/lookup.h"
#include "engine/math/scalar.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<GridLayout> kRegistration{"GridLayout"};

LayoutGroup* WorkingGroupOn(const Transform* transform) {
  return transform != nullptr && transform->object()->activeInHierarchy() ? EnabledOn<LayoutGroup>(transform) : nullptr;
}

void LayOutFrom(const Weak<LayoutGroup>& group, void (LayoutGroup::*axis)()) {
  if (group) (group.get()->*axis)();
  for (size_t i = 0; group && i < group->transform()->children().size(); ++i) {
    if (LayoutGroup* inner = WorkingGroupOn(group->transform()->children()[i])) LayOutFrom(inner, axis);
  }
}

std::vector<RectTransform*> ActiveChildren(const Transform* parent) {
  std::vector<RectTransform*> children;
  for (Transform* child : parent->children()) {
    if (child->object()->activeSelf()) children.push_back(child->object()->MakeRect());
  }
  return children;
}

}  // namespace

void LayoutGroup::MarkDirtyAround(const Transform* transform) {
  LayoutGroup* top = WorkingGroupOn(transform);
  for (const Transform* above = transform->parent(); LayoutGroup* outer = WorkingGroupOn(above);) {
    top = outer;
    above = above->parent();
  }
  if (top != nullptr && !std::exchange(top->_isQueued, true)) CanvasPass::Enqueue(*top);
}

void LayoutGroup::Rebuild() {
  _isQueued = false;
  if (!isActiveAndEnabled()) return;
  const Weak<LayoutGroup> self(this);
  LayOutFrom(self, &LayoutGroup::SetLayoutHorizontal);
  LayOutFrom(self, &LayoutGroup::SetLayoutVertical);
}

template <class T>
void GridLayout::Change(T& setting, T value) {
  setting = value;
  MarkDirtyAround(transform());
}

void GridLayout::SetSpacing(Vector2 spacing) { Change(_spacing, spacing); }
void GridLayout::SetStartCorner(GridCorner corner) { Change(_startCorner, corner); }

int GridLayout::ColumnsFor(int cellCount, float width) const {
  const float step = _cellSize.x + _spacing.x;
  // The small extra keeps a row that fits exactly from losing a cell to rounding.
  const int fitting = step > 0 ? FloorToInt((width + _spacing.x + 0.001f) / step) : cellCount;
  return std::clamp(_columns > 0 ? _columns : fitting, 1, cellCount);
}

void GridLayout::SetLayoutHorizontal() {
  for (RectTransform* cell : ActiveChildren(transform())) {
    cell->SetAnchors({0, 0}, {0, 0});
    cell->SetSizeDelta(_cellSize);
  }
}

void GridLayout::SetLayoutVertical() {
  const std::vector<RectTransform*> cells = ActiveChildren(transform());
  const int count = static_cast<int>(cells.size());
  if (count == 0) return;
  const Vector2 room = rectTransform()->rect().size() - Vector2{_padding.x + _padding.z, _padding.y + _padding.w};
  const int columns = ColumnsFor(count, room.x);
  const int rows = (count + columns - 1) / columns;
  const Vector2 step = _cellSize + _spacing;
  const auto stepsOf = [step](int x, int y) { return Scale(step, {static_cast<float>(x), static_cast<float>(y)}); };
  const Vector2 block = stepsOf(columns, rows) - _spacing;
  const Vector2 origin = Vector2{_padding.x, _padding.y} + Scale(room - block, _alignment);
  const bool fromRight = _startCorner == GridCorner::UpperRight || _startCorner == GridCorner::LowerRight;
  const bool fromTop = _startCorner == GridCorner::UpperLeft || _startCorner == GridCorner::UpperRight;
  for (int i = 0; i < count; ++i) {
    const int column = fromRight ? columns - 1 - i % columns : i % columns;
    const int row = fromTop ? rows - 1 - i / columns : i / columns;
    RectTransform& cell = *cells[static_cast<size_t>(i)];
    cell.SetAnchoredPosition(origin + stepsOf(column, row) + Scale(_cellSize, cell.pivot()));
  }
}

void GridLayout::Fields(FieldList& fields) {
  fields("cellSize", _cellSize);
  fields("spacing", _spacing);
  fields("padding", _padding);
  fields("columns", _columns);
  fields("startCorner", _startCorner);
  fields("alignment", _alignment);
}

}  // namespace vostrel

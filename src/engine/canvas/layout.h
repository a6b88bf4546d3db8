#pragma once

#include "engine/canvas/canvas_element.h"

namespace vostrel {

/// The base of what arranges its object's children. The canvas pass asks it to when it is enabled, when its size or its
/// children change, and when a graphic on a child asks for layout. Groups on a parent and its child are laid out
/// together: all horizontally from the top down, then all vertically.
class LayoutGroup : public CanvasElement {
 public:
  virtual void SetLayoutHorizontal() {}
  virtual void SetLayoutVertical() {}

  /// Queues the group on an object or its parent, if there is one, with the groups that it is nested in.
  static void MarkDirtyAround(const Transform* transform);

 protected:
  void OnEnable() override { MarkDirtyAround(transform()); }
  void OnRectChanged() override { MarkDirtyAround(transform()); }
  void OnChildrenChanged() override { MarkDirtyAround(transform()); }

 private:
  friend class CanvasPass;

  void Rebuild();

  bool _isQueued = false;
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };

/// Gives the active children one size and places them in rows from a corner.
class GridLayout : public LayoutGroup {
 public:
  void SetSpacing(Vector2 spacing);
  GridCorner startCorner() const { return _startCorner; }
  void SetStartCorner(GridCorner corner);

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  void Fields(FieldList& fields) override;

 private:
  template <class T>
  void Change(T& setting, T value);
  int ColumnsFor(int cellCount, float width) const;

  Vector2 _cellSize{100, 100};
  Vector2 _spacing;
  Vector4 _padding;  // left, bottom, right, top
  int _columns = 0;  // 0 for as many as fit the width
  GridCorner _startCorner = GridCorner::UpperLeft;
  /// Where the block of cells lies in the spare room: (0, 1) is the top left, (0.5, 0.5) the centre.
  Vector2 _alignment{0, 1};
};

}  // namespace vostrel

#pragma once

#include <string_view>
#include <vector>

#include "core/scene/engine_ext.h"
#include "engine/canvas/layout.h"

namespace vostrel {

/// Keeps its object out of a layout group that has `isHasIgnoreUI`.
class UIIgnoreLayout : public Component {};

/// Lines its active children up along one axis. It sets their anchors and positions, and never their sizes. A child
/// that is turned about its vertical axis counts with its pivot mirrored.
class UILayoutGroup : public LayoutGroup {
 public:
  /// Lays the children out now.
  void Sort();
  /// The share of the group's length that lies before the child of that name, as of the last `Sort`; 0 for no such
  /// child.
  float CalcChildPosRate(std::string_view name) const;

  bool isCheckIgnoreUIs() const { return isHasIgnoreUI; }
  /// Whether the children are listed from the last.
  virtual bool isReverseSort() const = 0;

  void Fields(FieldList& fields) override;

  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
  float spacing = 0;
  /// Whether the group takes the size of its content.
  bool isHorizontalFit = false;
  bool isVerticalFit = false;
  bool isReverse = false;
  ChildAlignment childAligment = ChildAlignment::UpperLeft;
  bool isHasIgnoreUI = false;
  /// Whether it sorts by itself whenever its content changes.
  bool isAutoSort = false;

 protected:
  /// A listed child with its anchors set.
  struct Item {
    RectTransform* rect;
    Vector2 size;
    Vector2 pivot;
  };
  struct Content {
    std::vector<Item> items;
    Vector2 sum;
    Vector2 largest;
    /// The alignment's anchor point; none for an unknown alignment.
    const Vector2* anchor = nullptr;
  };

  /// `axis` is 0 for a row.
  explicit UILayoutGroup(int axis) : _axis(axis) {}

  virtual bool IsTurned(float yaw) const = 0;
  /// There is at least one item.
  virtual void Arrange(const Content& content) = 0;
  /// An item's position on the other axis.
  float Across(const Item& item, Vector2 anchor) const;
  /// The length of all items with the space between them and both margins.
  float TotalLength(const Content& content) const;

  void SortIfAuto();
  void OnEnable() override;
  void OnStart() override { SortIfAuto(); }

 private:
  void _ListChildren();

  int _axis;
  std::vector<Weak<RectTransform>> _rectChildren;
};

class UIHorizontalLayoutGroup : public UILayoutGroup {
 public:
  UIHorizontalLayoutGroup() : UILayoutGroup(0) {}

  bool isReverseSort() const override;
  void SetLayoutHorizontal() override { SortIfAuto(); }

  void Fields(FieldList& fields) override;

  /// Stored, but without effect.
  bool isAutoFit = false;

 private:
  bool IsTurned(float yaw) const override;
  void Arrange(const Content& content) override;
  /// These give the width to fit.
  float _ArrangeCentred(const Content& content) const;
  float _ArrangeFromEdge(const Content& content) const;
};

class UIVerticalLayoutGroup : public UILayoutGroup {
 public:
  UIVerticalLayoutGroup() : UILayoutGroup(1) {}

  bool isReverseSort() const override;
  void SetLayoutVertical() override { SortIfAuto(); }

  void Fields(FieldList& fields) override;

  /// The least size to fit to; negative for none.
  float minHeight = 0;
  float minWidth = 0;
  /// Stored, but without effect.
  bool isAutoFitScreen = false;

 private:
  bool IsTurned(float yaw) const override;
  void Arrange(const Content& content) override;
  /// Gives where the last item's spacing ends.
  float _ArrangeFrom(float cursor, const Content& content) const;
};

}  // namespace vostrel

/*
 * Compares the positions and sizes that layout groups give with sums of margins, spacing, child
 * sizes and pivots. `Arranged` builds a fresh group with two children for each case, and
 * `ExpectLayouts` sorts it and checks it against a table. The other tests change such a group's
 * flags or children, or let it sort itself while frames run. Positions are relative to the anchor
 * of the alignment, hence the negative numbers at the top and right.
 */
#include <gmock/gmock.h>

#include "support/frames.h"
#include "support/log_capture.h"
#include "support/printers.h"
#include "ui/widgets/ui_layout_group.h"

namespace vostrel {
namespace {

using enum ChildAlignment;

/// A group with uneven margins around "A" of 100 x 40, whose pivot is off its centre, and "B" of 60 x 20.
template <class Group>
struct Arranged {
  explicit Arranged(ChildAlignment alignment) {
    group.childAligment = alignment;
    group.left = 10;
    group.right = 20;
    group.top = 4;
    group.bottom = 8;
    group.spacing = 5;
    group.isHorizontalFit = group.isVerticalFit = true;
    a.SetPivot({0.2f, 0.75f});
  }

  RectTransform& Add(std::string name, Vector2 size) const {
    RectTransform& child = *SceneObject::CreateRect(std::move(name), group.transform())->rectTransform();
    child.SetSizeDelta(size);
    return child;
  }
  Vector2 size() const { return group.rectTransform()->rect().size(); }

  // `Add` puts children under the group, so the group has to be declared, and thereby built,
  // before `a` and `b`.
  Group& group = *SceneObject::CreateRect("Group")->AddComponent<Group>();
  RectTransform& a = Add("A", {100, 40});
  RectTransform& b = Add("B", {60, 20});
};

using Row = Arranged<UIHorizontalLayoutGroup>;
using Column = Arranged<UIVerticalLayoutGroup>;

struct Case {
  ChildAlignment alignment;
  Vector2 a, b, size;
};

template <class Layout>
void ExpectLayouts(std::initializer_list<Case> cases) {
  for (const auto& [alignment, a, b, size] : cases) {
    SCOPED_TRACE(EnumName(alignment));
    const Layout layout(alignment);
    layout.group.Sort();
    EXPECT_EQ(layout.a.anchoredPosition(), a);
    EXPECT_EQ(layout.b.anchoredPosition(), b);
    EXPECT_EQ(layout.b.anchorMax(), EngineExt::AnchorsValues().at(alignment));
    EXPECT_EQ(layout.size(), size);
  }
}

TEST(UILayoutGroup, PlacesARowAtEachAlignment) {
  // The width is 10 + 100 + 5 + 60 + 20 = 195 and the height 4 + 40 + 8 = 52. At the upper left,
  // A's pivot is 10 + 0.2 * 100 = 30 across and 4 + 0.25 * 40 = 14 down. With UpperCenter and
  // LowerCenter, B stands to the left of A.
  ExpectLayouts<Row>({
      {UpperLeft, {30, -14}, {145, -14}, {195, 52}},
      {LowerLeft, {30, 38}, {145, 18}, {195, 52}},
      {LeftCenter, {30, 12}, {145, 2}, {195, 52}},
      {UpperRight, {-165, -14}, {-50, -14}, {195, 52}},
      {LowerRight, {-165, 38}, {-50, 18}, {195, 52}},
      {RightCenter, {-165, 12}, {-50, 2}, {195, 52}},
      {MiddleCenter, {-67.5f, 12}, {47.5f, 2}, {195, 52}},
      {UpperCenter, {-2.5f, -14}, {-57.5f, -14}, {195, 52}},
      {LowerCenter, {-2.5f, 38}, {-57.5f, 18}, {195, 52}},
  });
}

TEST(UILayoutGroup, PlacesAColumnAtEachAlignment) {
  // With the upper alignments B's centre is 4 + 40 + 5 + 10 = 59 down and the height is 4 + 40 + 5
  // + 20 + 8 = 77. The lower and the centred ones have heights of their own, 81 and 80. With
  // LeftCenter and RightCenter, B stands above A.
  ExpectLayouts<Column>({
      {UpperLeft, {30, -14}, {40, -59}, {130, 77}},
      {UpperRight, {-100, -14}, {-50, -59}, {130, 77}},
      {UpperCenter, {-35, -14}, {-5, -59}, {130, 77}},
      {LowerLeft, {30, 63}, {40, 18}, {130, 81}},
      {LowerRight, {-100, 63}, {-50, 18}, {130, 81}},
      {LowerCenter, {-35, 63}, {-5, 18}, {130, 81}},
      {MiddleCenter, {-35, 24.5f}, {-5, -20.5f}, {130, 80}},
      {LeftCenter, {30, -0.5f}, {40, 24.5f}, {130, 80}},
      {RightCenter, {-100, -0.5f}, {-50, 24.5f}, {130, 80}},
  });
}

TEST(UILayoutGroup, ReversesSkipsAndMirrorsChildren) {
  const Row row(UpperLeft);
  row.Add("Inactive", {500, 500}).object()->SetActive(false);
  row.Add("Ignored", {500, 500}).object()->AddComponent<UIIgnoreLayout>();
  row.group.isHasIgnoreUI = row.group.isReverse = true;
  row.a.SetLocalEulerAngles({0, 180, 0});
  row.group.Sort();
  // B comes first and takes 60 + 5 after the margin. Turned round, A has its pivot 80 from its
  // left edge instead of 20.
  EXPECT_EQ(row.a.anchoredPosition().x, 10 + 65 + 80);
  EXPECT_EQ(row.size(), (Vector2{195, 52}));
  // The offset leaves out the left margin, but the width it is divided by includes both.
  EXPECT_FLOAT_EQ(row.group.CalcChildPosRate("A"), 65.0f / 195);
  EXPECT_EQ(row.group.CalcChildPosRate("B"), 0);
  EXPECT_EQ(row.group.CalcChildPosRate("Ignored"), 0);
}

TEST(UILayoutGroup, AnAutomaticColumnFollowsItsChildrenDownToItsMinimum) {
  const Column column(UpperLeft);
  column.group.isAutoSort = true;
  column.group.minHeight = 60;
  RunFrames();
  EXPECT_EQ(column.size().y, 77);
  column.a.object()->SetActive(false);
  RunFrames();
  EXPECT_EQ(column.b.anchoredPosition().y, -14);
  // B alone needs only 4 + 20 + 8 = 32, so the minimum decides.
  EXPECT_EQ(column.size().y, 60);
}

TEST(UILayoutGroup, AnUnknownAlignmentIsReportedForEachChild) {
  const LogCapture log;
  const Row row(None);
  row.a.SetAnchoredPosition({7, 7});
  row.group.Sort();
  Column(None).group.Sort();
  EXPECT_EQ(row.a.anchoredPosition(), Vector2{});
  EXPECT_EQ(log.Count("[UIHorizontalLayoutGroup] 未知类型:None"), 2);
  EXPECT_EQ(log.Count("[UIVerticalLayoutGroup] 未知类型:None"), 2);
}

}  // namespace
}  // namespace vostrel

/*
 * Tests canvases from layout to hit testing: the scale of the root, sorting, draw order, mesh
 * building, raycasts and layout groups. Most tests build a small tree under the fixture's root,
 * change it, and let CanvasPass::Run or RunFrames bring the derived state up to date before they
 * look at it. The raycast tests go through HitsAt, which runs the pass itself and turns the hits
 * into a string of names. The mesh tests without a fixture call the mesh builders directly.
 */
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/canvas/layout.h"
#include "engine/canvas/masks.h"
#include "engine/canvas/mesh_effect.h"
#include "stage.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace vostrel {
namespace {

using Canvases = Stage;
using GraphicMeshes = Stage;
using Raycasts = Stage;
using Layouts = Stage;

// Returns the names of the hit objects joined in the order of the hits, so tests use one-letter
// names and read the string from front to back. An empty string means that nothing was hit. The
// pass runs first, so changes made just before the call count.
std::string HitsAt(Vector2 screenPoint) {
  CanvasPass::Run();
  PointerEvent event;
  event.position = screenPoint;
  std::vector<RaycastHit> hits;
  Raycaster::RaycastAll(event, hits);
  std::string names;
  for (const RaycastHit& hit : hits) names += hit.object->name();
  return names;
}

class CountingGraphic : public Graphic {
 public:
  int builds = 0;
  bool throws = false;

 protected:
  void PopulateMesh(CanvasMesh& mesh) override {
    // Counted before the throw, so a failed attempt is a build too.
    ++builds;
    if (throws) throw std::runtime_error("no mesh");
    Graphic::PopulateMesh(mesh);
  }
};

TEST_F(Canvases, RootExpandsTheReferenceSizeToTheScreen) {
  struct Case {
    int width, height;
    float factor;
    Vector2 size;
  };
  // The smaller of the two ratios to the 750 x 1334 reference wins, so the reference area stays
  // fully visible. For 375 x 1000 the ratios are 0.5 and about 0.75; 0.5 is taken, and the height
  // becomes 1000 / 0.5 = 2000.
  for (const Case& c : {Case{750, 1334, 1, {750, 1334}}, Case{1500, 2668, 2, {750, 1334}},
                        Case{1500, 1334, 1, {1500, 1334}}, Case{375, 1000, 0.5f, {750, 2000}}}) {
    Screen::SetSize(c.width, c.height);
    RunFrames(1);
    EXPECT_EQ(canvas.scaleFactor(), c.factor);
    EXPECT_EQ(canvas.rectTransform()->rect(), (Rect{-c.size.x / 2, -c.size.y / 2, c.size.x, c.size.y}));
    // Whatever its size, the canvas spans two world units in height: size.y times the scale is 2.
    EXPECT_FLOAT_EQ(root.transform()->localScale().y, 2 / c.size.y);
  }
}

TEST_F(Canvases, RootSizeIsValidWithoutAFrame) {
  // No frame or pass runs before the next line, so the new size must already show when the
  // rectangle is read.
  root.GetComponent<ScreenScaler>()->SetReferenceSize({375, 667});
  EXPECT_EQ(canvas.rectTransform()->rect().size(), (Vector2{375, 667}));
}

TEST_F(Canvases, AWindowWithoutAParentYetKeepsItsRectangle) {
  SceneObject* window = SceneObject::CreateRect("Window");
  window->AddComponent<Canvas>();
  RunFrames(1);
  // A canvas outside the root's tree must not be stretched to the screen; it keeps the size and
  // scale it was created with.
  EXPECT_EQ(window->rectTransform()->rect().size(), (Vector2{100, 100}));
  EXPECT_EQ(window->transform()->localScale(), Vector3::kOne);
}

TEST_F(Canvases, AnEmptyCanvasThatMovesLeavesItsFormerOwner) {
  SceneObject& former = AddRect(root, {}, {});
  SortAt(former, "Popup", 0);
  auto& moved = Add<Canvas>(former);
  RunFrames(1);
  // The canvas holds no graphics at this moment, so no graphic announces the move. One graphic is
  // then added under each of the two owners, and the canvas must end up with its own alone.
  moved.transform()->SetParent(root.transform());
  Add(*moved.object());
  RunFrames(1);
  Add(former);
  RunFrames(1);
  EXPECT_EQ(moved.graphics().size(), 1U);
}

TEST_F(Canvases, NestedCanvasTakesTheSortingAboveUntilItOverrides) {
  SceneObject& window = AddRect(root, {}, {});
  SortAt(window, "Popup", 20);
  auto& inner = Add<Canvas>(window);
  // The order is stored but has no effect yet: the key still comes from the window's canvas. Once
  // overriding is switched on, the stored 7 applies without being set again.
  inner.SetSortingOrder(7);
  EXPECT_EQ(inner.sortingKey(), SortingKey::Of("Popup", 20));
  inner.SetOverrideSorting(true);
  EXPECT_EQ(inner.sortingOrder(), 7);
}

/// The depth of each graphic, then the graphics of each canvas, as a pass leaves them.
std::string OrderOf(const std::vector<Weak<Graphic>>& graphics, const std::vector<Canvas*>& canvases) {
  CanvasPass::Run();
  std::string order;
  // A destroyed graphic leaves its weak reference empty and prints as "gone", so the list can keep
  // its entry while steps destroy objects.
  for (const Weak<Graphic>& graphic : graphics) order += (graphic ? std::to_string(graphic->depth()) : "gone") + " ";
  for (const Canvas* canvas : canvases) {
    order += "|";
    for (const Weak<Graphic>& graphic : canvas->graphics()) order += graphic->object()->name() + " ";
  }
  return order;
}

// No expected order is written down. After each step the order kept up by small updates is
// compared with the one found after the root canvas was switched off and on again. The steps build
// on each other, so moving or removing one changes what the later ones test.
TEST_F(Canvases, EachChangeLeavesTheOrderThatCollectingAllAnewFinds) {
  SceneObject& left = AddRect(root, {}, {}, "left");
  SceneObject& right = AddRect(root, {}, {}, "right");
  auto& a = Add(left, {}, {100, 100}, "a");
  auto& masked = Add(left, {}, {100, 100}, "masked");
  masked.object()->AddComponent<StencilMask>();
  auto& b = Add(*masked.object(), {}, {100, 100}, "b");
  auto& c = Add(*masked.object(), {}, {100, 100}, "c");
  auto& e = Add(right, {}, {100, 100}, "e");
  auto& nested = Add<Canvas>(right, {}, {100, 100}, "nested");
  auto& d = Add(*nested.object(), {}, {100, 100}, "d");
  std::vector<Weak<Graphic>> graphics{&a, &masked, &b, &c, &e, &d};
  // New graphics join the watched list as well, so their depths are compared from that step on.
  const auto add = [&](SceneObject& parent, std::string name) {
    graphics.emplace_back(&Add(parent, {}, {100, 100}, std::move(name)));
  };
  const std::vector<std::function<void()>> steps{
      [] {},
      [&] { b.object()->SetActive(false); },
      [&] { b.object()->SetActive(true); },
      [&] { c.transform()->SetParent(right.transform()); },
      [&] { masked.transform()->SetAsFirstSibling(); },
      [&] { d.SetEnabled(false); },
      [&] { d.SetEnabled(true); },
      [&] { add(*nested.object(), "f"); },
      [&] { add(*b.object(), "g"); },
      [&] { add(right, "h"); },
      [&] { e.SetMaskable(false); },
      [&] { e.transform()->SetAsLastSibling(); },
      [&] { DestroyNow(a.object()); },
      [&] {
        // Off and on again before any pass runs, so the pass meets a subtree that looks unchanged
        // but has left and rejoined its canvas.
        right.SetActive(false);
        right.SetActive(true);
      },
      [&] {
        // Three changes of different kinds pile up before a single pass has to sort them out.
        e.object()->SetActive(false);
        c.transform()->SetParent(masked.transform());
        add(left, "i");
      },
      [&] { c.transform()->SetParent(nested.transform()); },
      [&] { masked.transform()->SetParent(nested.transform()); },
      [&] {
        // Here the component alone is destroyed and its object lives on with the new Image. That
        // one is not in the watched list, but shows up in the canvas's part of the string.
        e.object()->AddComponent<Image>();
        DestroyNow(&e);
      },
      [&] { right.transform()->SetAsFirstSibling(); },
  };
  for (size_t step = 0; step < steps.size(); ++step) {
    steps[step]();
    const std::string order = OrderOf(graphics, {&canvas, &nested});
    canvas.SetEnabled(false);
    // Without this pass the canvas would be enabled again before any pass had seen it disabled,
    // and the comparison would prove nothing.
    CanvasPass::Run();
    canvas.SetEnabled(true);
    EXPECT_EQ(OrderOf(graphics, {&canvas, &nested}), order) << "after step " << step;
  }
}

TEST_F(GraphicMeshes, OnlyWhatChangedIsRebuilt) {
  auto& changed = Add<CountingGraphic>(root);
  auto& moved = Add<CountingGraphic>(root);
  // Until a pass has placed a graphic its depth is -1.
  EXPECT_EQ(changed.depth(), -1);
  RunFrames(2);
  EXPECT_LT(changed.depth(), moved.depth());
  EXPECT_TRUE(CanvasPass::graphicQueue().empty());

  // Colour and size change together and cost one more build, which makes 2. Moving a graphic, or
  // giving it the colour it already has, costs none, so the other stays at 1.
  changed.SetColor(Color::kBlack);
  changed.rectTransform()->SetSizeDelta({10, 10});
  moved.rectTransform()->SetAnchoredPosition({5, 5});
  moved.SetColor(moved.color());
  RunFrames(2);
  EXPECT_EQ(changed.builds, 2);
  EXPECT_EQ(moved.builds, 1);
}

TEST_F(GraphicMeshes, AFailingOrDestroyedOneDoesNotStopThePass) {
  LogCapture log;
  Add<CountingGraphic>(root).throws = true;
  // Destroyed before the first pass, while it may still be waiting to be built.
  DestroyNow(Add<CountingGraphic>(root).object());
  auto& sound = Add<CountingGraphic>(root);
  RunFrames(2);
  EXPECT_EQ(sound.mesh().size(), 6U);
  // Two frames ran but the message came once, so a mesh that failed is not tried again until
  // something changes.
  EXPECT_EQ(log.Count("no mesh"), 1);
}

TEST_F(GraphicMeshes, EffectsSeeSixVerticesAQuadFromTheTopLeft) {
  auto& image = Add(root, {}, {4, 2});
  auto& outline = *image.object()->AddComponent<OutlineEffect>();
  CanvasPass::Run();
  // Five quads of six vertices: four shifted copies and then the original, which comes last, at 24
  // to 29, so that it is drawn over its outline.
  ASSERT_EQ(image.mesh().size(), 30U);
  const std::vector<Vector2> corners{{-2, 1}, {2, 1}, {2, -1}, {2, -1}, {-2, -1}, {-2, 1}};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(image.mesh()[24 + i].position.xy(), corners[i]);
    EXPECT_EQ(image.mesh()[i].position.xy(), (corners[i] + Vector2{1, -1}));
  }
  outline.SetEnabled(false);
  CanvasPass::Run();
  EXPECT_EQ(image.mesh().size(), 6U);
}

// A point is inside a triangle when it lies on the same side of all three edges, whichever way the
// triangle winds. Points exactly on an edge do not count, so probes must keep clear of the edges.
// A triangle without area covers nothing, because its three side values add up to zero.
bool Covers(const CanvasMesh& mesh, Vector2 point) {
  for (size_t i = 0; i < mesh.size(); i += 3) {
    const auto side = [&](size_t from, size_t to) {
      return Cross(mesh[i + to].position - mesh[i + from].position, WithZ(point) - mesh[i + from].position).z;
    };
    if (side(0, 1) * side(1, 2) > 0 && side(1, 2) * side(2, 0) > 0) return true;
  }
  return false;
}

TEST(ImageMesh, FillsStartAtTheirOriginAndTurnTheirWay) {
  // The eighths of the square, clockwise from the top.
  const std::vector<Vector2> probes{{0.3f, 0.8f},   {0.8f, 0.3f},   {0.8f, -0.3f}, {0.3f, -0.8f},
                                    {-0.3f, -0.8f}, {-0.8f, -0.3f}, {-0.8f, 0.3f}, {-0.3f, 0.8f}};
  using enum FillMethod;
  // Each fill gives method, origin, clockwise and amount; each string has one mark per probe.
  // Radial360 from origin 2 starts at the top, so 0.375 clockwise covers the first three eighths.
  // Horizontal from origin 0 with 0.25 covers x below -0.5, which holds the two probes at -0.8.
  const std::vector<std::pair<Fill, std::string>> cases{
      {{Horizontal, 0, true, 0.25f}, ".....##."}, {{Horizontal, 1, true, 0.5f}, "####...."},
      {{Vertical, 0, true, 0.25f}, "...##..."},   {{Vertical, 1, true, 0.5f}, "##....##"},
      {{Radial90, 0, true, 0.5f}, "#....###"},    {{Radial90, 1, false, 0.5f}, "...####."},
      {{Radial180, 0, true, 0.5f}, "....####"},   {{Radial180, 1, false, 0.5f}, "..####.."},
      {{Radial360, 2, true, 0.375f}, "###....."}, {{Radial360, 0, false, 0.625f}, "####...#"},
      {{Radial360, 1, true, 0.125f}, "..#....."}, {{Radial360, 3, true, 0}, "........"}};
  for (const auto& [fill, expected] : cases) {
    CanvasMesh mesh;
    AddFilledPicture(mesh, {-1, -1, 2, 2}, {}, fill, {});
    std::string covered;
    for (const Vector2 probe : probes) covered += Covers(mesh, probe) ? '#' : '.';
    EXPECT_EQ(covered, expected) << static_cast<int>(fill.method) << " from " << fill.origin;
  }
}

TEST(ImageMesh, BordersShrinkToFitAndTilesAreBounded) {
  CanvasMesh mesh;
  // Borders of 10 and 30 do not fit into a width of 20, so both are halved to 5 and 15. No middle
  // remains, which leaves two quads. The texture coordinates keep the full border: 10 / 50 = 0.2.
  AddSlicedPicture(mesh, {0, 0, 20, 100}, {{0, 0, 1, 1}, {50, 50}, {10, 0, 30, 0}}, {});
  ASSERT_EQ(mesh.size(), 12U);
  EXPECT_EQ(mesh[1].position.x, 5);
  EXPECT_FLOAT_EQ(mesh[1].uv0.x, 0.2f);

  mesh.clear();
  // At this width the number of tiles has to be limited, or the mesh would grow until memory ran
  // out.
  AddTiledPicture(mesh, {0, 0, 1e9f, 1}, {}, {});
  EXPECT_LE(mesh.size(), 6U * 129);
}

TEST_F(Raycasts, ScreenPointsAreScaledToTheCanvas) {
  Screen::SetSize(1500, 2668);
  Add(root, {100, 0}, {100, 100}, "a");
  // The canvas scale is 2 here, so the right edge at 100 + 50 = 150 units lies at 750 + 300 = 1050
  // pixels: 1049 is inside and 1052 outside.
  EXPECT_EQ(HitsAt({1049, 1334}), "a");
  EXPECT_EQ(HitsAt({1052, 1334}), "");
}

TEST_F(Raycasts, TopmostComesFirstByLayerThenOrderThenHierarchy) {
  SortAt(*Add(root, {}, {50, 50}, "a").object(), "Tips", -5);
  SortAt(*Add(root, {}, {50, 50}, "b").object(), "Normal", 20);
  SceneObject& c = *Add(root, {}, {50, 50}, "c").object();
  SortAt(c, "Normal", 10);
  SortAt(*Add(root, {}, {50, 50}, "d").object(), "Normal", 10);
  Add(c, {}, {50, 50}, "e");
  auto& f = Add(c, {}, {50, 50}, "f");
  Add(root, {}, {50, 50}, "g");
  // The layer decides first, so "a" leads in spite of its order of -5. "c" and "d" tie at 10, and
  // the later sibling "d" wins. Within "c" children come before their parent and later children
  // before earlier ones. "g" sits on the root canvas and comes last.
  EXPECT_EQ(HitsAt(At(0, 0)), "abdfecg");

  f.transform()->SetSiblingIndex(0);
  EXPECT_EQ(HitsAt(At(0, 0)), "abdefcg");
  f.transform()->SetParent(root.transform(), Keep::LocalValues);
  EXPECT_EQ(HitsAt(At(0, 0)), "abdecfg");
  // Without its override "c" sorts with the root canvas by hierarchy again, which puts it and its
  // child behind the later siblings "f" and "g".
  c.GetComponent<Canvas>()->SetOverrideSorting(false);
  EXPECT_EQ(HitsAt(At(0, 0)), "abdfgec");
  c.GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(HitsAt(At(0, 0)), "abdfg");
}

TEST_F(Raycasts, ClearGraphicsBlockButHiddenOnesDoNot) {
  auto& image = Add(root, {}, {100, 10}, "a");
  // Neither a clear colour nor a group alpha of 0 lets the pointer through; what is invisible
  // still blocks.
  image.SetColor(Color::kClear);
  image.object()->AddComponent<AlphaGroup>()->SetAlpha(0);
  EXPECT_EQ(HitsAt(At(40, 0)), "a");

  // The quarter turn makes the 100 x 10 bar 10 wide and 100 high, so the hit moves from (40, 0) to
  // (0, 40).
  image.transform()->SetLocalEulerAngles({0, 0, 90});
  EXPECT_EQ(HitsAt(At(40, 0)), "");
  EXPECT_EQ(HitsAt(At(0, 40)), "a");
  // Turned about y the image shows its back, which the raycaster skips until told otherwise.
  image.transform()->SetLocalEulerAngles({0, 180, 0});
  EXPECT_EQ(HitsAt(At(0, 0)), "");
  root.GetComponent<Raycaster>()->SetIgnoresReversed(false);
  EXPECT_EQ(HitsAt(At(0, 0)), "a");

  image.transform()->SetLocalScale({0, 0, 0});
  EXPECT_EQ(HitsAt(At(0, 0)), "");
  image.transform()->SetLocalScale({1, 1, 1});
  image.SetRaycastTarget(false);
  EXPECT_EQ(HitsAt(At(0, 0)), "");
}

TEST_F(Raycasts, ClipRectanglesCutHitsAndCullWhatLiesOutside) {
  auto& clip = Add<ClipRect>(root);
  auto& item = Add(*clip.object(), {80, 0}, {100, 100}, "a");
  // The item spans 30 to 130. Both points lie on it, but 60 is beyond the clip's edge.
  EXPECT_EQ(HitsAt(At(40, 0)), "a");
  EXPECT_EQ(HitsAt(At(60, 0)), "");

  // The clip now ends at 20, short of the item's left edge at 30, so nothing of the item is left
  // to draw.
  clip.rectTransform()->SetSizeDelta({40, 40});
  CanvasPass::Run();
  EXPECT_TRUE(item.culled());

  // A canvas with its own sorting is no longer cut by clip rectangles above it, so the point
  // refused before now hits.
  SortAt(*item.object(), "Default", 1);
  EXPECT_EQ(HitsAt(At(60, 0)), "a");
}

/// Stacks its children's heights into its own, and notes each call.
class Stack : public LayoutGroup {
 public:
  // Must be set before the first pass, since both layout methods write through it unchecked.
  std::string* calls = nullptr;

  void SetLayoutHorizontal() override { *calls += object()->name() + "-"; }
  void SetLayoutVertical() override {
    *calls += object()->name() + "|";
    float height = 0;
    for (Transform* child : transform()->children()) {
      // Inactive children take no room, so hiding one shrinks the stack.
      if (child->object()->activeSelf()) height += child->object()->MakeRect()->rect().height;
    }
    rectTransform()->SetSizeDelta({100, height});
  }
};

TEST_F(Layouts, NestedGroupsRunAxisByAxisAndSettleInOnePass) {
  std::string calls;
  auto& outer = Add<Stack>(root, {}, {100, 100}, "o");
  auto& inner = Add<Stack>(*outer.object(), {}, {100, 100}, "i");
  outer.calls = inner.calls = &calls;
  auto& first = Add(*inner.object());
  CanvasPass::Run();
  EXPECT_EQ(calls, "o-i-o|i|");

  // The inner stack grows to 100 + 30 = 130. The outer one, which came first in the order noted
  // above, must take up the new height within the same pass.
  Add(*inner.object(), {}, {100, 30});
  CanvasPass::Run();
  EXPECT_EQ(outer.rectTransform()->rect().height, 130);
  first.object()->SetActive(false);
  CanvasPass::Run();
  EXPECT_EQ(outer.rectTransform()->rect().height, 30);

  calls.clear();
  RunFrames(2);
  // Frames without a change must not run any layout.
  EXPECT_EQ(calls, "");
}

TEST_F(Layouts, GridFillsRowsFromItsCornerAndClosesGaps) {
  auto& grid = Add<GridLayout>(root, {}, {250, 300});
  grid.SetSpacing({10, 20});
  std::vector<SceneObject*> cells;
  for (int i = 0; i < 3; ++i) cells.push_back(&AddRect(*grid.object(), {}, {1, 1}));
  const auto centreOf = [&](size_t index) {
    CanvasPass::Run();
    return cells[index]->transform()->localPosition().xy();
  };
  // Two cells of 100 and a gap of 10 fit into 250; a third column would need 320. The first centre
  // is at (-125 + 50, 150 - 50), the second 110 further right, and the third starts a row 120
  // lower.
  EXPECT_EQ(centreOf(1), (Vector2{35, 100}));
  EXPECT_EQ(centreOf(2), (Vector2{-75, -20}));

  grid.SetStartCorner(GridCorner::UpperRight);
  // The block of 210 stays at the left and just the order within a row is reversed, so the first
  // cell takes the place at 35 and not one at the grid's right edge.
  EXPECT_EQ(centreOf(0), (Vector2{35, 100}));
  cells[0]->SetActive(false);
  EXPECT_EQ(centreOf(2), (Vector2{-75, 100}));
}

}  // namespace
}  // namespace vostrel

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/weak.h"
#include "engine/canvas/canvas_element.h"
#include "engine/render/drawable.h"
#include "engine/render/painter.h"

namespace vostrel {

class Graphic;

/// Draws the graphics below it in hierarchy order. A canvas with none above it is a root: it covers the screen, centred
/// on the world origin and scaled to fill its camera's view. A nested canvas is drawn as part of the one above it,
/// unless it overrides the sorting; that also frees it from the masks and clip rectangles above. A disabled canvas
/// shows nothing.
///
/// A graphic that is shown, hidden or moved is put in its place in the drawing order by itself, at the cost of a look
/// at its neighbours; a change to a canvas or a mask has the order collected anew.
class Canvas : public CanvasElement, public Drawable {
 public:
  /// The nearest canvas at or above an object, or null.
  static Canvas* Around(const Transform* transform);

  bool isRoot() const;
  const Canvas& root() const;

  /// Only a root's camera counts. It must be orthographic and see the root's layer.
  Camera* camera() const;
  void SetCamera(Camera* camera);

  /// Screen pixels to one canvas unit.
  float scaleFactor() const;

  bool overrideSorting() const { return _overrideSorting; }
  void SetOverrideSorting(bool overrideSorting);

  /// The values in force: those of the canvas above, for one that does not sort itself.
  const std::string& sortingLayerName() const { return sortingCanvas()._sortingLayer; }
  void SetSortingLayerName(std::string_view name) { _sortingLayer = name; }
  int sortingOrder() const { return sortingCanvas()._sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  SortingKey sortingKey() const;

  /// The nearest canvas at or above this one that is a root or overrides the sorting.
  const Canvas& sortingCanvas() const;

  /// The shown graphics whose nearest canvas this is, back to front, as of the last canvas pass.
  std::span<const Weak<Graphic>> graphics() const { return _graphics; }

  /// The point of the plane of a root canvas that lies under a screen point.
  Vector2 ScreenToWorld(Vector2 screenPoint) const;

  /// Gives a root the size, place and scale that the screen, its scaler and its camera call for. Done whenever one of
  /// them is set, and in every frame. A root with neither, such as a window that has yet to get its parent, is left
  /// alone.
  void FitToScreen();

  /// Has the canvas that sorts an object, if there is one, find its drawing order again.
  static void MarkOrderDirtyAround(const Transform* transform);

  void Draw(Painter& painter) override;

  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;

 private:
  friend class CanvasPass;
  friend class Graphic;

  struct Placing;

  struct DrawItem {
    Weak<Graphic> graphic;
    Weak<Canvas> owner;  // the nearest canvas at or above the graphic
    MaskOp maskOp = MaskOp::None;
    std::uint8_t maskDepth = 0;
    bool writesColor = true;
  };

  std::optional<DrawPlace> PlaceFor(const Camera& camera) const override;

  static void FitRoots();
  static void MarkMovedAround(Graphic& graphic);
  static Placing& Scratch();

  Canvas* parentCanvas() const;
  bool sortsItself() const { return _overrideSorting || isRoot(); }
  float worldUnitsPerPixel() const;
  void Restructure();
  void MarkOrderDirty();
  void MarkMoved(Graphic& graphic);
  void Enqueue();
  void ClearOrder();
  void LetGo();
  void BuildOrder();
  void Collect(const Transform* transform, Canvas* owner, std::uint8_t maskDepth);
  void Adopt(Graphic& graphic, Canvas& owner, DrawItem item);
  bool PlaceMoved();
  bool ItemFor(Graphic& graphic, std::optional<DrawItem>& item);
  int PlaceAfter(const Transform* transform) const;
  int LastItemIn(const Transform* transform) const;
  int ItemOf(const Transform* transform) const;
  void Renumber(bool withGraphics);

  Weak<Camera> _camera;
  bool _overrideSorting = false;
  std::string _sortingLayer = "Default";
  int _sortingOrder = 0;

  float _fittedScaleFactor = 0;
  bool _isOrderQueued = false;
  bool _isOrderDirty = false;  // it must be collected whole; otherwise only `_moved` is placed again
  std::vector<Weak<Graphic>> _moved;
  Weak<Canvas> _drawnBy;
  std::vector<DrawItem> _drawItems;    // empty unless it sorts itself
  std::vector<Weak<Canvas>> _members;  // the canvases whose graphics are in `_drawItems`
  std::vector<Weak<Graphic>> _graphics;
};

/// Scales the root canvas on its object so that a reference size just fits the screen; the canvas then extends beyond
/// that size along one axis. Without one, a canvas unit is a pixel.
class ScreenScaler : public CanvasElement {
 public:
  Vector2 referenceSize() const { return _referenceSize; }
  /// A side below 1 counts as 1.
  void SetReferenceSize(Vector2 size);

  float scaleFactor() const;

  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override { FitCanvas(); }
  void OnDisable() override { FitCanvas(); }

 private:
  void FitCanvas();

  Vector2 _referenceSize{750, 1334};
};

}  // namespace vostrel

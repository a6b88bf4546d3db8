#pragma once

#include <vector>

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/pointer_event.h"
#include "engine/render/sorting.h"

namespace vostrel {

class Canvas;
class Graphic;
class Raycaster;

/// A graphic under a pointer.
struct RaycastHit {
  Weak<SceneObject> object;
  Weak<Raycaster> raycaster;
  SortingKey sorting;
  int depth = 0;
  Vector2 screenPosition;
};

/// Lets pointers hit the graphics of the canvas on its object. A nested canvas needs one of its own.
class Raycaster : public CanvasElement {
 public:
  Canvas* canvas() const;

  /// Whether graphics that show their back are passed over.
  bool ignoresReversed() const { return _ignoresReversed; }
  void SetIgnoresReversed(bool ignoresReversed) { _ignoresReversed = ignoresReversed; }

  /// Appends a hit, in any order, for each shown raycast target that covers the pointer and accepts it.
  virtual void Raycast(const PointerEvent& event, std::vector<RaycastHit>& hits);

  /// Replaces the contents of `hits` with what all enabled raycasters find, the topmost first.
  static void RaycastAll(const PointerEvent& event, std::vector<RaycastHit>& hits);

  void Fields(FieldList& fields) override;

 protected:
  /// Whether the graphic's rectangle lies under the screen point.
  virtual bool Covers(const Graphic& graphic, Vector2 screenPoint) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _ignoresReversed = true;
};

}  // namespace vostrel

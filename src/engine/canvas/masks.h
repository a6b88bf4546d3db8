#pragma once

#include "engine/canvas/canvas_element.h"

namespace vostrel {

/// Multiplies the alpha of every graphic at and below its object. Groups nest, also across canvases.
class AlphaGroup : public Component {
 public:
  float alpha() const { return _alpha; }
  /// Clamped to 0..1.
  void SetAlpha(float alpha);

  /// The nearest enabled group at or above an object, or null.
  static AlphaGroup* Covering(const Transform* transform);

  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Graphic;

  float AlphaInThisRound();

  float _alpha = 1;
  float _inheritedAlpha = 1;
  unsigned _round = 0;
};

/// Cuts the graphics below its object off at its rectangle, optionally fading them out towards its edges. Graphics that
/// lie wholly outside are not drawn at all. The cut is upright on the screen, however the object is turned.
class ClipRect : public CanvasElement {
 public:
  /// The width of the fade inside the left and right edges, and inside the top and bottom ones, in canvas units.
  Vector2 softness() const { return _softness; }
  void SetSoftness(Vector2 softness);

  /// The nearest enabled clip rectangle that applies to the graphics of an object, or null.
  static ClipRect* Covering(const Transform* transform);

  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnRectChanged() override;

 private:
  friend class Graphic;

  /// In world space, and cut by the clip rectangles above.
  struct Area {
    Rect rect;
    Vector2 softness;
  };

  const Area& AreaInThisRound();

  Vector2 _softness;
  Area _area;
  unsigned _round = 0;
};

/// Shows the graphics below its object only where the graphic on its object is not clear.
class StencilMask : public CanvasElement {
 public:
  /// Whether that graphic is itself seen.
  bool showsGraphic() const { return _showsGraphic; }
  void SetShowsGraphic(bool showsGraphic);

  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _showsGraphic = true;
};

/// The parent, unless the object has a canvas that overrides the sorting: masks reach no further than that.
const Transform* MaskingParent(const Transform* transform);

}  // namespace vostrel

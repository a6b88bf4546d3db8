#pragma once

#include <optional>

#include "engine/render/roster.h"
#include "engine/render/sorting.h"

namespace vostrel {

class Camera;
class Painter;
class Transform;

/// Where a drawable stands in one camera's picture.
struct DrawPlace {
  SortingKey sorting;
  /// Among equal sorting keys: the solid, then the see-through from far to near, then overlays. Last comes hierarchy.
  enum class Kind { Solid, SeeThrough, Overlay } kind = Kind::Overlay;
  /// The object that stands for it in distance, hierarchy and (overlays excepted) sorting groups.
  const Transform* transform = nullptr;
};

/// Something that cameras draw: a renderer or a canvas. Neither call may change the scene.
class Drawable : public Rostered<Drawable> {
 public:
  /// Nothing when the camera does not see it, as when `Camera::Sees` refuses its layer.
  virtual std::optional<DrawPlace> PlaceFor(const Camera& camera) const = 0;
  virtual void Draw(Painter& painter) = 0;

 protected:
  ~Drawable() = default;

  /// Cameras ask only the drawables that have switched this on.
  void SetDrawn(bool drawn) { SetOnRoster(drawn); }
};

}  // namespace vostrel

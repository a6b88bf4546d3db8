#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace vostrel {

class Camera;

/// Something flat that a camera can be fitted to.
class ICamFitTo {
 public:
  virtual Vector3 position() const = 0;
  virtual Vector2 size() const = 0;
  virtual Vector3 localScale() const = 0;
  /// The part of the width that the camera shows.
  virtual float camWidthScale() const = 0;
  /// Whether `position` is the lower edge; otherwise it is the centre.
  virtual bool isBottom2Top() const = 0;
  virtual void OnFitComplete(Camera& camera) = 0;

 protected:
  ~ICamFitTo() = default;
};

/// Marks the sprite on its object as the one that a scene's camera is fitted to.
class CamFitToSprite : public Component, public ICamFitTo {
 public:
  Vector3 position() const override;
  Vector2 size() const override;
  Vector3 localScale() const override;
  float camWidthScale() const override { return _camWidthScale; }
  bool isBottom2Top() const override { return _isBottom2Top; }
  void OnFitComplete(Camera&) override {}

  void Fields(FieldList& fields) override;

 private:
  float _camWidthScale = 1;
  bool _isBottom2Top = true;
};

}  // namespace vostrel

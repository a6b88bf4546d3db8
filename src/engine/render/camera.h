#pragma once

#include <memory>
#include <optional>

#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/shapes.h"
#include "engine/render/roster.h"
#include "engine/scene/component.h"

namespace vostrel {

class RenderTexture;

/// What a camera wipes before it draws.
enum class ClearMode { Color, Depth, Nothing };

/// Draws the layers of its culling mask, looking along its object's forward axis; the object's scale is ignored.
/// Screen points are pixels from the bottom left, viewport points run from 0 to 1, and the z of both is the distance
/// in front of the camera. A disabled camera draws nothing but still converts points.
class Camera : public Component, public Rostered<Camera> {
 public:
  bool orthographic() const { return _orthographic; }
  void SetOrthographic(bool orthographic) { _orthographic = orthographic; }

  /// Half the height of an orthographic view, in world units.
  float orthographicSize() const { return _orthographicSize; }
  void SetOrthographicSize(float size) { _orthographicSize = size; }

  /// The vertical angle of a perspective view, in degrees.
  float fieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees) { _fieldOfView = degrees; }

  float nearClip() const { return _nearClip; }
  void SetNearClip(float distance) { _nearClip = distance; }
  float farClip() const { return _farClip; }
  void SetFarClip(float distance) { _farClip = distance; }

  /// Width over height: the target's, until one is set.
  float aspect() const;
  void SetAspect(float aspect) { _aspect = aspect; }

  /// Cameras with a greater depth draw later; those with a target texture draw before all others.
  float depth() const { return _depth; }
  void SetDepth(float depth) { _depth = depth; }

  ClearMode clearMode() const { return _clearMode; }
  void SetClearMode(ClearMode mode) { _clearMode = mode; }
  Color backgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(Color color) { _backgroundColor = color; }

  int cullingMask() const { return _cullingMask; }
  void SetCullingMask(int mask) { _cullingMask = mask; }
  bool Sees(int layer) const { return ((static_cast<unsigned>(_cullingMask) >> (layer & 31)) & 1U) != 0; }

  /// Without one the camera draws to the screen.
  const std::shared_ptr<RenderTexture>& targetTexture() const { return _targetTexture; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _targetTexture = std::move(texture); }
  Vector2 pixelSize() const;

  Vector3 WorldToViewportPoint(Vector3 point) const;
  Vector3 ViewportToWorldPoint(Vector3 point) const;
  Vector3 WorldToScreenPoint(Vector3 point) const;
  Vector3 ScreenToWorldPoint(Vector3 point) const;
  /// Starts on the near plane.
  Ray ScreenPointToRay(Vector2 point) const;

  Matrix4 worldToClipMatrix() const;

  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override { SetOnRoster(true); }
  void OnDisable() override { SetOnRoster(false); }

 private:
  Matrix4 worldToViewMatrix() const;
  Vector2 HalfViewAt(float distance) const;

  bool _orthographic = false;
  float _orthographicSize = 5;
  float _fieldOfView = 60;
  float _nearClip = 0.3f;
  float _farClip = 1000;
  std::optional<float> _aspect;
  float _depth = 0;
  ClearMode _clearMode = ClearMode::Color;
  Color _backgroundColor{0, 0, 0, 1};
  int _cullingMask = -1;
  std::shared_ptr<RenderTexture> _targetTexture;
};

}  // namespace vostrel

#pragma once

#include "engine/math/color.h"
#include "engine/render/roster.h"
#include "engine/scene/component.h"

namespace vostrel {

/// Lights the models of the layers in its culling mask, along its object's forward axis. Of several that are on, the
/// newest counts; with none, models show their plain colours.
class Light : public Component, public Rostered<Light> {
 public:
  static const Light* current();

  /// Whether the light casts hard shadows, and up to what distance from the camera. Off at first.
  static bool shadowsEnabled();
  static void SetShadowsEnabled(bool enabled);
  static float shadowDistance();
  static void SetShadowDistance(float distance);

  Color color() const { return _color * _intensity; }
  /// What reaches every model, in shadow and outside the culling mask too.
  Color ambient() const { return _ambient; }

  int cullingMask() const { return _cullingMask; }
  void SetCullingMask(int mask) { _cullingMask = mask; }
  bool Reaches(int layer) const { return ((static_cast<unsigned>(_cullingMask) >> (layer & 31)) & 1U) != 0; }

  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override { SetOnRoster(true); }
  void OnDisable() override { SetOnRoster(false); }

 private:
  Color _color = Color::kWhite;
  float _intensity = 0.6f;
  Color _ambient{0.5f, 0.5f, 0.5f};
  int _cullingMask = -1;
};

}  // namespace vostrel

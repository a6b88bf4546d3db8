#pragma once

#include "engine/render/renderer.h"

namespace vostrel {

/// Both face the camera; a stretched particle also lies along its velocity.
enum class ParticleLook { Billboard, Stretched };

/// Shows the particles of the emitter on its object, at the object's scale.
class ParticleRenderer : public Renderer {
 public:
  ParticleLook look() const { return _look; }
  void SetLook(ParticleLook look) { _look = look; }

  /// A stretched particle is as long as its size times the one plus its speed times the other.
  float lengthScale() const { return _lengthScale; }
  float speedScale() const { return _speedScale; }

  void Draw(Painter& painter) override;
  void Fields(FieldList& fields) override;

 private:
  ParticleLook _look = ParticleLook::Billboard;
  float _lengthScale = 2;
  float _speedScale = 0;
};

}  // namespace vostrel

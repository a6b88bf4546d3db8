#pragma once

#include "engine/canvas/graphic.h"

namespace vostrel {

struct Particle;
class ParticleEmitter;
class ParticleRenderer;

enum class UiParticleRenderMode { Billboard, StreachedBillboard };

/// Draws the particles of the emitter on its object as part of the canvas, so that they are sorted and masked with it.
/// It takes the place of the `ParticleRenderer` there. Without an emitter it is a plain rectangle.
class UIParticles : public Graphic {
 public:
  void MarkMaterialDirty() override;

  void Fields(FieldList& fields) override;

 protected:
  void PopulateMesh(CanvasMesh& mesh) override;
  std::shared_ptr<Material> defaultMaterial() const override;

 private:
  void OnWake() override;
  void OnLateUpdate() override;
  void _AddParticle(CanvasMesh& mesh, Particle particle) const;

  UiParticleRenderMode _renderMode = UiParticleRenderMode::Billboard;
  float _stretchedSpeedScale = 0;
  float _stretchedLengthScale = 2;
  bool _ignoreTimescale = false;
  Weak<ParticleEmitter> _emitter;
  Weak<ParticleRenderer> _renderer;
};

}  // namespace vostrel

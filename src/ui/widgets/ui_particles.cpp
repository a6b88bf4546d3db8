/*
 * Turns the emitter's live particles into canvas quads. Waking finds the emitter and the renderer
 * on the same object. Each late update then keeps the renderer disabled, steps the emitter on
 * unscaled time if that is set, and marks the vertices dirty, which leads to PopulateMesh adding
 * one quad per particle.
 */
#include "ui/widgets/ui_particles.h"

#include <cmath>

#include "engine/loop/time.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/quad.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIParticles> kRegistration{"UIParticles"};

}  // namespace

std::shared_ptr<Material> UIParticles::defaultMaterial() const {
  return _renderer ? _renderer->sharedMaterial() : Graphic::defaultMaterial();
}

void UIParticles::MarkMaterialDirty() {
  Graphic::MarkMaterialDirty();
  if (_renderer) _renderer->SetSharedMaterial(material());
}

void UIParticles::Fields(FieldList& fields) {
  Graphic::Fields(fields);
  fields("renderMode", _renderMode);
  fields("stretchedSpeedScale", _stretchedSpeedScale);
  fields("stretchedLengthScale", _stretchedLengthScale);
  fields("ignoreTimescale", _ignoreTimescale);
}

void UIParticles::OnWake() {
  _emitter = object()->GetComponent<ParticleEmitter>();
  _renderer = object()->GetComponent<ParticleRenderer>();
  if (_renderer && _renderer->look() == ParticleLook::Stretched) {
    _renderMode = UiParticleRenderMode::StreachedBillboard;
  }
  SetRaycastTarget(false);
  SetMaskable(true);
}

void UIParticles::OnLateUpdate() {
  // Repeated in each late update, so a renderer that something enables later goes off again.
  if (_renderer) _renderer->SetEnabled(false);
  if (!_emitter) return;
  if (_ignoreTimescale && _emitter->isActiveAndEnabled()) _emitter->Advance(Time::unscaledDeltaTime());
  // One rebuild after the end takes the last particles away.
  if (_emitter->isPlaying() || !mesh().empty()) MarkVerticesDirty();
}

void UIParticles::PopulateMesh(CanvasMesh& mesh) {
  if (!_emitter) return Graphic::PopulateMesh(mesh);
  for (const Particle& particle : _emitter->particles()) _AddParticle(mesh, particle);
}

void UIParticles::_AddParticle(CanvasMesh& mesh, Particle particle) const {
  if (_emitter->settings().worldSpace) {
    // The velocity becomes local as the difference of two transformed points, so the transform's
    // offset cancels out. It needs the world position, which the next line overwrites.
    const Vector3 ahead = transform()->InverseTransformPoint(particle.position + particle.velocity);
    particle.position = transform()->InverseTransformPoint(particle.position);
    particle.velocity = ahead - particle.position;
  }
  Vector2 size = particle.size;
  float angle = particle.rotation;
  if (_renderMode == UiParticleRenderMode::StreachedBillboard) {
    const Vector2 motion = particle.velocity.xy();
    // The quad's x side is laid along the motion. With width 10, length scale 2, speed 30 and
    // speed scale 0.1 it is 10 * 2 + 30 * 0.1 = 23 long.
    size.x = size.x * _stretchedLengthScale + motion.magnitude() * _stretchedSpeedScale;
    angle = std::atan2(motion.y, motion.x) * kRadToDeg;
  }
  const Quaternion turn = Quaternion::AngleAxis(angle, Vector3::kForward);
  const Vector3 right = turn * Vector3{size.x, 0, 0};
  const Vector3 up = turn * Vector3{0, size.y, 0};
  // Half of both turned sides is taken off, so that the quad's middle lies on the particle.
  Vector3 corner = particle.position - (right + up) / 2;
  corner.z = 0;
  const auto quad = MakeQuad(corner, right, up, ToColor32(particle.color), particle.uv);
  mesh.insert(mesh.end(), quad.begin(), quad.end());
}

}  // namespace vostrel

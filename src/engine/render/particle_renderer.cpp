/*
 * Turns each particle of the emitter on the same object into one quad that faces the camera,
 * placed in world space.
 */
#include "engine/render/particle_renderer.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/quad.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vostrel {
namespace {

const ComponentRegistration<ParticleRenderer> kRegistration{"ParticleRenderer"};

}  // namespace

void ParticleRenderer::Draw(Painter& painter) {
  const auto* emitter = object()->GetComponent<ParticleEmitter>();
  if (!emitter) return;
  // Particles in world space went through the object's matrix at birth; a second pass would move
  // them twice.
  const Matrix4 toWorld = emitter->settings().worldSpace ? Matrix4{} : transform()->localToWorld();
  const float scale = std::abs(transform()->worldScale().x);
  const Quaternion view = painter.camera().transform()->rotation();
  const DrawState state{sharedMaterial().get()};
  for (const Particle& particle : emitter->particles()) {
    Vector2 size = particle.size * scale;
    float angle = particle.rotation;
    if (_look == ParticleLook::Stretched) {
      // Seen from the camera, only x and y of the motion count, so a particle flying straight at
      // it gets no length from its speed. With size 0.2, `_lengthScale` 2, `_speedScale` 0.1 and 3
      // units a second across the view, the length is 0.4 + 0.3 = 0.7.
      const Vector3 motion = view.inverse() * toWorld.TransformVector(particle.velocity);
      size.x = size.x * _lengthScale + motion.xy().magnitude() * _speedScale;
      angle = std::atan2(motion.y, motion.x) * kRadToDeg;
    }
    const Quaternion turn = view * Quaternion::AngleAxis(angle, Vector3::kForward);
    const Vector3 right = turn * Vector3{size.x, 0, 0};
    const Vector3 up = turn * Vector3{0, size.y, 0};
    const Vector3 corner = toWorld.TransformPoint(particle.position) - (right + up) / 2;
    // The corners are already in the world, so all quads share one state and matrix and can be
    // joined.
    painter.DrawTriangles(state, MakeQuad(corner, right, up, ToColor32(particle.color), particle.uv), {});
  }
}

void ParticleRenderer::Fields(FieldList& fields) {
  Renderer::Fields(fields);
  fields("look", _look);
  fields("lengthScale", _lengthScale);
  fields("speedScale", _speedScale);
}

}  // namespace vostrel

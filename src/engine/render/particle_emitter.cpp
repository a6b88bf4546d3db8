/*
 * Births, moves and ages particles, one time step after another. Steps come from the frames
 * through `Step` or by hand through `Advance`; both end in `Simulate`, which ages the living,
 * drops the dead and then emits what has come due. That number is the difference between two
 * running totals from `BornBy`, taken before and after `_time` moves on. Enabling clears the
 * particles, the clock and the by-hand flag.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/base/numbers.h"
#include "engine/loop/random.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"

namespace vostrel {
namespace {

const ComponentRegistration<ParticleEmitter> kRegistration{"ParticleEmitter"};

float Draw(Vector2 range) { return Random::Range(range.x, range.y); }

/// Evenly spread over the directions within an angle of +y.
Vector3 DirectionAroundUp(float degrees) {
  // Equal slices of height cut equal areas from a sphere, so an evenly drawn height spreads the
  // directions evenly; drawing the angle itself would crowd them around +y. At 180 degrees the
  // height runs from -1 to 1, the whole sphere.
  const float y = Draw({std::cos(degrees * kDegToRad), 1});
  const float around = Draw({0, 2 * kPi});
  const float outward = std::sqrt(std::max(1 - y * y, 0.0f));
  return {outward * std::cos(around), y, outward * std::sin(around)};
}

Ray Launch(const EmitterSettings& settings) {
  switch (settings.shape) {
    case EmitterShape::Sphere: {
      const Vector3 direction = DirectionAroundUp(180);
      // Volume grows with the cube of the distance, so the cube root keeps the ball evenly filled
      // instead of dense at its centre.
      return {direction * (settings.radius * std::cbrt(Random::Value())), direction};
    }
    case EmitterShape::Cone: {
      const Vector3 outward = Quaternion::Euler({0, Draw({0, 360}), 0}) * Vector3::kRight;
      // For a flat circle the square root does this: a quarter of the draws land within half the
      // radius, which holds a quarter of the area.
      return {outward * (settings.radius * std::sqrt(Random::Value())), DirectionAroundUp(settings.coneAngle)};
    }
    case EmitterShape::Disc: {
      const Vector3 outward = Quaternion::Euler({0, 0, Draw({0, 360})}) * Vector3::kRight;
      return {outward * (settings.radius * std::sqrt(Random::Value())), outward};
    }
    case EmitterShape::Box:
      break;
  }
  return {Scale(settings.boxSize, Vector3{Random::Value(), Random::Value(), Random::Value()} - Vector3::kOne / 2),
          Vector3::kUp};
}

Rect SheetFrame(const EmitterSettings& settings, float share) {
  const auto columns = static_cast<float>(std::max(settings.sheetColumns, 1));
  const auto rows = static_cast<float>(std::max(settings.sheetRows, 1));
  // A share of 1 would give one frame too many, hence the cap. With 4 columns and 2 rows, a share
  // of 0.7 gives frame 5, which is column 1 of row 1, so the rectangle starts at (0.25, 0).
  const float frame = std::min(std::floor(share * columns * rows), columns * rows - 1);
  const float row = std::floor(frame / columns);
  return {(frame - row * columns) / columns, 1 - (row + 1) / rows, 1 / columns, 1 / rows};
}

}  // namespace

bool ParticleEmitter::isPlaying() const {
  const bool emitting = _settings.loop || _time <= _settings.delay + _settings.duration;
  return isActiveAndEnabled() && (emitting || !_particles.empty());
}

void ParticleEmitter::Advance(float seconds) {
  _steppedByHand = true;
  Simulate(seconds);
}

void ParticleEmitter::Fields(FieldList& fields) {
  fields("delay", _settings.delay);
  fields("duration", _settings.duration);
  fields("loop", _settings.loop);
  fields("rate", _settings.rate);
  fields("burst", _settings.burst);
  fields("maxParticles", _settings.maxParticles);
  fields("shape", _settings.shape);
  fields("radius", _settings.radius);
  fields("coneAngle", _settings.coneAngle);
  fields("boxSize", _settings.boxSize);
  fields("worldSpace", _settings.worldSpace);
  fields("lifetimeRange", _settings.lifetimeRange);
  fields("speedRange", _settings.speedRange);
  fields("sizeRange", _settings.sizeRange);
  fields("rotationRange", _settings.rotationRange);
  fields("spinRange", _settings.spinRange);
  fields("acceleration", _settings.acceleration);
  fields("endSizeScale", _settings.endSizeScale);
  fields("startColor", _settings.startColor);
  fields("endColor", _settings.endColor);
  fields("sheetColumns", _settings.sheetColumns);
  fields("sheetRows", _settings.sheetRows);
}

void ParticleEmitter::OnEnable() {
  SteppedComponent::OnEnable();
  _particles.clear();
  _time = 0;
  _steppedByHand = false;
}

void ParticleEmitter::OnDisable() {
  SteppedComponent::OnDisable();
  _particles.clear();
}

void ParticleEmitter::Step(float seconds) {
  if (!_steppedByHand) Simulate(seconds);
}

void ParticleEmitter::Simulate(float seconds) {
  // Written this way round, the test turns away NaN as well as zero and negative steps.
  if (!(seconds > 0)) return;
  for (Particle& particle : _particles) Age(particle, seconds);
  std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

  const double bornBefore = BornBy(_time);
  _time += seconds;
  // Both totals use the present settings, so changing these between steps brings no sudden
  // backlog. Fractions carry over: at a rate of 10, going from 0.09 to 0.11 seconds yields one
  // particle.
  int due = SaturatingInt(BornBy(_time) - bornBefore);
  // Births beyond `maxParticles` are dropped, not postponed, since the clock has already passed
  // them.
  for (; due > 0 && std::ssize(_particles) < _settings.maxParticles; --due) Emit();
}

// Counts all births up to a time, as if no limit held. With no delay, a duration of 2, a rate of
// 10 and a burst of 5, time 2.5 gives 2 * 5 + 25 = 35 when looping, but 5 + 20 = 25 when not.
double ParticleEmitter::BornBy(double time) const {
  const double running = time - _settings.delay;
  if (running <= 0) return 0;
  const double rounds = _settings.loop && _settings.duration > 0 ? std::ceil(running / _settings.duration) : 1;
  const double emitting = _settings.loop ? running : std::min<double>(running, _settings.duration);
  return rounds * _settings.burst + std::floor(emitting * _settings.rate);
}

void ParticleEmitter::Emit() {
  const Ray launch = Launch(_settings);
  Particle& particle = _particles.emplace_back(Particle{.position = launch.origin,
                                                        .velocity = launch.direction * Draw(_settings.speedRange),
                                                        .rotation = Draw(_settings.rotationRange),
                                                        .lifetime = Draw(_settings.lifetimeRange),
                                                        .startSize = Draw(_settings.sizeRange),
                                                        .spin = Draw(_settings.spinRange)});
  // Converted once, at birth, so that the particle stays behind when the emitter moves on.
  if (_settings.worldSpace) {
    particle.position = transform()->localToWorld().TransformPoint(particle.position);
    particle.velocity = transform()->localToWorld().TransformVector(particle.velocity);
  }
  // A step of zero moves nothing but fills in the size, colour and frame, so a newborn can be
  // shown at once.
  Age(particle, 0);
}

void ParticleEmitter::Age(Particle& particle, float seconds) const {
  particle.age += seconds;
  particle.velocity += _settings.acceleration * seconds;
  particle.position += particle.velocity * seconds;
  particle.rotation += particle.spin * seconds;
  const float share = InverseLerp(0, particle.lifetime, particle.age);
  particle.size = Vector2::kOne * (particle.startSize * Lerp(1.0f, _settings.endSizeScale, share));
  particle.color = Lerp(_settings.startColor, _settings.endColor, share);
  particle.uv = SheetFrame(_settings, share);
}

}  // namespace vostrel

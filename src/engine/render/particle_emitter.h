#pragma once

#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/shapes.h"
#include "engine/render/stepped_component.h"

namespace vostrel {

/// A live particle as it looks now. Places and velocities are in the emitter's space, or else in the world's.
struct Particle {
  Vector3 position;
  Vector3 velocity;
  Vector2 size;
  /// Degrees about z.
  float rotation = 0;
  Color color;
  /// Its frame of the texture sheet.
  Rect uv;

  float age = 0;
  float lifetime = 0;
  float startSize = 0;
  float spin = 0;
};

/// Where particles are born and which way they fly. A cone and a box send them along +y; a disc lies in the x-y plane.
enum class EmitterShape { Sphere, Cone, Disc, Box };

/// Every `Vector2` that is called a range holds the two ends between which each particle draws its own value.
struct EmitterSettings {
  float delay = 0;
  float duration = 1;
  bool loop = true;
  /// Particles a second, and particles at the start of each round.
  float rate = 10;
  int burst = 0;
  int maxParticles = 200;

  EmitterShape shape = EmitterShape::Sphere;
  float radius = 0;
  float coneAngle = 25;
  Vector3 boxSize = Vector3::kOne;
  bool worldSpace = false;

  Vector2 lifetimeRange{1, 1};
  Vector2 speedRange{1, 1};
  Vector2 sizeRange{0.2f, 0.2f};
  Vector2 rotationRange;
  Vector2 spinRange;
  Vector3 acceleration;

  /// These run evenly over a particle's life, as do the sheet's frames, row by row from the top.
  float endSizeScale = 1;
  Color startColor = Color::kWhite;
  Color endColor = Color::kWhite;
  int sheetColumns = 1;
  int sheetRows = 1;
};

/// Makes and moves particles, starting afresh whenever it is enabled. A `ParticleRenderer` beside it shows them.
class ParticleEmitter : public SteppedComponent {
 public:
  const EmitterSettings& settings() const { return _settings; }
  void SetSettings(const EmitterSettings& settings) { _settings = settings; }

  std::span<const Particle> particles() const { return _particles; }
  /// Whether particles are alive or still to come.
  bool isPlaying() const;

  /// Steps it by hand. From then until it is next enabled, the frames do not step it.
  void Advance(float seconds);

  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Step(float seconds) override;

 private:
  void Simulate(float seconds);
  double BornBy(double time) const;
  void Emit();
  void Age(Particle& particle, float seconds) const;

  EmitterSettings _settings;
  std::vector<Particle> _particles;
  double _time = 0;
  bool _steppedByHand = false;
};

}  // namespace vostrel

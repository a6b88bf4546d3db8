#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "engine/base/weak.h"
#include "engine/math/vector.h"
#include "engine/scene/asset.h"

namespace vostrel {

class Sprite;
class SpriteRenderer;
class Transform;

/// `Rotation` holds quaternions and turns the shorter way; `EulerAngles` holds degrees, so 0 to 360 spins.
enum class TrackProperty { Position, Rotation, EulerAngles, Scale, Sprite };
enum class Interpolation { Linear, Step, Spline };

/// The keys of one local property of one object.
struct AnimationTrack {
  /// From the animated object; empty for that object itself.
  std::string path;
  TrackProperty property = TrackProperty::Position;
  Interpolation interpolation = Interpolation::Linear;
  /// Seconds, never falling; at least one.
  std::vector<float> times;
  /// One for each key; for a spline three: the slope coming in, the value, and the slope going out.
  std::vector<Vector4> values;
  /// One for each key of a sprite track, in place of `values`.
  std::vector<std::shared_ptr<Sprite>> sprites;

  /// Throws `DataError` unless the keys are as described above.
  void Validate() const;
  Vector4 ValueAt(float time) const;
  const std::shared_ptr<Sprite>& SpriteAt(float time) const;
};

class AnimationClip : public Asset {
 public:
  /// The time within the clip after it has played for so long.
  float TimeAfter(float seconds) const;

  std::vector<AnimationTrack> tracks;
  float length = 0;
  bool loops = true;
};

/// Poses the objects below a root by one clip. It looks them up once; a track whose object is missing does nothing.
class ClipBinding {
 public:
  void Apply(const AnimationClip& clip, Transform& root, float time);
  /// Room for the clip's targets, which the first `Apply` finds and binds.
  void Reserve(const AnimationClip& clip) { _targets.reserve(clip.tracks.size()); }
  /// Gives back the values that the objects had before the first `Apply`.
  void Undo(const AnimationClip& clip) const;

 private:
  struct Target {
    Weak<Transform> transform;
    Weak<SpriteRenderer> renderer;
    Vector4 restValue;
    std::shared_ptr<Sprite> restSprite;
  };

  static Target Bind(const AnimationTrack& track, Transform& root);

  /// A clip of one track, the most common kind, needs no memory of its own.
  boost::container::small_vector<Target, 1> _targets;
};

}  // namespace vostrel

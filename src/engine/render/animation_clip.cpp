/*
 * Loads animation clips from JSON, samples their tracks and writes the results to the objects
 * below a root. A builder reads and validates each track, so sampling can index keys without
 * checks. `ClipBinding` then finds each track's target on the first `Apply`, remembers its value,
 * and can put it back with `Undo`. Values of all kinds but sprites travel as `Vector4`.
 */
#include "engine/render/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/asset_loader.h"
#include "engine/assets/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vostrel {
namespace {

// Keys and spline results need not have unit length, so they are normalized before use as
// rotations.
Quaternion ToQuaternion(Vector4 v) { return Quaternion{v.x, v.y, v.z, v.w}.normalized(); }
Vector4 ToValue(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Vector4 ToValue(Vector3 v) { return {v.x, v.y, v.z}; }

/// The last key that is not after the time, or else the first.
std::size_t KeyAt(const std::vector<float>& times, float time) {
  // With times 0, 1, 1, 2 a time of 1 gives index 2, the later of the equal keys. A time before
  // the first key would give -1, hence the `max`.
  return std::max<std::ptrdiff_t>(std::ranges::upper_bound(times, time) - times.begin() - 1, 0);
}

Vector4 Read(const Transform& transform, TrackProperty property) {
  switch (property) {
    case TrackProperty::Position:
      return ToValue(transform.localPosition());
    case TrackProperty::Rotation:
      return ToValue(transform.localRotation());
    case TrackProperty::EulerAngles:
      return ToValue(transform.localEulerAngles());
    // Stands for `Scale`; sprite tracks do not come here, as `Bind` gives them no transform.
    default:
      return ToValue(transform.localScale());
  }
}

void Write(Transform& transform, TrackProperty property, Vector4 value) {
  switch (property) {
    case TrackProperty::Position:
      return transform.SetLocalPosition(value.xyz());
    case TrackProperty::Rotation:
      return transform.SetLocalRotation(ToQuaternion(value));
    case TrackProperty::EulerAngles:
      return transform.SetLocalEulerAngles(value.xyz());
    default:
      return transform.SetLocalScale(value.xyz());
  }
}

AnimationTrack ReadTrack(const JsonView& json, AssetLinks& links) {
  AnimationTrack track;
  if (json["path"]) track.path = json["path"].AsString();
  const std::optional<TrackProperty> property = EnumFromName<TrackProperty>(json["property"].AsString());
  if (!property) json["property"].Fail("expected Position, Rotation, EulerAngles, Scale or Sprite");
  track.property = *property;
  // A file can choose only between linear, the default, and step.
  if (json["step"] && json["step"].AsBool()) track.interpolation = Interpolation::Step;
  for (const JsonView& time : json["times"].Items()) track.times.push_back(time.AsFloat());
  for (const JsonView& value : json["values"].Items()) {
    if (track.property == TrackProperty::Sprite) {
      track.sprites.push_back(links.Get<Sprite>(value));
      continue;
    }
    const std::vector<JsonView> numbers = value.Items();
    const int count = track.property == TrackProperty::Rotation ? 4 : 3;
    if (std::ssize(numbers) != count) value.Fail("expected " + std::to_string(count) + " numbers");
    Vector4& vector = track.values.emplace_back();
    for (int axis = 0; axis < count; ++axis) vector[axis] = numbers[axis].AsFloat();
  }
  // Must run before `LoadClip` reads `times.back()`, which needs at least one key.
  track.Validate();
  return track;
}

AssetBuilder LoadClip(AssetFile& file) {
  return [json = file.json()](AssetLinks& links) -> std::shared_ptr<Asset> {
    auto clip = std::make_shared<AnimationClip>();
    for (const JsonView& track : json["tracks"].Items()) {
      // Times are sorted, so the last is the track's end, and the clip lasts as long as its
      // longest track.
      clip->length = std::max(clip->length, clip->tracks.emplace_back(ReadTrack(track, links)).times.back());
    }
    // A stated length replaces the computed one, even when it is shorter.
    if (json["length"]) clip->length = json["length"].AsFloat();
    if (json["loop"]) clip->loops = json["loop"].AsBool();
    return clip;
  };
}

const AssetLoaderRegistration kLoader("AnimationClip", LoadClip);

}  // namespace

void AnimationTrack::Validate() const {
  const bool finite = std::ranges::all_of(times, [](float time) { return std::isfinite(time); });
  // Finiteness is tested before the order, since NaN would make the comparisons of the sort check
  // meaningless.
  if (times.empty() || !finite || !std::ranges::is_sorted(times)) {
    throw DataError("the track of \"" + path + "\" needs at least one time, and its times in order");
  }
  const std::size_t count = property == TrackProperty::Sprite ? sprites.size() : values.size();
  if (count != times.size() * (interpolation == Interpolation::Spline ? 3 : 1)) {
    throw DataError("the track of \"" + path + "\" does not have a value for each of its times");
  }
}

Vector4 AnimationTrack::ValueAt(float time) const {
  const std::size_t key = KeyAt(times, time);
  const std::size_t next = std::min(key + 1, times.size() - 1);
  // Clamped, and 0 when both keys are the same, so times outside the keys hold the first or last
  // value.
  const float t = InverseLerp(times[key], times[next], time);
  if (interpolation == Interpolation::Step) return values[key];
  if (interpolation == Interpolation::Spline) {
    const float span = times[next] - times[key];
    // A cubic Hermite curve: the slope out of this key and the slope into the next, each weighted
    // to vanish at both ends. Slopes are per second, so they are multiplied by the span. Halfway,
    // at t = 0.5, the two values weigh 0.5 each and the slopes 0.125 and -0.125.
    const Vector4 slopes = values[key * 3 + 2] * (t * (1 - t) * (1 - t)) - values[next * 3] * (t * t * (1 - t));
    return Lerp(values[key * 3 + 1], values[next * 3 + 1], t * t * (3 - 2 * t)) + slopes * span;
  }
  if (property != TrackProperty::Rotation) return Lerp(values[key], values[next], t);
  // Both keys are turned into unit quaternions first; mixing the four numbers directly would not
  // turn evenly.
  return ToValue(Slerp(ToQuaternion(values[key]), ToQuaternion(values[next]), t));
}

const std::shared_ptr<Sprite>& AnimationTrack::SpriteAt(float time) const { return sprites[KeyAt(times, time)]; }

float AnimationClip::TimeAfter(float seconds) const {
  // At exactly its length a looping clip is back at 0, while any other stays on its end.
  return loops ? Repeat(seconds, length) : Clamp(seconds, 0.0f, length);
}

// Targets are bound in track order, so one index serves both lists, and a binding must be given
// the same clip each time. All are bound before anything is written, so that no remembered value
// already contains this clip's pose.
void ClipBinding::Apply(const AnimationClip& clip, Transform& root, float time) {
  while (_targets.size() < clip.tracks.size()) _targets.push_back(Bind(clip.tracks[_targets.size()], root));
  for (std::size_t index = 0; index < clip.tracks.size(); ++index) {
    const AnimationTrack& track = clip.tracks[index];
    const Target& target = _targets[index];
    if (target.transform) Write(*target.transform, track.property, track.ValueAt(time));
    if (target.renderer) target.renderer->SetSprite(track.SpriteAt(time));
  }
}

// Does nothing before the first `Apply`, as there are no targets yet. The targets stay bound, so
// later calls give back the same first values.
void ClipBinding::Undo(const AnimationClip& clip) const {
  for (std::size_t index = 0; index < _targets.size(); ++index) {
    const Target& target = _targets[index];
    if (target.transform) Write(*target.transform, clip.tracks[index].property, target.restValue);
    if (target.renderer) target.renderer->SetSprite(target.restSprite);
  }
}

ClipBinding::Target ClipBinding::Bind(const AnimationTrack& track, Transform& root) {
  Transform* transform = root.Find(track.path);
  if (!transform) return {};
  // A target gets either a transform or a renderer, and which one is set decides what `Apply` and
  // `Undo` write. If neither is found, both skip the track.
  if (track.property != TrackProperty::Sprite)
    return {.transform = transform, .restValue = Read(*transform, track.property)};
  auto* renderer = transform->object()->GetComponent<SpriteRenderer>();
  return {.renderer = renderer, .restSprite = renderer ? renderer->sprite() : nullptr};
}

}  // namespace vostrel

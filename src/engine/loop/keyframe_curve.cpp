/*
 * Reads an authored curve from JSON and evaluates it as a cubic between neighbouring keys.
 * ReadKeys works out the slopes that short keys leave out, and the constructor puts the keys in
 * order and shares them. Evaluate first brings the time into the keyed range, as the wrap mode
 * asks, then blends the two keys around it.
 */
#include "engine/loop/keyframe_curve.h"

#include <algorithm>

#include "engine/math/scalar.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

// Needs `from.time <= time < to.time`, which the search in Evaluate ensures, so the span is never
// 0.
float Hermite(const CurveKey& from, const CurveKey& to, float time) {
  const float span = to.time - from.time;
  const float t = (time - from.time) / span;
  const float rest = 1 - t;
  const float bend = t * rest * (rest * from.outSlope - t * to.inSlope) * span;
  return LerpUnclamped(from.value, to.value, t * t * (3 - 2 * t)) + bend;
}

std::vector<CurveKey> ReadKeys(const JsonView& json) {
  std::vector<CurveKey> keys;
  bool previousHasSlopes = true;
  for (const JsonView& item : json.Items()) {
    const std::vector<JsonView> numbers = item.Items();
    const bool hasSlopes = numbers.size() == 4;
    if (!hasSlopes && numbers.size() != 2) item.Fail("expected [time, value] or [time, value, inSlope, outSlope]");
    CurveKey key{numbers[0].AsFloat(), numbers[1].AsFloat()};
    if (hasSlopes) {
      key.inSlope = numbers[2].AsFloat();
      key.outSlope = numbers[3].AsFloat();
    }
    if (!keys.empty()) {
      CurveKey& previous = keys.back();
      if (key.time < previous.time) item.Fail("expected keys in the order of time");
      // A key without slopes takes those of the straight lines to its neighbours: [0, 0] and [2,
      // 4] give a slope of 2 on both sides, which Hermite turns into a straight line.
      const float straight = DivideOrZero(key.value - previous.value, key.time - previous.time);
      if (!previousHasSlopes) previous.outSlope = straight;
      if (!hasSlopes) key.inSlope = straight;
    }
    keys.push_back(key);
    previousHasSlopes = hasSlopes;
  }
  return keys;
}

}  // namespace

KeyframeCurve::KeyframeCurve(std::vector<CurveKey> keys, CurveWrap wrap) : _wrap(wrap) {
  if (keys.empty()) return;
  // Stable, so that of two keys at one time the later in the list holds from that time on.
  std::ranges::stable_sort(keys, {}, &CurveKey::time);
  _keys = std::make_shared<const std::vector<CurveKey>>(std::move(keys));
}

float KeyframeCurve::Evaluate(float time) const {
  if (!_keys) return 0;
  const CurveKey& first = _keys->front();
  const CurveKey& last = _keys->back();
  if (_wrap != CurveWrap::Clamp && (time < first.time || time > last.time)) {
    time = first.time + (_wrap == CurveWrap::Loop ? Repeat : PingPong)(time - first.time, last.time - first.time);
  }
  const auto next = std::ranges::upper_bound(*_keys, time, {}, &CurveKey::time);
  // Reached by clamped curves alone: the others were wrapped above.
  if (next == _keys->begin()) return first.value;
  if (next == _keys->end()) return last.value;
  return Hermite(next[-1], *next, time);
}

void ReadField(KeyframeCurve& curve, const JsonView& json, const FieldContext& context) {
  CurveWrap wrap = CurveWrap::Clamp;
  FieldList fields;
  fields("wrap", wrap);
  fields.Read(json, context, {"keys"});
  curve = KeyframeCurve(ReadKeys(json["keys"]), wrap);
}

}  // namespace vostrel

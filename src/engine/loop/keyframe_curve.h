#pragma once

#include <memory>
#include <vector>

namespace vostrel {

class JsonView;
struct FieldContext;

/// A value at a time, with the slopes at which the curve arrives and leaves.
struct CurveKey {
  float time = 0;
  float value = 0;
  float inSlope = 0;
  float outSlope = 0;
};

/// What a curve does before its first key and after its last.
enum class CurveWrap { Clamp, Loop, PingPong };

/// An authored function of time, a cubic between each two keys. It never changes, so its copies share their keys.
class KeyframeCurve {
 public:
  KeyframeCurve() = default;
  explicit KeyframeCurve(std::vector<CurveKey> keys, CurveWrap wrap = CurveWrap::Clamp);

  bool empty() const { return !_keys; }
  /// 0 for a curve without keys.
  float Evaluate(float time) const;

 private:
  std::shared_ptr<const std::vector<CurveKey>> _keys;
  CurveWrap _wrap = CurveWrap::Clamp;
};

/// Makes a curve a stored field, in the form that docs/formats.md gives.
void ReadField(KeyframeCurve& curve, const JsonView& json, const FieldContext& context);

}  // namespace vostrel

#include "world/battle/hittable.h"

#include <algorithm>
#include <cmath>

#include "core/pools/list_pool.h"
#include "world/battle/skill.h"
#include "world/entity/attacked_target.h"

namespace vostrel {
namespace {

/// Two strips of ground whose crossing holds a range. Most of a crowd lies well outside one of them, and is spared the
/// exact test; whoever that test would accept lies inside both.
class Surroundings {
 public:
  explicit Surroundings(const IRange& range) {
    if (range.rangeType() == RangeType::Square) {
      const RangeRect rect = static_cast<const SquareRange&>(range).GetRect();
      _centre = rect.pos();
      _across = {rect.xvt(), rect.GetProjectionLength(rect.xvt())};
      _along = {rect.zvt(), rect.GetProjectionLength(rect.zvt())};
    } else if (range.rangeType() == RangeType::Circle) {
      const float radius = std::abs(range.GetForwardRange());
      _centre = range.GetRealPosition();
      _across = {Vector3::kRight, radius};
      _along = {Vector3::kForward, radius};
    }
  }

  bool Excludes(const SquareRange& body) const {
    const Vector3 apart = body.GetRealPosition() - _centre;
    const float bodyReach = std::abs(body.width) + std::abs(body.height) + kRoundingRoom;
    return _along.GapTo(apart) > bodyReach || _across.GapTo(apart) > bodyReach;
  }

  /// A box around the crossing of the strips, each widened by `bodyReach`, with room for rounding. False when the
  /// strips do not cross in a bounded piece of ground.
  bool Bound(float bodyReach, GroundBox& box) const {
    // The crossing is where |a . u| <= p and |a . v| <= q, for a point a taken from the centre. The inverse of the
    // matrix of u and v bounds each coordinate of such a point.
    const double ux = _across.axis.x, uz = _across.axis.z, vx = _along.axis.x, vz = _along.axis.z;
    const double determinant = ux * vz - uz * vx;
    const double axes = std::max(ux * ux + uz * uz, vx * vx + vz * vz);
    if (!(std::abs(determinant) > 0.25 * axes) || axes == 0) return false;
    const double reach = static_cast<double>(bodyReach) + kRoundingRoom;
    const double p = std::max(0.0, _across.halfWidth + reach), q = std::max(0.0, _along.halfWidth + reach);
    const double halfX = (std::abs(vz) * p + std::abs(uz) * q) / std::abs(determinant);
    const double halfZ = (std::abs(vx) * p + std::abs(ux) * q) / std::abs(determinant);
    const double rounding = 1e-5 * (std::abs(_centre.x) + std::abs(_centre.z)) + 0.01;
    const auto widened = [&](double half) { return half * 1.01 + rounding; };
    box = {static_cast<float>(_centre.x - widened(halfX)), static_cast<float>(_centre.x + widened(halfX)),
           static_cast<float>(_centre.z - widened(halfZ)), static_cast<float>(_centre.z + widened(halfZ))};
    return true;
  }

 private:
  /// Without an axis it is the whole ground.
  struct Strip {
    float GapTo(Vector3 point) const { return std::abs(Dot(point, axis)) - halfWidth; }

    Vector3 axis;
    float halfWidth = 0;
  };

  static constexpr float kRoundingRoom = 0.1f;

  Vector3 _centre;
  Strip _across;
  Strip _along;
};

}  // namespace

void ForEachHittable(const ISkill& skill, const IRange& range, const Delegate<bool(Entity&)>& visit) {
  if (!range.transform()) return;
  const Surroundings surroundings(range);
  const auto isHit = [&](const AttackedTarget& target) {
    return skill.IsCanAttack(*target.entity()) && !surroundings.Excludes(target.range()) &&
           range.IsOverlaps(target.range());
  };
  // The tests change nothing, so the neighbours may be tested in any order; those hit are then visited in the
  // registry's order, as by a walk.
  PooledList<const AttackedTarget*> near(AttackedTarget::all().size());
  GroundBox box;
  if (surroundings.Bound(AttackedTarget::bodyReach(), box) && AttackedTarget::AppendNear(box, near)) {
    std::erase_if(near, [&](const AttackedTarget* target) { return !isHit(*target); });
    std::ranges::sort(near, {}, &AttackedTarget::place);
    for (const AttackedTarget* target : near) {
      if (!visit(*target->entity())) return;
    }
    return;
  }
  for (const GameComponent<Entity>* component : AttackedTarget::all()) {
    const auto& target = static_cast<const AttackedTarget&>(*component);
    if (isHit(target) && !visit(*target.entity())) return;
  }
}

}  // namespace vostrel

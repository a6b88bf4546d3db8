#include "world/battle/hittable.h"

#include <cmath>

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
    constexpr float kRoundingRoom = 0.1f;
    const Vector3 apart = body.GetRealPosition() - _centre;
    const float bodyReach = std::abs(body.width) + std::abs(body.height) + kRoundingRoom;
    return _along.GapTo(apart) > bodyReach || _across.GapTo(apart) > bodyReach;
  }

 private:
  /// Without an axis it is the whole ground.
  struct Strip {
    float GapTo(Vector3 point) const { return std::abs(Dot(point, axis)) - halfWidth; }

    Vector3 axis;
    float halfWidth = 0;
  };

  Vector3 _centre;
  Strip _across;
  Strip _along;
};

}  // namespace

void ForEachHittable(const ISkill& skill, const IRange& range, const Delegate<bool(Entity&)>& visit) {
  if (!range.transform()) return;
  const Surroundings surroundings(range);
  for (const GameComponent<Entity>* component : AttackedTarget::all()) {
    const auto& target = static_cast<const AttackedTarget&>(*component);
    if (!skill.IsCanAttack(*target.entity()) || surroundings.Excludes(target.range())) continue;
    if (range.IsOverlaps(target.range()) && !visit(*target.entity())) return;
  }
}

}  // namespace vostrel

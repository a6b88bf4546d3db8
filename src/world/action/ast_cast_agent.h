#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/entity/dbase.h"
#include "core/entity/transform_ref.h"

namespace vostrel {

class Actor;

/// The names of the values that casters and actions leave in a cast agent.
struct CastValue {
  static constexpr std::string_view kSkillId = "skillId";              ///< int
  static constexpr std::string_view kSceneHeight = "sceneHeight";      ///< float
  static constexpr std::string_view kTargetPos = "targetPos";          ///< Vector3
  static constexpr std::string_view kTargetForward = "targetForward";  ///< Vector3
  static constexpr std::string_view kIsHasTarget = "isHasTarget";      ///< bool
  static constexpr std::string_view kAttackerPos = "attackerPos";      ///< Vector3
  static constexpr std::string_view kIsHitAnyOne = "isHitAnyOne";      ///< bool
};

/// The blackboard of one cast. Take one, fill it, note its cookie, call `DoCast` and touch it no more.
class AstCastAgent : public Dbase {
 public:
  /// With room for every value above, so that a cast allocates nothing.
  AstCastAgent();

  static AstCastAgent& Get(Actor& actor);
  /// Has the pool own `count` agents, so that as many casts at once allocate nothing.
  static void Reserve(size_t count);

  /// `Dbase::Get`, which the function above would hide.
  using Dbase::Get;

  /// Notes anew where the caster stands and faces.
  void InitTranformInfo(const Actor& actor);
  /// On true the new set owns the agent; on false the agent is back in its pool.
  bool DoCast(std::string_view setName);
  /// For an agent that will not be cast after all.
  void Recycel() { ObjPool::Reuse(this); }
  void OnReuse() override;

  /// Where the caster stood and faced when the agent was taken.
  TransformInfo transInfo;
  /// Names this cast to `Actor::IsAstPlaying` and `Actor::CancelActionSet`.
  int cookie = 0;
  std::string astName;
  /// Anything but a finite number above 0 counts as 1.
  float timeScale = 1;

 private:
  void Init(Actor& actor);

  Weak<Actor> _actor;
};

}  // namespace vostrel

// The actions that move the caster's entity or act in its name. Each issues one command and is finished.
// docs/formats.md lists their properties.

#include "core/math/math_utility.h"
#include "world/action/action.h"
#include "world/action/action_set.h"
#include "world/actor/battle_actor.h"
#include "world/battle/skill.h"
#include "world/entity/entity_cmds.h"

namespace vostrel {
namespace {

// Derived classes supply only Issue. Start is final, so the order of base start, finish and
// command is the same for them all.
template <class T>
class EntityAction : public ActionBase<T> {
  void Start() final {
    ActionBase<T>::Start();
    // Finished before the command goes out, so an Issue that returns early leaves no action open.
    this->Finish();
    // The cast to a reference throws std::bad_cast for an actor that is not a BattleActor, so
    // these actions belong on battle actors only.
    Issue(dynamic_cast<BattleActor&>(*this->_actor), *this->_data, this->_ast->castAgent());
  }

  virtual void Issue(const BattleActor& actor, const ActionData& data, const AstCastAgent& cast) = 0;
};

// The command object is shared between calls, so each field is written anew. The empty default of
// astName clears the name that an earlier ActionHitedMove left there.
void IssueMove(const BattleActor& actor, Vector3 dir, float distance, float time, std::string_view astName = {}) {
  PlaySkillMoveCmd& cmd = PlaySkillMoveCmd::Instance();
  cmd.rid = actor.rid();
  cmd.moveDir = dir;
  cmd.moveDis = distance;
  cmd.moveTime = time;
  cmd.astName = astName;
  cmd.Call();
}

// Height is left out: from (0, 5, 0) to (3, 0, 4) is 5.
float GroundDistance(Vector3 a, Vector3 b) { return MathUtility::Distance(a.x, a.z, b.x, b.z); }

class ActionSkillMove final : public EntityAction<ActionSkillMove> {
  void Issue(const BattleActor& actor, const ActionData& data, const AstCastAgent&) override {
    // 0, also the default, moves forward; another value moves backward without turning the actor.
    const Vector3 dir = data.Get("move_type", 0) == 0 ? actor.forward() : -actor.forward();
    IssueMove(actor, dir, data.Get("move_dis", 0.0f), data.Get("time", 0.0f));
  }
};

class ActionHitedMove final : public EntityAction<ActionHitedMove> {
  void Issue(const BattleActor& actor, const ActionData& data, const AstCastAgent& cast) override {
    Vector3 away = actor.position() - cast.Get(CastValue::kAttackerPos, Vector3::kZero);
    // Flattened before it is normalised, so a height difference takes nothing from the push along
    // the ground: (3, 4, 4) becomes (3, 0, 4) and then (0.6, 0, 0.8).
    away.y = 0;
    IssueMove(actor, away.normalized(), data.Get("move_dis", 0.0f), data.Get("time", 0.0f), _ast->name());
  }
};

class ActionTargetMove final : public EntityAction<ActionTargetMove> {
  void Issue(const BattleActor& actor, const ActionData& data, const AstCastAgent& cast) override {
    if (!cast.Get(CastValue::kIsHasTarget, false)) return;
    const Vector3 from = actor.position();
    const Vector3 target = cast.Get(CastValue::kTargetPos, Vector3::kZero);
    const float offset = data.Get("offset", 0.0f);
    const float distance = GroundDistance(from, target);
    // Within the offset no move is issued, whatever relativePos says.
    if (distance <= offset) return;

    // With a caster at x = 0, a target at x = 10 that faces the caster, and an offset of 2:
    // moveType 0 uses the target's forward and ends at 8 for relativePos 0, otherwise at 12.
    // Another moveType follows the line from the caster and ends at 12 for relativePos 0,
    // otherwise at 8.
    const float beyond = data.Get("relativePos", 0) == 0 ? offset : -offset;
    const Vector3 to = data.Get("moveType", 0) != 0
                           ? from + MathUtility::Normalize(from, target) * (distance + beyond)
                           : target + cast.Get(CastValue::kTargetForward, Vector3::kZero) * beyond;
    // Direction and length are taken again from the end point, which need not lie on the line to
    // the target when that faces elsewhere.
    IssueMove(actor, MathUtility::Normalize(from, to), GroundDistance(from, to), data.Get("time", 0.0f));
  }
};

class ActionTrap final : public EntityAction<ActionTrap> {
  void Issue(const BattleActor& actor, const ActionData& data, const AstCastAgent& cast) override {
    auto& cmd = *CmdUtility::GetCmd<CreateTrapCmd>();
    cmd.srcRid = actor.rid();
    cmd.trapId = data.Get("trap_id", 0);
    cmd.cobj().pos = cast.transInfo.GetPosByOffset(data.Get("pos_offset", Vector3::kZero));
    cmd.Call();
  }
};

class ActionCastSkill final : public EntityAction<ActionCastSkill> {
  void Issue(const BattleActor& actor, const ActionData& data, const AstCastAgent& cast) override {
    // A missing hit value counts as no hit, but matters only when isNeedHit is set.
    if (data.Get("isNeedHit", false) && !cast.Get(CastValue::kIsHitAnyOne, false)) return;
    OnCastSkillCmd& cmd = OnCastSkillCmd::Instance();
    cmd.rid = actor.rid();
    cmd.skillId = data.Get("skillId", 0);
    cmd.Call();
  }
};

const ActionRegistration<ActionSkillMove, ActionHitedMove, ActionTargetMove, ActionTrap, ActionCastSkill> kRegistration;

}  // namespace
}  // namespace vostrel

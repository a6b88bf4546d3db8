/*
 * Deals a skill's hits by sending `OnSkillAttackCmd` from the frame update, with the action itself
 * as the source that the command carries. One hit area, made at the start, serves the whole run;
 * an update sends at most one hit, and the area is let go at the end.
 */
#include "app/services/time_mgr.h"
#include "config/tables/projectile_tables.h"
#include "world/action/action.h"
#include "world/action/action_set.h"
#include "world/actor/battle_actor.h"
#include "world/battle/damage_cmds.h"

namespace vostrel {

/// The hits of a skill: "times" of them within the range "rangeID", "interval" milliseconds apart.
class ActionAttack final : public ActionBase<ActionAttack>, private ISkillAtkSources {
 public:
  void Start() override {
    ActionBase::Start();
    _attackedTimes = 0;
    _nextAttackTime = 0;
    const auto cfg = RangeCfgMgr::GetById(rangeId());
    if (cfg) _atkRange = battleActor().CreateRange(*cfg, SquareAlignType::Bottom);
    if (!_atkRange) Finish();
  }

  void Update(float /*deltaTime*/) override {
    const int64_t now = TimeMgr::clientStartup();
    if (!_atkRange || now < _nextAttackTime) return;
    // Counted from this update and not from the time that was due, so a late frame moves the later
    // hits back: at an interval of 200, a hit due at 200 but sent at 210 puts the next at 410.
    _nextAttackTime = now + _data->Get("interval", 0);

    const int times = _data->Get("times", 0);
    if (++_attackedTimes >= times) Finish();
    // With "times" at 0 the first update finishes the action and sends nothing; with 3, the third
    // hit is still sent.
    if (_attackedTimes > times) return;
    OnSkillAttackCmd& cmd = OnSkillAttackCmd::Instance();
    cmd.atkSources = this;
    cmd.Call();
  }

  void End(bool isCancel) override {
    ActionBase::End(isCancel);
    _atkRange = nullptr;
  }

 private:
  BattleActor& battleActor() const { return dynamic_cast<BattleActor&>(*_actor); }

  int rid() const override { return battleActor().rid(); }
  int skillId() const override { return _ast->castAgent().Get(CastValue::kSkillId, 0); }
  int rangeId() const override { return _data->Get("rangeID", 0); }
  // Raised before the command goes out, so the first hit reads 1.
  int whichTimes() const override { return _attackedTimes; }
  int hitFxId() const override { return _data->Get("hit_effect", 0); }
  int maxAttackNum() const override { return _data->Get("max_num", 0); }
  bool isUseSelectType() const override { return _data->Get("isUseSelectType", 0) == 1; }
  const IRange& atkRange() const override { return *_atkRange; }
  void OnHasHitTarget() override { _ast->castAgent().Set(CastValue::kIsHitAnyOne, true); }

  Pooled<IRange> _atkRange;
  int _attackedTimes = 0;
  int64_t _nextAttackTime = 0;
};

namespace {
const ActionRegistration<ActionAttack> kRegistration;
}  // namespace

}  // namespace vostrel

/*
 * Runs one buff from its first add until it is handed back: due times, damage, effect bits,
 * attribute stacks and the shown effect. Damage and calls to the manager may end the buff midway,
 * so a step that follows one first checks that the buff is still alive.
 */
#include "world/battle/entity_buff.h"

#include "app/services/time_mgr.h"
#include "config/tables/buff_tables.h"
#include "config/tables/model_tables.h"
#include "world/actor/battle_actor.h"
#include "world/battle/entity_buff_mgr.h"

namespace vostrel {

void EntityBuff::Init(EntityBuffMgr& mgr, std::shared_ptr<const BuffCfg> cfg) {
  _mgr = &mgr;
  _cfg = std::move(cfg);
}

void EntityBuff::OnReuse() {
  BattleActor::StopFx(std::exchange(_fxUniqueId, 0));
  // This and the attribute revert reach the manager, the row and the carrier, so those pointers
  // are cleared only afterwards.
  if (std::exchange(_isApplyEffect, false)) _mgr->RevertBuffEffect(*this);
  _dbase.Revert(_Carrier());
  _mgr = nullptr;
  _cfg = nullptr;
  _overlay = _applyTimes = 0;
  _dueTime.reset();
}

int EntityBuff::buffId() const { return _cfg->id; }

int EntityBuff::effectType() const { return _cfg->efectType; }

Entity& EntityBuff::_Carrier() const { return *_mgr->entity(); }

bool EntityBuff::_IsTimesBuff() const { return _cfg->applyTimes > 0; }

void EntityBuff::Apply(const IDmgAttribs& source) {
  const int64_t now = TimeMgr::clientStartup();
  _dbase.source = source;
  // A later add refills the count. With 3 applications, an interval of 1000 and `immediately` at
  // 1, the buff acts at about 0, 1000 and 2000 ms, else at 1000, 2000 and 3000.
  _applyTimes = _cfg->applyTimes;
  const bool actsNow = !_IsTimesBuff() || _cfg->immediately == 1;
  if (_IsTimesBuff()) {
    // Adding it again does not put off an application that is pending.
    if (actsNow || !_dueTime || *_dueTime < now) _dueTime = now + _cfg->interval;
  } else if (_cfg->time > 0) {
    // A later add starts the time anew; with no time set, nothing falls due and the buff stays
    // until it is removed.
    _dueTime = now + _cfg->time;
  }

  const Weak<EntityBuff> self = this;
  if (actsNow) _ApplyOnce();
  if (self && !std::exchange(_isApplyEffect, true)) _mgr->ApplyBuffEffect(*this);
  if (!self) return;
  _ApplyBuffAttribs();
  _PlayBuffFx();
}

void EntityBuff::Update(int64_t now) {
  if (!_dueTime || now < *_dueTime) return;
  if (_IsTimesBuff()) {
    // Set before the application, which may end the buff.
    _dueTime = now + _cfg->interval;
    _ApplyOnce();
  } else {
    _mgr->RemoveBuff(buffId());
  }
}

void EntityBuff::_ApplyOnce() {
  const Weak<EntityBuff> self = this;
  if (_IsTimesBuff()) --_applyTimes;
  if (_cfg->dmgID > 0) {
    OnBuffDmgCmd& cmd = OnBuffDmgCmd::Instance();
    cmd.dmgId = _cfg->dmgID;
    cmd.dbase = &_dbase.source;
    cmd.target = &_Carrier();
    cmd.Call();
  }
  if (self && _IsTimesBuff() && _applyTimes <= 0) _mgr->RemoveBuff(buffId());
}

void EntityBuff::_ApplyBuffAttribs() {
  if (_cfg->attribs.size() % 3 != 0) {
    Log::Err("Buff attribs numbers cfg error, id = {0}", buffId());
  } else if (!_cfg->attribs.empty() && _overlay < _cfg->overlay) {
    _dbase.Apply(_Carrier(), *_cfg, ++_overlay);
  }
}

void EntityBuff::_PlayBuffFx() {
  const auto effect = _cfg->fxId > 0 ? EffectCfgMgr::TryGetById(_cfg->fxId) : nullptr;
  if (!effect) return;
  BattleActor& actor = *_Carrier().actor();
  if (effect->time > 0) {
    actor.PlayFx(effect->id);
  } else if (!BattleActor::IsFxPlaying(_fxUniqueId)) {
    _fxUniqueId = actor.PlayFx(effect->id);
  }
}

}  // namespace vostrel

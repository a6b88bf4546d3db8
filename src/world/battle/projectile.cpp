/*
 * Runs a projectile from its setup to its end. Init binds it to its object and row, the shooter
 * places it, and Start must come before Update has any effect. In an update DoExecute moves it,
 * and if the flight goes on TryAtk decides whether _DoAttack sends the attack command. OnHitTarget
 * keeps the counts that OnHitCheck and GetRemainHitTimes read. A flight that ends by itself passes
 * once through _OnComplete.
 */
#include "world/battle/projectile.h"

#include <algorithm>

#include "app/services/sound_mgr.h"
#include "config/tables/projectile_tables.h"
#include "core/entity/id_utility.h"
#include "engine/base/scope_exit.h"
#include "engine/render/renderer.h"
#include "res/pools/gobject.h"
#include "world/actor/fx_mgr.h"
#include "world/battle/damage_cmds.h"
#include "world/battle/entity_range_mgr.h"
#include "world/battle/projectile_mgr.h"
#include "world/entity/entity.h"
#include "world/entity/entity_cmds.h"

namespace vostrel {

void IProjectile::Init(IShooter& shooter, GObject& go, std::shared_ptr<const AmmoCfg> cfg, int skillId) {
  _uniqueId = IdUtility::GetUniqueId();
  _skillId = skillId;
  _shooter = &shooter;
  _go = &go;
  _cfg = std::move(cfg);
  SetSceneObject(go.object());

  _range = TakePooled<SquareRange>();
  _range->width = _cfg->width;
  _range->height = _cfg->height;
  // The box ends at the projectile's point: with a height of 4 its centre lies 2 behind it, before
  // the offset is added.
  _range->alignType = SquareAlignType::Top;
  _range->SetOffset(_cfg->deviation);
  _range->SetTransform(go.transform());
}

void IProjectile::OnReuse() {
  TransformRef::OnReuse();
  _isStart = _isEnd = false;
  _hitedTimes = 0;
  _shooter = nullptr;
  _cfg = nullptr;
  _range = nullptr;
  _onComplete = nullptr;
  _hitTimesInfo.clear();
  if (_go) _go->Recycle();
}

void IProjectile::SetPosByOffset(Vector3 offset) {
  SetPosition(MathUtility::OffsetOnGround(position(), right(), forward(), offset));
}

void IProjectile::SetRight(Vector3 right) {
  if (transform()) transform()->SetRight(right);
}

void IProjectile::SetSorting(std::string_view layer, int order) {
  if (!transform()) return;
  SortedComponent* sorted = GetComponent<Renderer>();
  // An object with several children is sorted as one group, as its own renderer would not order
  // theirs.
  if (transform()->childCount() >= 2) sorted = GetOrAddComponent<SortingGroup>();
  if (!sorted) return;
  sorted->SetSortingLayerName(layer);
  sorted->SetSortingOrder(order);
}

void IProjectile::Start() {
  if (std::exchange(_isStart, true)) return;
  // The motion is worked out from the current place and direction, so both must be set before
  // Start.
  PrepareMotion();
  SetActive(true);
  if (_go) _go->ClearTailRenderers();
  if (_cfg->bornEffect > 0) FxMgr::PlaySceneFx(_cfg->bornEffect, position(), eulerAngles());
  if (_cfg->bornSound > 0) SoundMgr::PlaySoundAtPos(_cfg->bornSound, position(), true);
}

void IProjectile::Update(float deltaTime) {
  if (!_isStart || _isEnd) return;
  // The frame that ends the flight makes no attack.
  if (!DoExecute(deltaTime)) {
    _OnComplete();
  } else if (TryAtk()) {
    _DoAttack();
  }
}

int IProjectile::GetRemainHitTimes() const {
  // An attack may hit more targets than were left. With a limit of 3 and 4 hits the difference is
  // -1, which would read as no limit, so it is held at 0.
  return _cfg->dmgTimes <= 0 ? -1 : std::max(_cfg->dmgTimes - _hitedTimes, 0);
}

bool IProjectile::OnHitCheck(const Entity& target) const {
  const auto count = std::ranges::find(_hitTimesInfo, target.rid(), &HitCount::rid);
  // OnHitTarget makes entries only for a positive hitTimes, so with 0 none is found and a target
  // can be hit without limit.
  if (count != _hitTimesInfo.end() && count->hits >= _cfg->hitTimes) return false;
  return target.rangeMgr() && _range->IsOverlaps(target.rangeMgr()->range());
}

void IProjectile::OnHitTarget(Entity& target) {
  if (_cfg->hitTimes > 0) {
    const auto count = std::ranges::find(_hitTimesInfo, target.rid(), &HitCount::rid);
    if (count == _hitTimesInfo.end()) {
      _hitTimesInfo.push_back({target.rid(), 1});
    } else {
      ++count->hits;
    }
  }
  ++_hitedTimes;
  if (IShooter* shooter = _shooter.get()) shooter->OnHitTarget(target);
}

void IProjectile::_DoAttack() {
  // The command object is shared, so its fields are filled in anew for each attack.
  OnAmmoAttackCmd& cmd = OnAmmoAttackCmd::Instance();
  cmd.skillId = _skillId;
  cmd.maxHitTimes = GetRemainHitTimes();
  cmd.projectile = this;
  // A hit may have stopped this projectile meanwhile; then it has already ended and shows nothing
  // more.
  if (!cmd.Call<bool>() || _isEnd) return;

  if (_cfg->behitSound > 0) SoundMgr::PlaySoundAtPos(_cfg->behitSound, position(), true);
  if (_cfg->attackEffect > 0) FxMgr::PlaySceneFx(_cfg->attackEffect, position());
  // Without pierce the first successful attack ends the flight. With it the flight lasts until the
  // hits are used up; -1, for no limit, never equals 0.
  if (_cfg->pierce != 1 || GetRemainHitTimes() == 0) _OnComplete();
}

void IProjectile::_OnComplete() {
  if (std::exchange(_isEnd, true)) return;
  // A trap that cannot be made must not keep the projectile, or its action, for ever.
  const ScopeExit leave([this] {
    // The callback runs before the removal, while the projectile can still be found by its id, and
    // is emptied first so that it runs once.
    std::exchange(_onComplete, nullptr)(*this);
    ProjectileMgr::RemoveProjectile(_uniqueId);
  });
  for (const int trapId : _cfg->trapID) _LeaveTrap(trapId);
}

void IProjectile::_LeaveTrap(int trapId) {
  auto* cmd = CmdUtility::GetCmd<CreateTrapCmd>();
  // A trap whose source has gone is left as one whose source has died.
  cmd->srcRid = _shooter ? _shooter->rid() : 0;
  cmd->trapId = trapId;
  cmd->cobj().pos = position();
  cmd->Call();
}

}  // namespace vostrel

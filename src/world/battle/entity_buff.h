#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "world/battle/buff_attribs.h"

namespace vostrel {

class EntityBuffMgr;

/// The bits of a buff row's `efectType`. Stun and freeze interrupt; they lock only what other bits say.
enum class BuffEffectType {
  LockNormalSkill = 1,
  LockSkill = 2,
  LockMove = 4,
  StunState = 8,
  FreezeState = 16,
  ImmuneHarmfulBuff = 32,
};

/// One buff on one carrier: periodic, timed or endless, on the client clock. Handing it back undoes all that it did.
class EntityBuff final : public IReusableObj, public Tracked {
 public:
  void Init(EntityBuffMgr& mgr, std::shared_ptr<const BuffCfg> cfg);
  /// At the first add and at every later one. Like `Update`, it may end the buff or remove its carrier.
  void Apply(const IDmgAttribs& source);
  void Update(int64_t now);
  void OnReuse() override;

  int buffId() const;
  /// A mask of `BuffEffectType`.
  int effectType() const;
  bool HasEffect(BuffEffectType effect) const { return (effectType() & static_cast<int>(effect)) != 0; }
  /// Whether its effect bits are in force.
  bool isApplyEffect() const { return _isApplyEffect; }
  int overlay() const { return _overlay; }
  const BuffTempDbase& buffDbase() const { return _dbase; }

 private:
  Entity& _Carrier() const;
  bool _IsTimesBuff() const;
  void _ApplyOnce();
  void _ApplyBuffAttribs();
  void _PlayBuffFx();

  /// It owns the buff.
  EntityBuffMgr* _mgr = nullptr;
  std::shared_ptr<const BuffCfg> _cfg;
  BuffTempDbase _dbase;
  bool _isApplyEffect = false;
  int _overlay = 0;
  /// Applications left of a periodic buff.
  int _applyTimes = 0;
  /// The looping effect that it shows.
  int _fxUniqueId = 0;
  /// The next application of a periodic buff, or the end of a timed one.
  std::optional<int64_t> _dueTime;
};

}  // namespace vostrel

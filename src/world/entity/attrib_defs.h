/*
 * Holds the string keys of entity attributes and a pooled listener for a change of one value. A
 * listener keeps a native delegate and a Lua function side by side. `Call` hands both the same
 * pair of values, working from a copy so that either may give the listener back to the pool.
 */
#pragma once

#include <string_view>
#include <utility>

#include "core/pools/obj_pool.h"
#include "engine/base/delegate.h"
#include "engine/lua/lua_value.h"

namespace vostrel {

/// The keys of an entity's property bag.
struct AttribDefs {
  static constexpr std::string_view Rid = "rid";
  static constexpr std::string_view Name = "name";
  static constexpr std::string_view EntityType = "entityType";
  static constexpr std::string_view ModelId = "modelId";
  static constexpr std::string_view CfgType = "cfgType";
  static constexpr std::string_view Level = "level";
  static constexpr std::string_view CfgId = "cfgId";
  // The text is `shootId`, unlike the constant's name, so a key spelled `attackId` elsewhere is a
  // different one.
  static constexpr std::string_view AttackId = "shootId";
  static constexpr std::string_view SkillIds = "skillIds";
  static constexpr std::string_view PassiveSkills = "passiveSkills";
  static constexpr std::string_view Size = "size";
  static constexpr std::string_view CampType = "campType";
  // Lower case throughout, and string comparison heeds case: `showBillboard` would not match.
  static constexpr std::string_view IsShowBillboard = "showbillboard";
  static constexpr std::string_view BaseHp = "baseHp";
  static constexpr std::string_view Hp = "hp";
  static constexpr std::string_view MaxHp = "maxHp";
  static constexpr std::string_view BasePhyDef = "basePhyDef";
  static constexpr std::string_view PhyDef = "phyDef";
  static constexpr std::string_view MaxPhyDef = "maxPhyDef";
  static constexpr std::string_view BaseMacDef = "baseMacDef";
  static constexpr std::string_view MacDef = "macDef";
  static constexpr std::string_view MaxMacDef = "maxMacDef";
  static constexpr std::string_view BaseAtkVal = "baseAtkVal";
  static constexpr std::string_view AtkVal = "atkVal";
  static constexpr std::string_view AtkSpeed = "atkSpeed";
  static constexpr std::string_view Speed = "speed";
  static constexpr std::string_view Crit = "crit";
  static constexpr std::string_view CritDmg = "critDmg";
  static constexpr std::string_view Dodge = "dodge";
  static constexpr std::string_view Block = "block";
  static constexpr std::string_view BaseAIId = "baseAIId";
  static constexpr std::string_view AIId = "aiId";
};

/// Tells a native callback and then a script's function of an attribute's old and new value. Pooled.
template <class T>
class AttribCallback final : public IReusableObj {
 public:
  using Callback = Delegate<void(T, T)>;

  // The two overloads fill separate fields, so setting one leaves the other in place.
  void SetCallback(Callback callback) { _callback = std::move(callback); }
  void SetCallback(LuaFunction callback) { _luaCallback = std::move(callback); }
  bool IsSameCallback(const Callback& callback) const { return _callback == callback; }
  bool IsSameLuaCallback(const LuaFunction& callback) const { return _luaCallback == callback; }

  void Call(T val1, T val2) const {
    // Either may release this object.
    const AttribCallback copy = *this;
    // If this call releases the listener, its own fields may already be empty, but the copy still
    // holds the Lua function, so the script hears of this change too.
    copy._callback(val1, val2);
    copy._luaCallback.Call(val1, val2);
  }

  void Release() { ObjPool::Reuse(this); }
  // Assigning a fresh object drops both callbacks, so whatever they captured is not kept alive by
  // the pool.
  void OnReuse() override { *this = {}; }

 private:
  Callback _callback;
  LuaFunction _luaCallback;
};

}  // namespace vostrel

/*
 * Holds constant tables of the properties that action types read, and finds them by type name.
 * When an action-set file is read with checks, the lists give the `ctype` that each property
 * should have, and the names fill the message about an unknown type. Names and ctypes are compared
 * as exact text, so the spelling here must be that of the files.
 */
#include "world/action/action_properties.h"

#include <algorithm>
#include <array>

namespace vostrel {
namespace {

struct ActionType {
  std::string_view name;
  // Points at one of the arrays below, which live as long as the program, so callers may keep the
  // span.
  std::span<const ActionProperty> properties;
};

constexpr ActionProperty kAnimation[] = {
    {"name", "string"}, {"transition", "string"}, {"is_loop", "bool"}, {"is_replay", "bool"}, {"loop_time", "float"}};
constexpr ActionProperty kActorFx[] = {
    {"effect_id", "int", "Effect"}, {"pos_offset", "vector3"}, {"bind_target", "string"}};
constexpr ActionProperty kSceneFx[] = {{"effect_id", "int", "Effect"}, {"pos_offset", "vector3"}};
constexpr ActionProperty kDissolveFx[] = {{"from", "float"}, {"to", "float"}, {"time", "float"}};
constexpr ActionProperty kSound[] = {{"SoundID", "int", "Sound"}};
constexpr ActionProperty kCamShake[] = {{"pos", "vector3"}, {"count", "int"}, {"time", "float"}};
constexpr ActionProperty kSkillMove[] = {{"move_type", "int"}, {"move_dis", "float"}, {"time", "float"}};
constexpr ActionProperty kHitedMove[] = {{"move_dis", "float"}, {"time", "float"}};
// To the lookup, `moveType` here and `move_type` in `kSkillMove` are different names.
constexpr ActionProperty kTargetMove[] = {
    {"offset", "float"}, {"time", "float"}, {"moveType", "int"}, {"relativePos", "int"}};
constexpr ActionProperty kTrap[] = {{"trap_id", "int", "Trap"}, {"pos_offset", "vector3"}};
constexpr ActionProperty kCastSkill[] = {{"skillId", "int", "Skill"}, {"isNeedHit", "bool"}};
// The last field makes `hit_effect` optional: an id of 0 means none there, but not in `rangeID`.
constexpr ActionProperty kAttack[] = {{"rangeID", "int", "Range"},
                                      {"hit_effect", "int", "Effect", true},
                                      {"max_num", "int"},
                                      {"isUseSelectType", "int"},
                                      {"times", "int"},
                                      {"interval", "int"}};
constexpr ActionProperty kShoot[] = {{"ammo_group", "int", "AmmoGroup"}};

constexpr ActionType kTypes[] = {
    {"ActionAnimation", kAnimation},   {"ActionActorFx", kActorFx},   {"ActionSceneFx", kSceneFx},
    {"ActionSkillMove", kSkillMove},   {"ActionAttack", kAttack},     {"ActionSound", kSound},
    {"ActionShoot", kShoot},           {"ActionTrap", kTrap},         {"ActionDissolveFx", kDissolveFx},
    {"ActionHitedMove", kHitedMove},   {"ActionCamShake", kCamShake}, {"ActionCastSkill", kCastSkill},
    {"ActionTargetMove", kTargetMove},
};

// Built from `kTypes` at compile time, so a type added there appears here without a second edit.
constexpr auto kNames = [] {
  std::array<std::string_view, std::size(kTypes)> names;
  std::ranges::transform(kTypes, names.begin(), &ActionType::name);
  return names;
}();

}  // namespace

// For a type without an entry the span is empty, so a search in it simply finds nothing.
std::span<const ActionProperty> ActionPropertiesOf(std::string_view typeName) {
  const auto* type = std::ranges::find(kTypes, typeName, &ActionType::name);
  return type == std::end(kTypes) ? std::span<const ActionProperty>() : type->properties;
}

std::span<const std::string_view> ActionTypesWithProperties() { return kNames; }

}  // namespace vostrel

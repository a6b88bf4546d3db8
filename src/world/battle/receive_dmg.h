#pragma once

namespace vostrel {

/// Where every hit of the battle ends. It answers the commands of damage_cmds.h: finds the targets, applies damage or
/// cure, and deals out what comes with the hit. The amount depends on the attacker's attack value alone.
class ReceiveDmg {
 public:
  static void Init();
};

}  // namespace vostrel

#pragma once

// The ten attributes that buffs change, each as X(number, Type, name, Name): the number by which a buff's row names it,
// the type, and the name as a field and after "base". An entity's record holds the current value as `name` and the
// value of its creation as `baseName`.

/// Those that a hit reads of its attacker.
#define VOSTREL_HIT_ATTRIBS(X)  \
  X(1, int, phyDef, PhyDef)     \
  X(2, int, macDef, MacDef)     \
  X(3, int, atkVal, AtkVal)     \
  X(6, int, crit, Crit)         \
  X(7, float, critDmg, CritDmg) \
  X(8, int, hitVal, HitVal)     \
  X(9, int, dodge, Dodge)       \
  X(10, int, block, Block)

/// Those that movement and the pace of skills read.
#define VOSTREL_SPEED_ATTRIBS(X)  \
  X(4, float, atkSpeed, AtkSpeed) \
  X(5, float, speed, Speed)

#define VOSTREL_FIGHT_ATTRIBS(X) VOSTREL_HIT_ATTRIBS(X) VOSTREL_SPEED_ATTRIBS(X)

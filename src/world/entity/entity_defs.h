#pragma once

// The numbers by which entities are sorted, flagged and locked. Tables and scripts use them too.

#include <string_view>

namespace vostrel {

enum class EntityType { None, Avatar, Hero, Monster, SceneObject, Preview, Building, Trap, Count };

/// The bits of an entity's flag word.
enum class EntityFlag {
  IsDestroy = 1,
  IsActorLoaded,
  IsDead,
  IsBtleLvMax,
  IsLockedMove,
  IsLockedCastSkill,
  IsLockedJoystick,
  IsNotReceiveDmg,
  IsOutsideCam,
  IsFollowTarget,
  IsPlayDead,
  IsPathFinding,
  IsSkillPrepareTime,
  IsSkillMove,
  IsSkillFly,
  IsBuildingPart,
};

/// The causes of a lock. Several can hold one lock at once, and each lets go of its own hold only.
enum class EntityStateFlag { Dead = 1, PrepareSkill, PathFinding, SkilMove, SkilFly, Install, Buff, BuildingPart };

enum class AttackMode { Peace, DiffCamp, All };

struct EntityCfgType {
  static constexpr int Dogface = 1, Hero = 2, Building = 4;
};

struct EntitySubType {
  static constexpr int Tank = 1, soldier = 2, Shooter = 4, Master = 8, Assist = 16, Curer = 32, Siege = 64;
};

struct EntityAttackType {
  static constexpr int Melee = 1, Remote = 2, Magic = 4;
};

struct EquipPosType {
  static constexpr int Head = 100, Body = 200, Leg = 300, Shoulder = 400, Weapon = 500, Shoe = 600;
};

struct EntityAIFlag {
  static constexpr int IsActive = 1, IsWaitPathFinding = 2;
};

struct EntityComFlag {
  static constexpr int IsMovePath = 1, IsFindingPath = 2, IsLoaded = 3, IsOpen = 4, IsActive = 5;
  static constexpr int IsDoneBuildingNav = 6, IsDoingBuildingNav = 7;
};

/// Who has asked for a move.
struct MoveSysIds {
  static constexpr int SkillTarget = 1, MoveForward = 2, AdjustPos = 3, Repel = 4, SkillMove = 5;
};

struct CampType {
  static constexpr int Neutrality = 0, Avatar = 1, Monster = 2;
};

/// Where an entity's renderers are sorted unless its creator says otherwise.
struct ComDefs {
  static constexpr std::string_view ENTITY_LAYER = "Objects";
  static constexpr int ENTITY_ORDER = 0;
};

}  // namespace vostrel

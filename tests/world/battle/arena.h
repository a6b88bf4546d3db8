#pragma once

#include <gmock/gmock.h>

#include "app/services/time_mgr.h"
#include "config/tables/buff_tables.h"
#include "config/tables/projectile_tables.h"
#include "config/tables/skill_tables.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/printers.h"
#include "support/table_rows.h"
#include "support/test_world.h"
#include "world/battle/entity_buff_mgr.h"
#include "world/battle/entity_skill_mgr.h"
#include "world/entity/entity_ext.h"

namespace vostrel {

/// A world in which a test casts by hand. An error line that the test has not taken fails it.
class Arena : public testing::Test {
 protected:
  /// Ranges: circles of radius 2 and 20, a strip 1 wide and 4 ahead, and a sector, which attacks cannot use.
  static constexpr int kNear = 101, kFar = 102, kAhead = 103, kSector = 104;
  /// A hero row without skills.
  static constexpr int kTrapHero = 2;

  /// Its body is 1 by 1.
  struct Fighter {
    Vector3 pos;
    float yaw = 0;
    int hp = 100;
    int atk = 10;
    std::vector<int> skills;
    int attackId = 0;
  };

  Arena();
  ~Arena() override { EXPECT_THAT(log.errors(), testing::IsEmpty()); }

  template <class Mgr>
  void Rows(const std::vector<typename Mgr::Row>& rows) {
    SetRows<Mgr>(world.package, rows);
  }
  Entity& Hero(const Fighter& fighter) { return Spawn(EntityType::Hero, CampType::Avatar, fighter); }
  Entity& Monster(const Fighter& fighter) { return Spawn(EntityType::Monster, CampType::Monster, fighter); }
  Entity& Spawn(EntityType type, int camp, const Fighter& fighter);

  /// An exclusive set of one action with int properties, which a cancel stops. The sets "Wait" and "Die" are there
  /// already.
  static void AddSet(const std::string& name, const std::string& actionType,
                     std::initializer_list<std::pair<const char*, int>> properties);

  static bool Cast(Entity& caster, int skillId, Entity* target = nullptr) {
    return caster.skillMgr()->TryCastSkill(skillId, target);
  }
  static ISkill& Skill(const Entity& carrier, int skillId) { return *carrier.skillMgr()->TryGetSkill(skillId); }
  template <class... Entities>
  static std::vector<int> Hp(const Entities&... entities) {
    return {entities.dbase().hp()...};
  }
  /// Calls `handler` with every entity that dies, as a script would be called.
  static void OnDeath(Delegate<void(Entity&)> handler);
  static void Pause(float seconds);
  void TakeErrors(std::initializer_list<std::string_view> texts);

  TestWorld world;
  LogCapture log;
};

}  // namespace vostrel

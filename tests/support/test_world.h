#pragma once

#include <map>
#include <string>

#include "support/battle_stage.h"
#include "world/entity/entity_cmds.h"
#include "world/entity/entity_ext.h"
#include "world/entity/entity_mgr.h"

namespace vostrel {

/// A battle stage with the clocks, the camera, the scene manager and the entity manager started too, as in the client.
/// Replace any table with `SetRows<HeroLevelCfgMgr>(world.package, ...)` before making the entities that read it.
class TestWorld : public BattleStage {
 public:
  /// Heroes 1 to 9 and 101 are knights whose hit points and attack are their fighting value. Their level 1 (the row
  /// `id * 100 + 1`) is 0.5 wide and 2 high, has no skills, sees `kViewRange` and has both speeds at 1.
  static constexpr int kHero = 1;
  /// The Range row of a circle of 10. Keep it when replacing that table.
  static constexpr int kViewRange = 1;
  /// The Action row of every hero.
  static constexpr int kAction = 1;

  /// Scene rows of the types that their names say, each with an empty scene.
  static constexpr int kHall = 2;
  static constexpr int kArena = 100;

  /// The data file of the behaviour trees. Whoever is activated casts what it can, or else walks to a target, or else
  /// keeps its distance; a trap only casts. Walking needs an action set "Move".
  static constexpr const char* kAIFile = "Battle/ai";

  struct Recruit {
    EntityType eType = EntityType::Hero;
    int cfgId = kHero;
    int camp = CampType::Avatar;
    Vector3 pos;
    float yaw = 0;
    int hp = 100;
    int atk = 10;
  };

  explicit TestWorld(std::map<std::string, std::string> moreFiles = {});

  /// Throws when no entity is made. Its model has begun to load.
  static Entity& Add(const Recruit& recruit);
  static Entity& AddHero(Vector3 pos = {}, int cfgId = kHero) { return Add({.cfgId = cfgId, .pos = pos}); }
  static Entity& AddMonster(Vector3 pos = {}, int cfgId = kHero) {
    return Add({EntityType::Monster, cfgId, CampType::Monster, pos});
  }
  /// Sends a request that `shape` has changed from that of a hero; null when it is refused.
  static Entity* Create(const Delegate<void(CObj&)>& shape);

  /// Runs frames until every entity's model shows.
  static void ShowAll();
  /// Runs frames until the switch is complete, answering for the loading screen.
  static void SwitchScene(int sceneId);
};

}  // namespace vostrel

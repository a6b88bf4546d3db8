#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/delegate.h"
#include "support/test_package.h"
#include "world/actor/battle_actor.h"

namespace vostrel {

/// A started battle manager over a real package with a few models, appearances and effects. Every frame then ticks the
/// timers and the battle as the client's root does. One for each process; the program must link `pack`. Other tables
/// are the test's to set: `SetRows<SkillCfgMgr>(stage.package, ...)`.
class BattleStage {
 public:
  /// Models with the states "idle" and "move", which loop, and "attack" (0.5 s) and "die" (1 s), all moving the node
  /// "Body". The knight has "wave" on its second layer, and the nodes "Body/Hand" and "Tail"; the wolf has "Body/Hand".
  static constexpr int kKnight = 1;
  static constexpr int kWolf = 2;
  /// A model row whose template is missing.
  static constexpr int kLostModel = 9;

  /// Appearances on "Body/Hand" at position 500, and one for the root at position 100.
  static constexpr int kSword = 11;
  static constexpr int kAxe = 12;
  static constexpr int kCape = 13;
  /// At position 500, of the lost model.
  static constexpr int kLostAppearance = 19;

  /// Effects of one template: 500 ms long, looping, and 500 ms long after a delay of 200 ms.
  static constexpr int kSpark = 21;
  static constexpr int kAura = 22;
  static constexpr int kLateSpark = 23;
  static constexpr int kLostEffect = 29;

  /// `moreFiles` are packed as well, as `InstallBundles` takes them.
  explicit BattleStage(std::map<std::string, std::string> moreFiles = {});

  /// Adds "action_set" elements to the library.
  static void AddActionSets(std::string_view elements);

  /// An actor on the layer "Monster", 2 high and with a rid of its own, whose model has begun to load. `shape` may
  /// change the command.
  static BattleActor& Spawn(const Delegate<void(OnCreateActorCmd&)>& shape = nullptr);
  /// The same once frames have run until it is shown.
  static BattleActor& SpawnShown(const Delegate<void(OnCreateActorCmd&)>& shape = nullptr);

  TestPackage package;
  /// Runs in every frame just before the battle's update, where the client updates the entities.
  Delegate<void(float deltaTime)> beforeBattle;
};

}  // namespace vostrel

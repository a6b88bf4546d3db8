/*
 * Builds the common ground of the battle tests: ranges, two action sets, fighters and hooks for
 * deaths, pauses and errors. Tests fill tables first, spawn fighters and then run frames, while
 * error lines gather in the log until they are taken.
 */
#include "world/battle/arena.h"

#include "config/tables/hero_tables.h"
#include "events/event_mgr.h"
#include "support/action_xml.h"

namespace vostrel {

Arena::Arena() {
  Rows<RangeCfgMgr>({{kNear, 0, 2}, {kFar, 0, 20}, {kAhead, 1, 1, 4}, {kSector, 2, 5}});
  // The second hit is due a minute after the first, so the set keeps playing while a test looks at
  // it.
  AddSet("Wait", "ActionAttack", {{"rangeID", kNear}, {"times", 2}, {"interval", 60000}});
  AddSet("Die", "ActionShoot", {});
}

// Fighters share one level row, which each call rewrites before it adds the entity. Earlier
// fighters keep the skills they were made with.
Entity& Arena::Spawn(EntityType type, int camp, const Fighter& fighter) {
  Rows<HeroLevelCfgMgr>({{.levelId = kTrapHero * 100 + 1, .viewRangeID = kFar},
                         {.levelId = TestWorld::kHero * 100 + 1,
                          .size = {1, 1},
                          .viewRangeID = kFar,
                          .attackId = fighter.attackId,
                          .skillID = fighter.skills,
                          .atkSpeed = 1,
                          .moveSpeed = 2}});
  return TestWorld::Add({type, TestWorld::kHero, camp, fighter.pos, fighter.yaw, fighter.hp, fighter.atk});
}

void Arena::AddSet(const std::string& name, const std::string& actionType,
                   std::initializer_list<std::pair<const char*, int>> properties) {
  std::vector<XmlProperty> ints;
  for (const auto& [key, value] : properties) ints.push_back({key, "int", std::to_string(value)});
  BattleStage::AddActionSets(ActionSetXml(name, ActionXml(actionType, ints, "stop_when_cancel='true'")));
}

void Arena::OnDeath(Delegate<void(Entity&)> handler) {
  EventMgr::Register(EventId::CS_OnDead, [handler](int rid, int, int, int) { handler(*EntityMgr::Instance()[rid]); });
}

void Arena::Pause(float seconds) {
  // Frames go on while the client clock stands still.
  TimeMgr::OnPause();
  RunSeconds(seconds);
  TimeMgr::OnResume();
}

void Arena::TakeErrors(std::initializer_list<std::string_view> texts) {
  std::vector<testing::Matcher<std::string>> lines;
  for (const std::string_view text : texts) lines.push_back(testing::HasSubstr(std::string(text)));
  // Number and order must match too; clearing leaves later lines to the destructor's check.
  EXPECT_THAT(log.errors(), testing::ElementsAreArray(lines));
  log.Clear();
}

}  // namespace vostrel

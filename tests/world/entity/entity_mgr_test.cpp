/*
 * Tests how entities are built from configuration rows, ticked, looked up and given back. A
 * fixture owns a test world whose tables a test replaces with SetRows before creating an entity,
 * because the rows are read at creation. Entities come from world.Create with a CObj to fill in,
 * from EntityLoader or from the avatar command, and the results are read from the entity's dbase,
 * its actor and the captured error lines. Removal has two stages: lookups fail at once, but the
 * object is handed out again only after a frame has run, so the order of UnLoad and RunFrames
 * matters.
 */
#include <vector>

#include <gmock/gmock.h>

#include "app/services/user_mgr.h"
#include "config/tables/hero_tables.h"
#include "config/tables/model_tables.h"
#include "config/tables/projectile_tables.h"
#include "config/tables/skill_tables.h"
#include "config/tables/world_tables.h"
#include "core/entity/id_utility.h"
#include "core/scene/layer_utility.h"
#include "events/event_mgr.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/printers.h"
#include "support/table_rows.h"
#include "support/test_world.h"
#include "world/entity/attrib_defs.h"
#include "world/entity/entity_component.h"
#include "world/entity/entity_kinds.h"
#include "world/entity/entity_loader.h"
#include "world/entity/entity_misc_mgr.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Lets a test run code in the middle of the entity pass, through a callback that fires on every
// Update of the owning entity.
class Ticker final : public EntityComponent {
 public:
  // Calls a temporary copy, so the running callable stays alive even when it unloads the entity
  // that holds this component.
  void Update(float /*deltaTime*/) override { Action{onUpdate}(); }
  Action onUpdate;
};

/// The names of the appearances that the entity's model shows.
std::string Worn(const Entity& entity) {
  std::string names;
  for (const Transform* node : entity.actor()->sceneObject()->GetComponentsInChildren<Transform>()) {
    // Names are joined without a separator in child order, and other nodes are skipped, so an
    // empty string means that none of the three is shown.
    if (node->name() == "Sword" || node->name() == "Axe" || node->name() == "Cape") names += node->name();
  }
  return names;
}

class EntityCreation : public testing::Test {
 protected:
  // Supplies the rows for the two kinds that have no hero row. The log is cleared last, so that
  // lines written during setup do not count in a test.
  EntityCreation() {
    SetRows<BuildingsCfgMgr>(world.package, {{.id = 30, .modleID = TestWorld::kWolf}});
    SetRows<ObjectCfgMgr>(world.package, {{.id = 40}});
    log.Clear();
  }

  // Replaces the whole hero table with one row of id 1. An entity created earlier keeps what it
  // has already read.
  void SetBaseAppearances(std::vector<int> ids) {
    SetRows<HeroCfgMgr>(world.package, {{.id = 1, .baseModleID = 1, .baseAppearIds = std::move(ids), .actionID = 1}});
  }

  // Members are constructed in this order and destroyed in reverse, so the log captures from
  // before the world exists until after it is gone.
  LogCapture log;
  TestWorld world;
  EntityMgr& entities = EntityMgr::Instance();
};

// Derived values drop their fraction: a fighting value of 15 gives 15 * 2.5 = 37.5, so 37 hit
// points, and 15 * 0.3 = 4.5, so 4 attack. The requested model 99 loses to the hero row's model 2.
TEST_F(EntityCreation, AHeroIsFilledFromItsRowsAndOutlivesTheirTables) {
  SetRows<HeroCfgMgr>(
      world.package,
      {{.id = 7, .baseModleID = 2, .type = 2, .hPCoefficient = 2.5f, .aTKCoefficient = 0.3f, .actionID = 1}});
  // The level row is found by hero id * 100 + level, here 7 * 100 + 3 = 703.
  SetRows<HeroLevelCfgMgr>(world.package, {{.levelId = 703,
                                            .size = {0.4f, 1.8f},
                                            .viewRangeID = 1,
                                            .passiveSkill = {8, 9},
                                            .atkSpeed = 1.5f,
                                            .moveSpeed = 4}});
  const auto make = [&](int fightingVal) -> const EntityDbase& {
    return world
        .Create([&](CObj& obj) {
          obj.cfgId = 7;
          obj.level = 3;
          obj.fightingVal = fightingVal;
          obj.modelId = 99;
        })
        ->dbase();
  };
  // A fighting value of 0 would give 0 hit points; the maximum is kept at 1 or more, so a new
  // entity is not dead from the start.
  EXPECT_EQ(make(0).maxHp(), 1);
  const EntityDbase& dbase = make(15);
  // Emptying the table before the checks shows that the record holds its own values, the passive
  // skill list included, and does not point into the row.
  HeroLevelCfgMgr::Clear();

  EXPECT_THAT((std::vector{dbase.hp(), dbase.maxHp(), dbase.atkVal, dbase.modelId, dbase.cfgType, dbase.level}),
              ElementsAre(37, 37, 4, 2, 2, 3));
  EXPECT_THAT((std::vector{dbase.radius, dbase.height, dbase.viewRange, dbase.atkSpeed, dbase.speed}),
              ElementsAre(0.4f, 1.8f, 10, 1.5f, 4));
  EXPECT_EQ(dbase.passiveSkills[1], 9);
}

// The cases share one record and depend on their order. Sizes of one or three numbers set the
// radius alone, so the height 2 of the first case is still there in the second and third; an empty
// size resets both to 0.
TEST(EntityDbase, OnlyASizeOfTwoNumbersHasAHeight) {
  struct Case {
    std::vector<float> size;
    float radius, height;
  };
  EntityDbase dbase;
  for (const auto& [size, radius, height] :
       {Case{{1, 2}, 1, 2}, Case{{3}, 3, 2}, Case{{4, 5, 6}, 4, 2}, Case{{}, 0, 0}}) {
    dbase.SetSize(size);
    EXPECT_EQ(dbase.radius, radius);
    EXPECT_EQ(dbase.height, height);
  }
}

TEST_F(EntityCreation, EachKindHasItsLayerModelAndRid) {
  struct Case {
    EntityType eType;
    int cfgId, askedModel, model;
    const char* layer;
  };
  using enum EntityType;
  // For kinds with a hero row the asked model 2 is ignored in favour of the row's 1. A building
  // takes its own row's model when 0 is asked and the asked one otherwise, and a scene object
  // takes the asked one.
  for (const Case& c :
       {Case{Avatar, 1, 2, 1, "Avatar"}, Case{Hero, 1, 2, 1, "Player"}, Case{Monster, 1, 2, 1, "Monster"},
        Case{Preview, 1, 2, 1, "Preview"}, Case{Trap, 1, 2, 1, "Monster"}, Case{Building, 30, 0, 2, "Player"},
        Case{Building, 30, 1, 1, "Player"}, Case{SceneObject, 40, 2, 2, "SceneObj"}}) {
    const Entity* entity = world.Create([&](CObj& obj) {
      obj.eType = c.eType;
      obj.cfgId = c.cfgId;
      obj.modelId = c.askedModel;
    });
    ASSERT_TRUE(entity) << c.layer;
    EXPECT_EQ(entities[entity->rid()], entity);
    // The bits of a rid above the lowest 16 hold the entity type, so the kind can be read from the
    // rid alone.
    EXPECT_EQ(entity->rid() >> 16, static_cast<int>(c.eType));
    EXPECT_EQ(entity->actor()->modelId(), c.model);
    EXPECT_EQ(entity->actor()->sceneObject()->layer(), LayerUtility::NameToLayer(c.layer));
    EXPECT_EQ(entity->IsHasCollisionSize(), c.eType == Hero || c.eType == Monster);
  }
}

// A refused creation must return null, log exactly one error, leave the entity list as it was and
// keep no pooled record.
TEST_F(EntityCreation, ARefusalIsOneErrorLineAndLeavesNothing) {
  struct Case {
    EntityType eType;
    int cfgId, level, rid;
    const char* line;
  };
  using enum EntityType;
  Entity* present = world.Create([](CObj& obj) { obj.rid = 77; });
  // Taking a record and giving it back puts a known one next in line in the pool. If a refusal
  // kept it, the last check would be handed a different record.
  auto* record = ObjPool::Get<EntityDbase>();
  ObjPool::Reuse(&*record);
  for (const Case& c : {Case{None, 0, 1, 0, "Hero cfg is not found, cfgId = 0"},
                        Case{Hero, 1, 2, 0, "Hero level cfg is not found, cfgId = 1, level = 2"},
                        Case{Hero, 1, 2147483647, 0, "Hero level cfg is not found"},
                        Case{Building, 1, 1, 0, "Building cfg not found, id = 1"},
                        Case{SceneObject, 1, 1, 0, "Object cfg not found, id = 1"},
                        Case{EntityType{-9}, 1, 1, 0, "[EntityMgr] Unknow entityType = -9"},
                        Case{Hero, 1, 1, 77, "rid is in use, rid = 77"}}) {
    // Cleared for each case, because the check below demands that the refusal's line is the sole
    // one.
    log.Clear();
    EXPECT_FALSE(world.Create([&](CObj& obj) {
      obj.eType = c.eType;
      obj.cfgId = c.cfgId;
      obj.level = c.level;
      obj.rid = c.rid;
    }));
    EXPECT_THAT(log.errors(), ElementsAre(HasSubstr(c.line)));
  }
  EXPECT_THAT(entities.entityList(), ElementsAre(present));
  EXPECT_EQ(ObjPool::Get<EntityDbase>(), record);
}

TEST_F(EntityCreation, AGeneratedRidIsNeverOneInUse) {
  // The low 16 bits of a generated rid come from a running counter, which therefore comes round
  // after 65536 values.
  const int taken = world.AddMonster().rid();
  // The counter's value 65536 later gives the same rid.
  while (IdUtility::GetUniqueId() < (taken & 0xFFFF) + 0xFFFF) continue;
  // If the low bits were 5, the loop stops once the counter has returned 65540. The next value,
  // 65541, maps to 5 again, which is in use, so the generator has to move on to 6.
  EXPECT_EQ(world.AddMonster().rid(), taken + 1);
}

TEST_F(EntityCreation, AppearancesFillOpenPlacesAndMayBringTheirActions) {
  constexpr int kSword = TestWorld::kSword, kAxe = TestWorld::kAxe, kCape = TestWorld::kCape;
  // Sword and axe share place 500 and so exclude each other, while the cape has place 100 to
  // itself. The cape's action 404 has no row.
  SetRows<AppearanceCfgMgr>(world.package, {{.id = kSword, .posType = 500, .modelId = kSword, .action = 2},
                                            {.id = kAxe, .posType = 500, .modelId = kAxe, .action = 3},
                                            {.id = kCape, .posType = 100, .modelId = kCape, .action = 404}});
  // Actions 1 and 2 carry the same second number and action 3 a higher one. That is why the sword
  // leaves the hero's action 1 alone while the axe replaces it with 3.
  SetRows<ActionCfgMgr>(world.package, {{1, 5}, {2, 5}, {3, 6}});
  struct Case {
    std::vector<int> base, asked;
    int askedAction;
    const char* worn;
    int action;
    size_t errors;
  };
  // Asked appearances are placed before the hero's base ones, and the first to claim a place keeps
  // it: base sword with asked axe shows the axe. An action asked for explicitly, 9, beats the one
  // the axe brings. Unknown ids 404 and 405 cost one error each and do not stop the axe that
  // follows.
  for (const Case& c : {Case{{kSword, kAxe}, {}, 0, "Sword", 1, 0}, Case{{kSword}, {kAxe}, 0, "Axe", 3, 0},
                        Case{{kSword}, {kAxe}, 9, "Axe", 9, 0}, Case{{404, kAxe}, {405}, 0, "Axe", 3, 2},
                        Case{{kCape}, {}, 0, "Cape", 1, 1}}) {
    log.Clear();
    SetBaseAppearances(c.base);
    const Entity& hero = *world.Create([&](CObj& obj) {
      obj.appearanceIds = c.asked;
      obj.actionId = c.askedAction;
    });
    world.ShowAll();
    EXPECT_EQ(Worn(hero), c.worn);
    EXPECT_EQ(hero.dbase().actionId, c.action) << c.worn;
    EXPECT_EQ(log.errors().size(), c.errors) << c.worn;
  }
}

// With true as second argument, a removal puts the hero's base appearance back into the freed
// place; with false the place stays empty. Removing an unknown id changes nothing and logs one
// line.
TEST_F(EntityCreation, ARemovedAppearanceGivesWayToTheHerosOwn) {
  SetBaseAppearances({TestWorld::kSword});
  Entity& hero = *world.Create([](CObj& obj) { obj.appearanceIds = {TestWorld::kAxe, TestWorld::kCape}; });
  world.ShowAll();
  hero.miscMgr()->RemoveAppearance(TestWorld::kAxe, true);
  hero.miscMgr()->RemoveAppearance(TestWorld::kCape, true);
  hero.miscMgr()->RemoveAppearance(404, true);
  EXPECT_EQ(Worn(hero), "Sword");
  hero.miscMgr()->RemoveAppearance(TestWorld::kSword, false);
  EXPECT_EQ(Worn(hero), "");
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("Appearance cfg not found, id = 404")));
}

TEST_F(EntityCreation, KindsWithoutAHeroRowAndHeroesWithoutAViewRangeGetBy) {
  // An empty range table makes the view range lookup fail, which must give 0 and not prevent
  // creation.
  SetRows<RangeCfgMgr>(world.package, {});
  EXPECT_EQ(world.AddHero().dbase().viewRange, 0);

  // A building has no hero row to take base appearances or death data from, so these calls have to
  // work without one. The weak handle shows that the killed building leaves within two frames.
  const Weak<Entity> building = &world.Add({EntityType::Building, 30});
  building->miscMgr()->SwitchAppearance(TestWorld::kCape);
  building->miscMgr()->RemoveAppearance(TestWorld::kCape, true);
  building->miscMgr()->ShowShadow(404);
  building->dmgInfo().DoKillSelf();
  RunFrames(2);
  EXPECT_FALSE(building);
}

TEST_F(EntityCreation, ARemovedEntityIsReadableForTheFrameAndComesBackAsNew) {
  Entity& first = world.AddHero();
  const Weak<Entity> handle = &first;
  first.dbase().crit = 5;
  first.dbase().SetOccupyPos(3);
  // This listener is never removed by hand. It fails the test if the record is reused for the
  // second hero with its old listeners still attached.
  first.dbase().onHpUpdated.Add([](int, int) { ADD_FAILURE() << "a listener outlived its entity"; });
  first.dmgInfo().dieAst = "Burn";
  first.SetSkillPrepareTime(1);
  first.SetAsBuildingPart();
  first.Add(AttribDefs::AIId, 2);
  EXPECT_EQ(first.Add(AttribDefs::AIId, 3), 5);

  EntityHelper::UnLoad(&first);
  // A second removal in the same frame must do nothing; otherwise the object could enter the pool
  // twice and be given to two owners.
  EntityHelper::UnLoad(&first);
  EXPECT_FALSE(handle || entities[first.rid()] || first.actor() || first.miscMgr());
  // Within the frame of the removal a new hero gets another object, so code still holding the old
  // pointer reads the old values, such as crit 5.
  EXPECT_NE(&world.AddHero(), &first);
  EXPECT_EQ(first.dbase().crit, 5);
  const EntityDbase* record = &first.dbase();

  RunFrames();
  Entity& second = world.AddHero();
  // The checks below mean something only if entity and record really are the recycled ones, hence
  // the asserts.
  ASSERT_EQ(&second, &first);
  ASSERT_EQ(&second.dbase(), record);
  // The old handle stays empty although a live entity now has the same address, so it is not the
  // address alone that decides.
  EXPECT_FALSE(handle);
  EXPECT_TRUE(second.IsSkillsEnabled() && second.IsReceiveDmg() && !second.IsLockMove() && !second.IsBuildingPart());
  EXPECT_FALSE(second.dbase().IsOccupyPos(3));
  EXPECT_EQ(second.dbase().crit + second.Get(AttribDefs::AIId, 0), 0);
  EXPECT_EQ(second.dmgInfo().dieAst, "");
}

// In the first run c is added during frame one and must wait. Frame two ticks a and b, then b
// clears the list before c gets its turn, so c never appears and frame three is empty.
TEST_F(EntityCreation, ThePassSurvivesRemovalsAndLeavesNewcomersForTheNextFrame) {
  std::string ticks;
  const auto add = [&](char name, Action also = nullptr) {
    Entity& entity = world.AddHero();
    entity.GetOrAddComponent<Ticker>(true)->onUpdate = [&ticks, name, also] {
      ticks += name;
      also();
    };
    return &entity;
  };
  add('a', [&] {
    if (ticks == "a") add('c');
  });
  add('b', [&] {
    if (ticks == "abab") entities.Clear();
  });
  RunFrames(3);
  EXPECT_EQ(ticks, "abab");
  EXPECT_THAT(entities.entityList(), IsEmpty());

  ticks.clear();
  // The lambda captures the variable it helps to initialise; that works because it is first called
  // in RunFrames, after the assignment.
  Entity* first = add('a', [&] { EntityHelper::UnLoad(first); });
  add('b');
  add('c');
  RunFrames(2);
  // Frame one gives "ab" and frame two "cb": the last entity, c, moves into the slot that a left,
  // which the pass has already gone by, and so waits for the next frame.
  EXPECT_EQ(ticks, "abcb");
}

TEST_F(EntityCreation, OnlyTheAvatarCommandRefusesASecondAvatar) {
  std::vector<int> events;
  EventMgr::Register(EventId::CS_Ready2CreateAvatar, [&] { events.push_back(5210); });
  EventMgr::Register(EventId::CS_OnAvatarCreated, [&] { events.push_back(5209); });
  // The create data is passed by pointer before the entity is built, so a listener can still
  // change it; the avatar ends up with configuration id 4.
  EventMgr::Register(EventId::CS_SetAvatarCreateData, [&](CObj* obj) {
    events.push_back(61);
    obj->cfgId = 4;
  });
  const auto send = [] { return CmdUtility::GetCmd<CreateAvatarCmd>()->Call<Entity*>(); };

  const Entity* avatar = send();
  EXPECT_EQ(UserMgr::user(), avatar);
  EXPECT_EQ(avatar->dbase().cfgId, 4);
  EXPECT_EQ(send(), nullptr);
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("Avatar is Created!")));
  const Entity* second = &world.Add({EntityType::Avatar});
  EXPECT_EQ(UserMgr::user(), second);
  // The command sends the first three in this order, and its refused repeat sends none. Adding an
  // avatar directly gives just the last 5209 and takes over as the user.
  EXPECT_THAT(events, ElementsAre(5210, 61, 5209, 5209));

  entities.Clear();
  EXPECT_TRUE(UserMgr::IsAvatarDead());
  EXPECT_NE(send(), nullptr);
}

TEST_F(EntityCreation, AFormationSpreadsFromTheMiddleOfItsFirstLine) {
  struct Case {
    int col, index;
    float angle;
    Vector3 pos;
  };
  for (const Case& c : {Case{1, 0, 37, {10, 1, 5}}, Case{1, 1, 0, {9, 1, 5}}, Case{1, 2, 0, {12, 1, 5}},
                        Case{3, 4, 180, {6, 1, 8}}, Case{2, 3, 90, {8.5f, 1, 8}}}) {
    // BeginLoad must come first and Load last: the setters between them fill the pending request,
    // and Load returns the new rid.
    EntityLoader& loader = EntityLoader::BeginLoad();
    loader.SetBaseAttrs(EntityType::Hero, 1, 1, 1);
    loader.SetAndCalcPos(c.col, c.index, 2, 1.5f, {10, 1, 5}, c.angle);
    const BattleActor& actor = *entities[loader.Load()]->actor();
    EXPECT_EQ(actor.position(), c.pos);
    EXPECT_NEAR(actor.yEulerAngles(), c.angle, 1e-3f);
  }
}

TEST_F(EntityCreation, RequestsToWhatAnEntityLacksAreErrorLines) {
  Entity& preview = world.Add({EntityType::Preview});
  const auto push = [](int rid, const char* astName) {
    PlaySkillMoveCmd& cmd = PlaySkillMoveCmd::Instance();
    cmd.rid = rid;
    cmd.astName = astName;
    cmd.Call();
  };
  EventMgr::Notify(EventId::Lua_ActiveEntityAI, 5);
  EventMgr::Notify(EventId::Lua_DeactiveEntityAI, preview.rid());
  push(5, "Dash");
  preview.dmgInfo().DoKillSelf();
  preview.dmgInfo().dieAst = "Blast";
  push(preview.rid(), "Dash");
  push(preview.rid(), "Blast");
  // Five requests leave three lines. The push to the unknown rid 5 is silent, and of the two
  // pushes to the killed preview exactly one reports the missing mover.
  EXPECT_THAT(log.errors(),
              ElementsAre(HasSubstr("Entity is not found, rid = 5"), HasSubstr("Entity missing AI components"),
                          HasSubstr("Missing <IEntitySkillMover> component, eType = Preview, cfgId = 1")));
}

}  // namespace
}  // namespace vostrel

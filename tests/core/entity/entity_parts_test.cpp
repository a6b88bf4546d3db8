// The pieces that entities are made of: the property bag, pooled components and commands.

#include <gmock/gmock.h>

#include "core/entity/cmd.h"
#include "core/entity/dbase.h"
#include "core/entity/game_component.h"
#include "support/log_capture.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A key belongs to a value type: 4 is replaced by 5 because both are int, while "late" and the
// vector sit beside it under the same name.
TEST(Dbase, EachValueTypeHasItsOwnKeys) {
  Dbase bag;
  EXPECT_EQ(bag.Get("time", 7), 7);
  bag.Set("time", 4);
  bag.Set("time", 5);
  bag.Set("time", "late");
  bag.Set("time", std::vector{1, 2});
  EXPECT_EQ(bag.Get("time", 0), 5);
  // No float was ever set, so the fallback comes back; the stored int 5 is not converted.
  EXPECT_EQ(bag.Get("time", 1.5f), 1.5f);
  EXPECT_EQ(bag.Get<std::string>("time", ""), "late");
  EXPECT_EQ(bag.Get("other", "none"), "none");
  EXPECT_THAT(bag.Get<std::vector<int>>("time", {}), ElementsAre(1, 2));
}

TEST(Dbase, ReuseForgetsAndReleasesEveryValue) {
  Dbase bag;
  const auto shared = std::make_shared<int>();
  // Set to false so that reading true after the reuse can only come from the fallback.
  bag.Set("flag", false);
  bag.Set("name", std::string("old"));
  bag.Set("held", shared);
  bag.OnReuse();
  EXPECT_TRUE(bag.Get("flag", true));
  EXPECT_EQ(bag.Get("name", "none"), "none");
  // The test's own pointer is the last owner left, so reuse has to drop the stored copy at once
  // and not just hide it.
  EXPECT_EQ(shared.use_count(), 1);
  bag.Set("name", "new");
  EXPECT_EQ(bag.Get("name", "none"), "new");
}

struct Creature;

struct Organ : GameComponent<Creature> {
  using GameComponent::RegisterComponent;
  void OnRecycle() override { ObjPool::Reuse(this); }
  void Update(float) override;

  char name = 0;
  // Update runs this at most once per setting. The tests tick organs that never had one, so they
  // rely on an empty Action being callable.
  Action once;
};

// Components are looked up by type, so each letter needs a type of its own.
template <char kName>
struct Named : Organ {
  Named() { name = kName; }
};

struct Creature : ComponentBaseMgr<Creature> {
  // Organ::Update reaches the creature through entity(), which is what this call provides.
  Creature() { SetComponentEntity(this); }

  // The fold runs from left to right, so components are added in the order of the letters, with
  // updates asked for.
  template <char... kNames>
  void Add() {
    (GetOrAddComponent<Named<kNames>>(true), ...);
  }
  std::string Order() {
    std::string names;
    ForEachComponent<Organ>([&](Organ& organ) { names += organ.name; });
    return names;
  }
  std::string Tick() {
    updated.clear();
    UpdateComponents(0);
    return updated;
  }

  std::string updated;
};

void Organ::Update(float) {
  entity()->updated += name;
  // The action is moved out before it runs, so it may recycle this very organ or set a new action
  // without being overwritten afterwards.
  std::exchange(once, nullptr)();
}

// 'a' is first added with false, and the later Add with true returns the same component without
// turning its updates on. So only "b" appears, and only once updates have been started.
TEST(EntityComponents, FirstAddDecidesOnUpdatesAndClearingStopsThem) {
  Creature creature;
  Organ* idle = creature.GetOrAddComponent<Named<'a'>>(false);
  creature.Add<'a', 'b'>();
  EXPECT_EQ(creature.GetComponent<Named<'a'>>(), idle);
  EXPECT_EQ(creature.Tick(), "");
  creature.StartComponentsUpdate();
  EXPECT_EQ(creature.Tick(), "b");

  creature.ClearComponents();
  EXPECT_FALSE(creature.IsHasComponent<Named<'a'>>());
  EXPECT_EQ(idle->entity(), nullptr);
  EXPECT_EQ(creature.GetOrAddComponent<Named<'a'>>(true), idle) << "it went back to its pool";
  // 'a' asked for updates this time, yet clearing also ended the creature's updates and nothing
  // has started them again.
  EXPECT_EQ(creature.Tick(), "");
}

// Removing 'a' and then 'b' leaves places 0 and 1 free, the second removal of 'b' adding none. 'd'
// takes 1, 'e' takes 0 and 'f' goes to the end: "edcf". Updates follow the order of adding
// instead.
TEST(EntityComponents, NewComponentTakesThePlaceLastVacatedButIsUpdatedLast) {
  Creature creature;
  creature.Add<'a', 'b', 'c'>();
  creature.RemoveComponent<Named<'a'>>();
  creature.RemoveComponent<Named<'b'>>();
  creature.RemoveComponent<Named<'b'>>();
  creature.Add<'d', 'e', 'f'>();
  creature.StartComponentsUpdate();
  EXPECT_EQ(creature.Order(), "edcf");
  EXPECT_EQ(creature.Tick(), "cdef");
}

TEST(EntityComponents, UpdateMayChangeTheContainer) {
  Creature creature;
  creature.Add<'a', 'b', 'c'>();
  creature.StartComponentsUpdate();
  creature.GetComponent<Named<'a'>>()->once = [&] { creature.RemoveComponent<Named<'a'>>(); };
  creature.GetComponent<Named<'c'>>()->once = [&] { creature.Add<'d'>(); };
  // 'a' removes itself, and 'b', next in line, misses this tick but not the next one. 'd', added
  // by 'c', is already updated in the same tick.
  EXPECT_EQ(creature.Tick(), "acd");
  creature.GetComponent<Named<'c'>>()->once = [&] { creature.ClearComponents(); };
  EXPECT_EQ(creature.Tick(), "bc");
}

TEST(EntityComponents, RegistryListsEachLiveComponentOnceAndFillsGapsWithTheLast) {
  using Registry = ComponentRegistry<Creature>;
  EXPECT_EQ(Registry::GetComponents<Named<'a'>>(), nullptr);
  Creature creatures[3];
  std::vector<Organ*> organs;
  for (Creature& creature : creatures) {
    organs.push_back(creature.GetOrAddComponent<Named<'a'>>(false));
    organs.back()->RegisterComponent();
    organs.back()->RegisterComponent();
  }
  creatures[0].ClearComponents();
  // Registering twice left one entry each. When organs[0] went, the last entry moved into its
  // place, so the order of registration is not kept.
  EXPECT_THAT(*Registry::GetComponents<Named<'a'>>(), ElementsAre(organs[2], organs[1]));
}

struct SpawnCmd : Cmd<SpawnCmd> {
  void Init() override { steps = "init"; }
  void OnPreCall() override { steps += " pre"; }
  void OnReuse() override { steps = "stored"; }
  void Recycle() override { ObjPool::Reuse(this); }
  std::string steps;
};

// It inherits the command id of SpawnCmd and therefore reaches the handler of SpawnCmd.
struct SpawnTwinCmd : SpawnCmd {};

struct SpawnBossCmd : SpawnCmd {
  int GetCmdId() const override { return TypeHashCode<SpawnBossCmd>::GetTypeHashCode(); }
};

struct ShakeCmd : SingletonCmd<ShakeCmd> {
  void Init() override { ++inits; }
  int inits = 0;
};

TEST(Commands, GoToTheFirstHandlerOfTheirKey) {
  LogCapture log;
  using Handlers = CmdHandler<std::string>;
  Handlers::AddHandler<SpawnCmd>([](SpawnCmd& cmd) { return cmd.steps; });
  Handlers::AddHandler<SpawnCmd>([](SpawnCmd&) { return "second"; });
  Handlers::AddHandler<SpawnBossCmd>([](ICmd&) { return "boss"; });
  EXPECT_EQ(CmdUtility::GetCmd<SpawnCmd>()->Call<std::string>(), "init pre");
  EXPECT_EQ(CmdUtility::GetCmd<SpawnTwinCmd>()->Call<std::string>(), "init pre");
  EXPECT_EQ(CmdUtility::GetCmd<SpawnBossCmd>()->Call<std::string>(), "boss");
  // The second handler for the same key is refused with an error, and the first stays in force.
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("Cmd is registered：type = SpawnCmd")));
}

TEST(Commands, AreRecycledWhenTheHandlerIsMissingOrFails) {
  LogCapture log;
  CmdHandler<>::AddHandler<SpawnCmd>([](SpawnCmd&) { throw std::runtime_error("no room"); });
  SpawnCmd* cmd = CmdUtility::GetCmd<SpawnCmd>();
  // Handlers are kept apart by result type: one without a result exists, but none for bool, so the
  // call logs an error and gives false.
  EXPECT_FALSE(cmd->Call<bool>());
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("Cmd is not registered!")));
  // Getting the same object again shows that the failed call returned it to the pool.
  ASSERT_EQ(CmdUtility::GetCmd<SpawnCmd>(), cmd);
  EXPECT_THROW(cmd->Call(), std::runtime_error);
  EXPECT_EQ(cmd->steps, "stored");
}

TEST(Commands, SharedInstanceIsPreparedOnceAndNeverRecycled) {
  int handled = 0;
  CmdHandler<>::AddHandler<ShakeCmd>([&](ShakeCmd&) { ++handled; });
  ShakeCmd::Instance().Call();
  ShakeCmd::Instance().Call();
  // A separate object finds the same handler, since the key comes from the type and not from the
  // instance.
  ShakeCmd().Call();
  EXPECT_EQ(handled, 3);
  EXPECT_EQ(ShakeCmd::Instance().inits, 1);
  EXPECT_THAT([] { ShakeCmd::Instance().Recycle(); },
              testing::ThrowsMessage<std::logic_error>("SingletonCmd<ShakeCmd> object ban on recycling!"));
}

}  // namespace
}  // namespace vostrel

/*
 * Checks that AssetsPool lends scene objects made from loaded templates and takes them back for
 * reuse. A get serves an idle instance if there is one, else makes one from the template, loading
 * that first when needed. Recycle parks an instance again, and Clear drops idle instances and
 * templates together with their bundle references. Asynchronous answers are gathered in `served`,
 * and those that wait for a load come while frames run.
 */
#include "res/pools/assets_pool.h"

#include <gmock/gmock.h>

#include "engine/assets/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/scenes.h"
#include "res/load/res_bundle_record.h"
#include "res/load/res_mgr.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/test_bundles.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AssetsPoolTest : public testing::Test {
 protected:
  AssetsPoolTest() {
    // Orc takes its sprite from Art, so Units depends on that bundle. Body is inactive and starts
    // at sorting order 2.
    InstallBundles(package, {{"Art.bundle/skin.png", SolidPng(2, 2)},
                             {"Units.bundle/Comet.json", R"({"components": [{"type": "TrailRenderer"}]})"},
                             {"Units.bundle/Orc.json", R"({"children": [{"name": "Body", "active": false, "components":
                                 [{"type": "SpriteRenderer", "sprite": {"ref": "Art:skin#sprite"}, "sortingOrder": 2}]
                              }]})"}});
  }

  static GObject* GetOrc() { return AssetsPool::GetObject("Units", "Orc"); }
  static SpriteRenderer& BodyOf(GObject* orc) { return *orc->Find("Body")->object()->GetComponent<SpriteRenderer>(); }
  static bool AnyBundleIsCached() { return ResMgr::GetCachedBundle("Units") || ResMgr::GetCachedBundle("Art"); }
  void Request(const char* name = "Orc") {
    AssetsPool::GetObject("Units", name, [this](GObject* instance) { served.push_back(instance); });
  }

  TestPackage package;
  LogCapture log;
  std::vector<GObject*> served;
};

TEST_F(AssetsPoolTest, TwoAsynchronousGetsShareOneLoadAndAreServedInOrder) {
  std::vector<int> order;
  std::vector<Weak<ResBundleRecord>> opened;
  for (int request : {1, 2}) {
    AssetsPool::GetFx(
        "Units", "Orc",
        [&](GObject* instance, int number) {
          served.push_back(instance);
          order.push_back(number);
        },
        request);
    // Weak handles to the records as the first request opened them. That they still hold after
    // both answers shows that the second request did not replace them.
    if (opened.empty()) opened = {ResMgr::GetCachedBundle("Units"), ResMgr::GetCachedBundle("Art")};
  }
  EXPECT_THAT(served, IsEmpty());
  RunFrames();
  ASSERT_THAT(order, ElementsAre(1, 2));
  EXPECT_NE(served[0], served[1]);
  ASSERT_TRUE(opened[0] && opened[1]);
  EXPECT_EQ(opened[0]->refCount(), 1);

  // Weak, so that the test itself does not keep the sprite alive; it has to go with the template
  // and the last instance.
  const std::weak_ptr<Sprite> sprite = BodyOf(served[0]).sprite();
  for (GObject* instance : served) instance->Recycle();
  AssetsPool::Clear();
  RunFrames();
  EXPECT_FALSE(AnyBundleIsCached());
  EXPECT_TRUE(sprite.expired());
  EXPECT_EQ(SceneObject::count(), 2u) << "only the two roots";
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(AssetsPoolTest, IdleInstancesComeBackAtOnceInTheOrderOfParking) {
  std::vector<GObject*> parked;
  for (int i = 0; i < 20; ++i) parked.insert(parked.begin(), GetOrc());
  for (GObject* instance : parked) instance->Recycle();
  // Neither this one nor the next may be lent again, even though no frame runs after Destroy.
  Destroy(parked[1]->object());
  DestroyNow(parked[2]->object());
  parked.erase(parked.begin() + 1, parked.begin() + 3);
  for (size_t i = 0; i < parked.size(); ++i) Request();
  EXPECT_EQ(served, parked);
  Request();
  EXPECT_TRUE(served.back()->isUsed());
  EXPECT_FALSE(served.back()->object()->activeSelf());
}

TEST_F(AssetsPoolTest, EachPoolParksInItsOwnWayAndOutlastsScenes) {
  Scenes::Open("Town");
  GObject* object = GetOrc();
  GObject* effect = AssetsPool::GetFx("Units", "Orc");
  Scenes::Unload("Town");
  const Weak<GObject> handle = effect;
  for (GObject* instance : {object, effect}) {
    instance->SetActive(true);
    instance->Recycle();
    EXPECT_FALSE(instance->object()->activeInHierarchy());
  }
  EXPECT_FALSE(handle);
  // A parked object is hidden by an inactive ancestor and keeps its own flag, while an effect is
  // also moved to a far point.
  EXPECT_TRUE(object->object()->activeSelf());
  EXPECT_EQ(object->trans()->parent()->name(), "_gos");
  EXPECT_EQ(effect->trans()->parent()->name(), "_fxs");
  EXPECT_EQ(effect->position(), (Vector3{10000, 10000, 10000}));
  EXPECT_EQ(effect->objType(), GObjType::Fx);

  // A second recycling is reported and must not park the object twice, or two callers would get
  // the same one.
  object->Recycle();
  EXPECT_THAT(log.errors(), ElementsAre("[GObject] Asset[Orc] recycle repeat!"));
  EXPECT_EQ(GetOrc(), object);
  EXPECT_NE(GetOrc(), object);
}

TEST_F(AssetsPoolTest, InstanceOfNoPoolIsDestroyedByRecycling) {
  const Weak<SceneObject> stray = SceneObject::Create("stray");
  stray->AddComponent<GObject>()->Recycle();
  RunFrames();
  EXPECT_FALSE(stray);
}

TEST_F(AssetsPoolTest, PreparesIdleInstancesOnceAndServesWaitersWithNewOnes) {
  // The first call settles the number: 5 comes while the load is under way and 7 after it, and
  // neither adds any. The waiter gets a new instance, so the parent ends with 3 idle ones and the
  // one recycled, 4 in all.
  AssetsPool::CacheObjectAsset("Units", "Orc", 3);
  AssetsPool::CacheObjectAsset("Units", "Orc", 5);
  Request();
  RunFrames();
  AssetsPool::CacheObjectAsset("Units", "Orc", 7);
  RunFrames();
  ASSERT_EQ(served.size(), 1u);
  served[0]->Recycle();
  EXPECT_EQ(served[0]->trans()->parent()->childCount(), 4);
}

TEST_F(AssetsPoolTest, FailedLoadAnswersEveryWaiterAndCanBeTriedAgain) {
  Request("Absent");
  Request("Absent");
  RunFrames();
  Request("Absent");
  RunFrames();
  AssetsPool::GetObject("Nowhere", "Orc", [this](GObject* instance) { served.push_back(instance); });
  EXPECT_EQ(served, std::vector<GObject*>(4, nullptr));
  EXPECT_FALSE(AssetsPool::GetObject("Units", "Absent"));
}

TEST_F(AssetsPoolTest, ClearSparesLoadsUnderWayAndInstancesInUse) {
  // This waiter clears the pool and then throws; the next one must still be served.
  AssetsPool::GetObject("Units", "Orc", [](GObject*) {
    AssetsPool::Clear();
    throw std::runtime_error("a waiter's own fault");
  });
  Request();
  AssetsPool::Clear();
  RunFrames(2);
  ASSERT_EQ(served.size(), 1u);
  EXPECT_FALSE(AnyBundleIsCached());
  EXPECT_EQ(BodyOf(served[0]).sprite()->texture->width(), 2);
  served[0]->Recycle();
  EXPECT_EQ(GetOrc(), served[0]);
}

TEST_F(AssetsPoolTest, TemplateLoadedTwiceHoldsOneReference) {
  Request();
  // Loads the template at once while the asynchronous load is still under way. One of the two must
  // give its reference back.
  GetOrc();
  RunFrames();
  EXPECT_EQ(ResMgr::GetCachedBundle("Units")->refCount(), 1);
  AssetsPool::Clear();
  EXPECT_FALSE(AnyBundleIsCached());
}

TEST_F(AssetsPoolTest, InstanceWhoseTakerHasGoneIsParked) {
  SceneObject* taker = SceneObject::Create("taker");
  // The delegate is bound to `taker`, so it is not called once that is destroyed, and the instance
  // goes to the pool instead of being lost.
  AssetsPool::GetObject("Units", "Orc", {taker, [](GObject*) { ADD_FAILURE(); }});
  DestroyNow(taker);
  RunFrames();
  EXPECT_TRUE(GObjPool::Instance().TryGetCachedObj("Units", "Orc"));
}

TEST_F(AssetsPoolTest, ReservingMakesInstancesOfALoadedTemplateUpToACount) {
  const auto takeIdle = [] {
    std::vector<GObject*> idle;
    while (GObject* instance = GObjPool::Instance().TryGetCachedObj("Units", "Orc")) idle.push_back(instance);
    return idle;
  };
  AssetsPool::ReserveObjects("Units", "Orc", 3);
  EXPECT_FALSE(AnyBundleIsCached());

  GObject* orc = GetOrc();
  // One is in use, so a count of 3 makes two more; the count of 2 is then already met.
  AssetsPool::ReserveObjects("Units", "Orc", 3);
  AssetsPool::ReserveObjects("Units", "Orc", 2);
  std::vector<GObject*> idle = takeIdle();
  ASSERT_EQ(idle.size(), 2u);
  for (GObject* spare : idle) {
    EXPECT_NE(spare, orc);
    EXPECT_FALSE(spare->object()->activeSelf());
    spare->Recycle();
  }
  orc->Recycle();
  // The count includes those in use and those given back.
  AssetsPool::ReserveObjects("Units", "Orc", 3);
  EXPECT_EQ(takeIdle().size(), 3u);

  AssetsPool::Clear();
  GetOrc();
  // Clear starts the count anew. If the three taken out before still counted, nothing would be
  // made here; with just the new one in use, one is added.
  AssetsPool::ReserveObjects("Units", "Orc", 2);
  EXPECT_EQ(takeIdle().size(), 1u);
}

TEST_F(AssetsPoolTest, SortingOffsetReplacesTheLastOne) {
  GObject* orc = GetOrc();
  // Offsets apply to the base order of 2, giving 7, 7, 10 and -1, and they reach the renderer even
  // on the inactive Body.
  for (int offset : {5, 5, 8, -3}) {
    orc->AddSortingOrder(offset);
    EXPECT_EQ(BodyOf(orc).sortingOrder(), 2 + offset);
  }
  orc->ResetSortingOrder();
  EXPECT_EQ(BodyOf(orc).sortingOrder(), 2);
}

TEST_F(AssetsPoolTest, TrailsCanBeWiped) {
  GObject* comet = AssetsPool::GetFx("Units", "Comet");
  comet->SetActive(true);
  RunFrames(2);
  const auto* trail = comet->GetOrAddComponment<TrailRenderer>();
  EXPECT_GT(trail->pointCount(), 0u);
  comet->ClearTailRenderers();
  EXPECT_EQ(trail->pointCount(), 0u);
}

}  // namespace
}  // namespace vostrel

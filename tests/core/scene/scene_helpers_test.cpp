/*
 * Drives the scene helpers over a small tree that the fixture builds anew for each of its tests.
 * Walk turns a traversal into a string of names, which makes order and omissions easy to compare.
 * Wrapper holds one object of the tree and is checked for what it caches and when that goes stale.
 * Destroy needs a frame to take effect, while DestroyNow acts at once; the routine test at the end
 * needs no tree and advances time itself.
 */
#include <stdexcept>

#include "core/entity/transform_ref.h"
#include "core/scene/engine_ext.h"
#include "core/scene/layer_utility.h"
#include "core/scene/routine_utility.h"
#include "engine/render/screen.h"
#include "engine/scene/layers.h"
#include "support/frames.h"
#include "support/printers.h"

namespace vostrel {
namespace {

// The using-declaration makes SetSceneObject public here, so that a test can attach an object
// directly.
struct Wrapper : TransformRef {
  using TransformRef::SetSceneObject;
};

/// top has the children a and b, and a has c.
class SceneHelpers : public testing::Test {
 protected:
  static Transform* Make(const char* name, Transform* parent) { return SceneObject::Create(name, parent)->transform(); }

  // Notes the name before running the callback, so an object appears even if the callback changes
  // the tree. Without a callback an empty Delegate is called, which has to do nothing.
  std::string Walk(Transform* from, const Delegate<void(Transform*)>& also = {}) {
    std::string names;
    EngineExt::ForeachChilds(from, [&](Transform* trans) {
      names += trans->name() + ' ';
      also(trans);
    });
    return names;
  }

  Transform* top = Make("top", nullptr);
  Transform* a = Make("a", top);
  Transform* b = Make("b", top);
  Transform* c = Make("c", a);
};

TEST_F(SceneHelpers, WalkGoesLevelByLevelAndSurvivesItsCallback) {
  EngineExt::HideChilds(top);
  EXPECT_FALSE(b->object()->activeSelf());
  // Hiding clears the flag of direct children alone; c is hidden through a but keeps its own flag.
  EXPECT_TRUE(c->object()->activeSelf());
  // Neither an exception that leaves a walk halfway nor a walk inside another may disturb the
  // walks that follow.
  EXPECT_THROW(Walk(top, [](Transform*) { throw std::runtime_error("stop"); }), std::runtime_error);
  EXPECT_EQ(Walk(top, [&](Transform*) { EXPECT_EQ(Walk(a), "a c "); }), "top a b c ");
  // When a is visited, b is already due next on the same level, so its destruction must make the
  // walk skip it. The children of a are read after the callback, which is why d still turns up.
  const auto rearrange = [&](Transform* trans) {
    if (trans != a) return;
    DestroyNow(b->object());
    Make("d", a);
  };
  EXPECT_EQ(Walk(top, rearrange), "top a c d ");
}

TEST_F(SceneHelpers, FullPathStopsBelowTheRoot) {
  EXPECT_EQ(EngineExt::GetFullPath(c, top), "a/c");
  // b is no ancestor of c, so the climb runs to the real root and includes top.
  EXPECT_EQ(EngineExt::GetFullPath(c, b), "top/a/c");
  EXPECT_EQ(EngineExt::GetFullPath(a, a), "");
  EXPECT_EQ(EngineExt::GetFullPath(nullptr, a), "");
}

TEST_F(SceneHelpers, AddedChildIsResetAndTakesItsParentsLayer) {
  a->SetLocalPosition({1, 2, 3});
  a->SetLocalScale({2, 2, 2});
  a->object()->SetLayer(3);
  b->object()->SetLayer(7);
  // The copy of a takes layer 7 from b, but its own child c keeps layer 0: the layer is not spread
  // downwards.
  SceneObject* child = EngineExt::AddChild(b->object(), a->object());
  EXPECT_EQ(child->transform()->parent(), b);
  EXPECT_EQ(child->transform()->localPosition(), Vector3::kZero);
  EXPECT_EQ(child->transform()->localScale(), Vector3::kOne);
  EXPECT_EQ(child->layer(), 7);
  EXPECT_EQ(child->transform()->Find("c")->object()->layer(), 0);
  // 40 is no layer, as these run from 0 to 31, so the copy keeps the 3 of its source.
  EXPECT_EQ(EngineExt::AddChild(b->object(), a->object(), 40)->layer(), 3);
  EXPECT_EQ(EngineExt::AddChild(nullptr, a->object())->transform()->parent(), nullptr);
}

TEST_F(SceneHelpers, AbsentObjectsAreLeftAlone) {
  RectTransform* rect = c->object()->MakeRect();
  DestroyNow(b->object());
  // b now points at a destroyed object, which counts as no parent: SetParent returns null and c
  // stays under a. SetParentEx likewise moves nothing but returns the object it was given.
  EXPECT_EQ(EngineExt::SetParent(c->object(), b, false), nullptr);
  EXPECT_EQ(EngineExt::SetParentEx(rect, nullptr, false), rect);
  EXPECT_EQ(c->parent(), a);
  EXPECT_EQ(EngineExt::SetVisible(b, true), nullptr);
  EXPECT_EQ(EngineExt::SetLocalScale(nullptr, {}), nullptr);
}

TEST_F(SceneHelpers, ActiveComponentIsTheNearestEnabledOne) {
  struct Mark : Component {};
  Mark* live = EngineExt::AddMissingComponent<Mark>(top);
  EngineExt::AddMissingComponent<Mark>(a)->SetEnabled(false);
  EngineExt::AddMissingComponent<Mark>(c);
  c->object()->SetActive(false);
  // The mark on c sits on an inactive object and the one on a is disabled, so the search passes
  // both and stops at top.
  EXPECT_EQ(EngineExt::GetActiveComponentInParent<Mark>(c), live);
}

TEST_F(SceneHelpers, TheTwoOffsetsUseDifferentAxes) {
  top->SetPosition({10, 0, 10});
  top->SetEulerAngles({0, 90, 0});
  // After a yaw of 90, forward is (1, 0, 0) and right is (0, 0, -1). Here x goes along right and z
  // along forward: 10 + 3, 2, 10 - 1.
  EXPECT_THAT(EngineExt::GetPosByOffset(top, {1, 2, 3}), IsNear(13, 2, 9));
  TransformInfo snapshot;
  snapshot.postion = top->position();
  // The snapshot swaps the axes, x along forward and z along right: 10 + 1, 2, 10 - 3. The upward
  // part added to forward must not count, or the height would differ from 2.
  snapshot.forward = top->forward() + Vector3::kUp;
  snapshot.right = top->right();
  EXPECT_THAT(snapshot.GetPosByOffset({1, 2, 3}), IsNear(11, 2, 7));
}

TEST_F(SceneHelpers, ScreenPointsReachARectangleThroughTheRootsScale) {
  Screen::SetSize(1500, 2000);
  top->SetLocalScale({0.25f, 0.25f, 0.25f});
  RectTransform* rect = SceneObject::CreateRect("button", top)->rectTransform();
  EngineExt::SetLocalScale(EngineExt::SetLocalPosition(rect, {100, -40, 0}), {2, 1, 1});
  // From the screen's centre (750, 1000) the point is (220, -80) away; half of that, less the
  // rectangle's position (100, -40), is (10, 0). The rectangle's own x scale of 2 is not divided
  // out, which would give 5.
  EXPECT_THAT(EngineExt::ScreenPointToLocalPoint(rect, {970, 920}, 2), IsNear(10, 0));
  // By the same sum this point is (100, 50): the x scale of 2 does widen the rectangle, and its
  // edge still belongs to it.
  EXPECT_TRUE(EngineExt::RectangleContainsScreenPoint(rect, {1150, 1020}, 2)) << "the corner counts";
  EXPECT_FALSE(EngineExt::RectangleContainsScreenPoint(rect, {1151, 1020}, 2));
  EXPECT_FALSE(EngineExt::RectangleContainsScreenPoint(rect, {1150, 1021}, 2));
}

TEST_F(SceneHelpers, LayerSpreadsOnlyWhenTheRootChanges) {
  // 33 wraps to bit 1, so the mask is 1 + 32 + 2.
  EXPECT_EQ(LayerUtility::OnlyIncluding({0, 5, 33}), 35);
  // An unknown name counts as layer -1 and so sets the top bit, beside the 32 of UI.
  EXPECT_EQ(LayerUtility::OnlyIncluding({"UI", "Nowhere"}), INT32_MIN + 32);
  a->object()->SetActive(false);
  LayerUtility::SetLayer(top->object(), "UI", true);
  EXPECT_EQ(c->object()->layer(), 5);
  LayerUtility::SetLayer(top->object(), 9, false);
  // top already has layer 9 from the call before, so this one stops at the root and c keeps 5,
  // despite the request to spread.
  LayerUtility::SetLayer(top->object(), 9, true);
  LayerUtility::SetLayer(top->object(), "Nowhere", true);
  EXPECT_EQ(top->object()->layer(), 9);
  EXPECT_EQ(c->object()->layer(), 5);
}

TEST_F(SceneHelpers, WrapperRefreshesAPositionOnlyAfterItSetTheOther) {
  top->SetPosition({10, 0, 0});
  Wrapper wrapper;
  wrapper.SetSceneObject(a->object());
  // Nothing has been set through the wrapper yet, so it reports zero although a stands at (10, 0,
  // 0).
  EXPECT_EQ(wrapper.position(), Vector3::kZero);
  wrapper.SetPosition({1, 2, 3});
  EXPECT_EQ(wrapper.localPosition(), (Vector3{-9, 2, 3}));
  top->SetPosition({20, 0, 0});
  // Moving the parent goes unnoticed: the position last set is returned, though a now stands at
  // (11, 2, 3).
  EXPECT_EQ(wrapper.position(), (Vector3{1, 2, 3}));
  wrapper.SetLocalPosition({5, 0, 0});
  // xPos reads the stored value without refreshing it, so it has to be checked before position(),
  // which does refresh: 20 + 5 is 25.
  EXPECT_EQ(wrapper.xPos(), 1);
  EXPECT_EQ(wrapper.position(), (Vector3{25, 0, 0}));

  wrapper.OnReuse();
  EXPECT_EQ(wrapper.localPosition(), Vector3::kZero);
  EXPECT_EQ(wrapper.sceneObject(), nullptr);
}

TEST_F(SceneHelpers, WrapperLooksAboutTheVerticalAndRotatesInItsOwnSpace) {
  Wrapper wrapper;
  wrapper.SetSceneObject(a->object());
  wrapper.SetEulerAngles({20, 0, 0});
  // The height of the target is ignored and the pitch of 20 stays; just the yaw turns to 270,
  // towards -x.
  wrapper.LookAt({-5, 100, 0});
  EXPECT_THAT(a->eulerAngles(), IsNear(20, 270, 0));
  wrapper.Rotate(Vector3::kRight, 10);
  EXPECT_THAT(a->eulerAngles(), IsNear(30, 270, 0));
}

TEST_F(SceneHelpers, WrapperRemembersMissesAndOutlivesItsObject) {
  Wrapper wrapper;
  wrapper.SetSceneObject(top->object());
  EXPECT_EQ(wrapper.Find("a/c"), c);
  EXPECT_EQ(wrapper.Find("late"), nullptr);
  Transform* late = Make("late", top);
  // The earlier miss was remembered, so the new child stays invisible until the cache is cleared.
  EXPECT_EQ(wrapper.Find("late"), nullptr);
  wrapper.ClearFindCache();
  EXPECT_EQ(wrapper.Find("late"), late);

  wrapper.Destroy();
  wrapper.Destroy();
  RunFrames();
  wrapper.SetPosition({1, 0, 0});
  wrapper.LookAt({});
  EXPECT_EQ(wrapper.Find("late"), nullptr);
}

// Counts after each completed wait and never ends by itself; it runs until its handle is killed.
Routine CountSeconds(int* seconds) {
  for (;; ++*seconds) co_await RoutineUtility::waitForSeconds_1;
}

TEST(RoutineUtility, RoutinesShareAWaitThatStandsStillInAPause) {
  int first = 0;
  int second = 0;
  const RoutineHandle handle = RoutineUtility::RunRoutine(CountSeconds(&first));
  RunSeconds(0.5f);
  RoutineUtility::RunRoutine(CountSeconds(&second));
  Time::SetTimeScale(0);
  RunSeconds(3);
  Time::SetTimeScale(1);
  RunSeconds(0.5f);
  // The first routine has run 0.5 + 0.5 seconds and the second 0.5, as the three paused seconds
  // count for neither. If the shared wait object held the progress, the later start would upset
  // one of them.
  EXPECT_EQ(std::pair(first, second), std::pair(1, 0));
  RoutineUtility::KillRoutine(handle);
  RoutineUtility::KillRoutine({});
  RunSeconds(2);
  // The killed routine stays at 1, killing an empty handle changes nothing, and the second reaches
  // 2.5 seconds, hence 2.
  EXPECT_EQ(std::pair(first, second), std::pair(1, 2));
}

}  // namespace
}  // namespace vostrel

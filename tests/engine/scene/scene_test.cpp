/*
 * Checks the scene graph mostly through what its components are told. Probes write each callback
 * as "name.callback" into one shared list; a test makes changes, runs frames by hand, then takes
 * the list and compares it whole, so an extra or misplaced call fails as well as a lacking one.
 * The list gathers calls until it is taken, so calls of no interest have to be taken off first.
 * Weak handles tell whether an object still lives once its raw pointer may no longer be used.
 * Transforms, templates and named scenes are checked on values small enough to work out by hand.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gmock/gmock.h>

#include "engine/base/delegate.h"
#include "engine/base/immortal.h"
#include "engine/base/spare_blocks.h"
#include "engine/loop/application.h"
#include "engine/scene/fields.h"
#include "engine/scene/instancing.h"
#include "engine/scene/scenes.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/printers.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::vector<std::string>& Calls() { return Immortal<std::vector<std::string>>(); }
// Leaves an empty list behind, so each expectation sees just the calls made since the last take.
std::vector<std::string> TakeCalls() { return std::exchange(Calls(), {}); }

enum class Mood { Calm, Angry };

struct Link {
  void Fields(FieldList& fields) { fields("to", to); }
  // Names a Transform where Probe's "friend" names a Probe, so that references to both kinds are
  // read, and inside a list of structures too.
  Weak<Transform> to;
};

/// Writes down every callback, and runs `hook` in the one named `hookOn`.
struct Probe : Component {
  void Fields(FieldList& fields) override {
    fields("mood", mood);
    fields("color", color);
    fields("friend", friendProbe);
    fields("links", links);
  }

  void Note(const std::string& call) {
    Calls().push_back(name() + "." + call);
    // The call is already written down, so it counts even if the hook throws. The exchange moves
    // the hook into a temporary first: it runs once, and it outlives the probe's own field if it
    // destroys the probe.
    if (call == hookOn) std::exchange(hook, nullptr)();
  }
  void OnWake() override { Note("wake"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnRectChanged() override { Note("rect"); }
  void OnApplicationQuit() override { Note("quit"); }
  int lateUpdateOrder() const override { return order; }
  // The negation makes one `order` tell the two sequences apart: order 1 comes after 0 in late
  // updates but before it at the quit.
  int quitOrder() const override { return -order; }

  Mood mood = Mood::Calm;
  Color color;
  Weak<Probe> friendProbe;
  std::vector<Link> links;
  int order = 0;
  std::string hookOn;
  Action hook;
};

/// Stored under a name that is not its class's, as a class renamed after its templates were written is.
struct RenamedBadge : Component {
  void Fields(FieldList& fields) override { fields("label", label); }
  std::string label;
};

// Names pair with the types by position, so RenamedBadge is stored as "Badge". As a namespace
// constant it registers both before any test runs.
const ComponentRegistration<Probe, RenamedBadge> kRegistration{"Probe", "Badge"};

// Takes any component as the parent and uses its transform. Under an active parent the probe wakes
// inside AddComponent, before the caller can set its fields; tests that need a hook on "wake" or
// "enable" turn the parent off first.
Probe* MakeProbe(const std::string& name, Component* parent = nullptr) {
  return SceneObject::Create(name, parent ? parent->transform() : nullptr)->AddComponent<Probe>();
}

TEST(Component, LivesThroughItsCallbacksInOrder) {
  SceneObject* parent = SceneObject::Create("parent");
  parent->SetActive(false);
  Probe* a = MakeProbe("a", parent->transform());
  // Three ways to be off: "a" waits on its parent alone, "off" is a disabled component on an
  // active object, and "asleep" has an inactive object of its own.
  MakeProbe("off", parent->transform())->SetEnabled(false);
  MakeProbe("asleep", parent->transform())->object()->SetActive(false);
  RunFrames();
  EXPECT_THAT(TakeCalls(), IsEmpty());

  parent->SetActive(true);
  // Waking depends on the object being active and not on the component being enabled, so "off"
  // wakes without an enable. "asleep" does neither, and so gets no destroy at the end.
  EXPECT_THAT(TakeCalls(), ElementsAre("a.wake", "a.enable", "off.wake"));
  parent->SetActive(false);
  parent->SetActive(true);
  RunFrames();
  // Going off and on again repeats disable and enable but not wake, and start still waits for the
  // first frame.
  EXPECT_THAT(TakeCalls(), ElementsAre("a.disable", "a.enable", "a.start", "a.update", "a.late"));

  const Weak handle = a;
  Destroy(parent);
  // Destroy just marks the object. The handle holds until the frame's end, which is why "a" still
  // gets an update and a late update below before it is disabled.
  EXPECT_TRUE(handle && a->object()->isAwaitingDestruction());
  RunFrames();
  // Destroy callbacks run in the reverse of the order in which the probes were made.
  EXPECT_THAT(TakeCalls(), ElementsAre("a.update", "a.late", "a.disable", "off.destroy", "a.destroy"));
  EXPECT_FALSE(handle);
  EXPECT_EQ(SceneObject::count(), 0);
}

TEST(Component, MayDestroyItsParentOrThrowInAnyCallback) {
  const LogCapture log;
  for (const char* callback : {"wake", "enable", "start", "update", "late", "disable", "destroy"}) {
    SceneObject* parent = SceneObject::Create("parent");
    // Kept inactive until the hook is in place, or "wake" and "enable" would be over before it
    // could run.
    parent->SetActive(false);
    Probe* probe = MakeProbe("a", parent->transform());
    MakeProbe("b", parent->transform());
    probe->hookOn = callback;
    // Captures the pointers by value. The name is read after the parent is destroyed, so the probe
    // has to stay readable until the callback that it is in has returned.
    probe->hook = [=] {
      DestroyNow(parent);
      throw std::runtime_error("thrown by " + probe->name());
    };
    const Weak handle = probe;
    parent->SetActive(true);
    RunFrames();
    // No earlier step takes the probe down in the "disable" and "destroy" rounds, so this call is
    // what sets off their hooks.
    DestroyNow(handle.get());
    RunFrames();
    EXPECT_EQ(SceneObject::count(), 0) << callback;
    const auto calls = TakeCalls();
    // The hook destroys the parent while the probe may already be on its way out; the count shows
    // that the two do not both deliver the callback.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.destroy"), 1) << callback;
  }
  // One for each callback: an exception is logged where it is caught, and the frame goes on.
  EXPECT_EQ(log.Count("runtime_error: thrown by a"), 7);
}

TEST(Component, LateUpdatesAndQuitFollowTheirOrders) {
  // The order is set after AddComponent has returned, so it has to be looked up later than the
  // enabling.
  MakeProbe("a")->order = 1;
  MakeProbe("b");
  MakeProbe("c")->order = -1;
  MakeProbe("d")->SetEnabled(false);
  RunFrames();
  // Drops the wake, enable and start calls, so that the list below holds a single frame.
  TakeCalls();
  Application::Quit(1);
  Application::Quit(0);
  // The frame in which the quit is noticed still runs its updates and late updates, and returns
  // false. Disabled "d" gets no update but does hear of the quit.
  EXPECT_FALSE(RunFrame());
  EXPECT_THAT(TakeCalls(), ElementsAre("a.update", "b.update", "c.update", "c.late", "b.late", "a.late", "a.quit",
                                       "b.quit", "d.quit", "c.quit"));
  // The first Quit sets the status; the later Quit(0) does not replace it.
  EXPECT_EQ(Application::exitStatus(), 1);
}

TEST(SceneObject, DestructionTakesTheChildrenThatItHasThen) {
  Probe* doomed = MakeProbe("doomed");
  const Weak leaves = MakeProbe("leaves", doomed);
  const Weak rescued = MakeProbe("rescued", doomed);
  // The destruction waits for the frame's end, so who goes is settled then: "leaves" moves out
  // before it and lives, "joins" moves in before it and dies.
  Destroy(doomed->object());
  leaves->transform()->SetParent(nullptr);
  const Weak joins = MakeProbe("joins", doomed);
  doomed->hookOn = "destroy";
  // The latest moment to get away: the children are looked up after the parent's own callback, so
  // one that is moved out there survives, still active.
  doomed->hook = [&] { rescued->transform()->SetParent(nullptr); };
  RunFrames();
  EXPECT_FALSE(joins);
  EXPECT_TRUE(leaves);
  EXPECT_TRUE(rescued && rescued->isActiveAndEnabled());
}

// Freed objects and components lend their memory to the next ones, which must not show it. Only a build without the
// address sanitizer reuses memory.
TEST(SceneObject, OneMadeAfterOthersAreFreedIsNewInEveryWay) {
  SceneObject* old = SceneObject::CreateRect("old");
  old->SetTag("Player");
  old->SetLayer(5);
  old->transform()->SetLocalPosition({1, 2, 3});
  Probe* probe = old->AddComponent<Probe>();
  probe->mood = Mood::Angry;
  MakeProbe("child", probe)->links.resize(3);
  const Weak<SceneObject> oldObject = old;
  const Weak<Transform> oldTransform = old->transform();
  const Weak<Probe> oldProbe = probe;
  // Made last, so its id is the highest so far, and a reused block must not bring back an older
  // one.
  const int lastId = SceneObject::Create("last")->instanceId();
  // Kept as a number, since the pointer itself may not be compared once the object is freed.
  const auto oldAddress = reinterpret_cast<std::uintptr_t>(old);
  Destroy(old);
  RunFrames();

  bool reused = false;
  // The freed block need not be the first one handed out, so a few objects are tried.
  for (int i = 0; i < 3; ++i) {
    SceneObject* made = SceneObject::Create("new");
    reused |= reinterpret_cast<std::uintptr_t>(made) == oldAddress;
    const Weak<Probe> added = made->AddComponent<Probe>();
    EXPECT_GT(made->instanceId(), lastId);
    EXPECT_GT(made->transform()->instanceId(), lastId);
    EXPECT_GT(added->instanceId(), lastId);
    EXPECT_TRUE(Weak(made) && Weak(made->transform()) && added);
    EXPECT_TRUE(made->activeInHierarchy() && added->isActiveAndEnabled());
    EXPECT_EQ(made->tag(), "");
    EXPECT_EQ(made->layer(), 0);
    EXPECT_EQ(made->rectTransform(), nullptr);
    // The probe alone: a transform does not count among the components.
    EXPECT_EQ(made->components().size(), 1);
    EXPECT_EQ(made->transform()->childCount(), 0);
    EXPECT_THAT(made->transform()->localPosition(), IsNear(0, 0, 0));
    EXPECT_TRUE(added->mood == Mood::Calm && added->links.empty());
  }
  EXPECT_FALSE(oldObject || oldTransform || oldProbe);
  // Checked both ways. Where spare memory is kept, one of the three has to land on the old
  // address, or the checks above would have shown nothing about reuse; where it is not, none may.
  EXPECT_EQ(reused, kKeepsSpareMemory);
}

// Objects and lives made ahead for a busy moment serve as any others, and handles taken before still tell the truth.
TEST(SceneObject, ObjectsAndLivesMadeAheadServeAsAnyOthers) {
  const Weak<SceneObject> before = SceneObject::Create("before");
  SceneObject::KeepSpares(40);
  LifeToken::Reserve(1000);
  EXPECT_TRUE(before);
  std::vector<Weak<Probe>> made;
  // With a child each, the loop makes 80 objects, twice the 40 spares, so it goes on past the
  // point where they run out.
  for (int i = 0; i < 40; ++i) {
    SceneObject* object = SceneObject::Create("made");
    made.emplace_back(object->AddComponent<Probe>());
    SceneObject::Create("child", object->transform());
    EXPECT_EQ(object->components().size(), 1);
    EXPECT_EQ(object->transform()->childCount(), 1);
    EXPECT_TRUE(object->activeInHierarchy() && made.back()->isActiveAndEnabled());
  }
  Destroy(before.get());
  RunFrames();
  EXPECT_FALSE(before);
  EXPECT_TRUE(std::ranges::all_of(made, [](const Weak<Probe>& probe) { return bool(probe); }));
}

TEST(Transform, ReparentsFindsAndRefusesCycles) {
  const LogCapture log;
  Transform* a = SceneObject::Create("a")->transform();
  Transform* b = SceneObject::Create("b", a)->transform();
  Transform* c = SceneObject::Create("c")->transform();
  c->SetPosition({12, 0, 0});
  a->SetPosition({10, 0, 0});
  a->SetEulerAngles({0, 90, 0});
  a->SetLocalScale({2, 2, 2});

  // Keeps the world pose. From "a" the offset is (2, 0, 0); undoing the 90 degree turn gives (0,
  // 0, 2), and halving for the scale of 2 gives (0, 0, 1). The turn itself undoes to -90, read as
  // 270.
  c->SetParent(b);
  EXPECT_THAT(c->localPosition(), IsNear(0, 0, 1));
  EXPECT_THAT(c->localEulerAngles(), IsNear(0, 270, 0));
  EXPECT_THAT(c->worldScale(), IsNear(1, 1, 1));
  a->SetPosition({});
  EXPECT_THAT(c->position(), IsNear(2, 0, 0));

  c->object()->SetActive(false);
  // The path goes through direct children and finds inactive ones, so "c" alone leads nowhere from
  // "a".
  EXPECT_EQ(a->Find("b/c"), c);
  EXPECT_EQ(a->Find("c"), nullptr);
  EXPECT_FALSE(a->SetParent(c));
  c->SetLocalPosition({std::nanf(""), 0, 0});
  // One error for the refused cycle and one for the position that is not a number; the failed Find
  // logs nothing.
  EXPECT_EQ(log.errors().size(), 2);

  // A scale of zero cannot be divided out, so a world position has no local counterpart; zeros are
  // expected and not infinities.
  a->SetLocalScale({});
  c->SetPosition({1, 2, 3});
  EXPECT_THAT(c->localPosition(), IsNear(0, 0, 0));
  c->SetParent(a, Keep::LocalValues);
  EXPECT_EQ(c->siblingIndex(), 1);
  c->SetAsFirstSibling();
  EXPECT_THAT(std::vector(a->children().begin(), a->children().end()), ElementsAre(c, b));
}

/// Counts the pose changes that it hears.
struct PoseListener : Component {
  void OnPoseChanged() override { ++heard; }
  int heard = 0;
};

TEST(Transform, TellsAPoseChangeToAListenerThatComesAfterTheDeaf) {
  SceneObject* root = SceneObject::Create("root");
  SceneObject* bone = SceneObject::Create("bone", root->transform());
  bone->AddComponent<RenamedBadge>();
  float x = 0;
  const auto move = [&] {
    // `++x` makes each move a real change, as setting the same position again might not count as
    // one. The read after it asks for the bone's world pose, in case that is worked out on demand.
    root->transform()->SetPosition({++x, 0, 0});
    (void)bone->transform()->position();
  };
  // Twice with nobody listening, so that a remembered "no listeners" would already be in place
  // when the listener arrives.
  move();
  move();
  auto* listener = bone->AddComponent<PoseListener>();
  move();
  EXPECT_EQ(listener->heard, 1);
  bone->SetActive(false);
  move();
  bone->SetActive(true);
  move();
  // One more than before: the move made while the bone was inactive is neither heard nor made up
  // for.
  EXPECT_EQ(listener->heard, 2);
  Destroy(root);
}

TEST(RectTransform, StaysConsistentAfterEveryWrite) {
  RectTransform* parent = SceneObject::CreateRect("parent")->rectTransform();
  parent->SetSizeDelta({400, 200});
  Probe* probe = MakeProbe("child", parent);
  EXPECT_EQ(probe->rectTransform(), nullptr);
  RectTransform* child = probe->object()->MakeRect();
  EXPECT_EQ(child, probe->transform());

  child->SetAnchors({0, 1}, {1, 1});
  child->SetPivot({0, 1});
  // Anchored to the whole top edge, the width is 400 + (-30 - 10) = 360 and the height -10 + 60 =
  // 50. The parent spans -200 to 200 and -100 to 100, so the top left pivot lies at (-200 + 10,
  // 100 - 10).
  child->SetOffsets({10, -60}, {-30, -10});
  EXPECT_THAT(child->rect().size(), IsNear(360, 50));
  EXPECT_THAT(child->localPosition(), IsNear(-190, 90, 0));

  TakeCalls();
  parent->SetSizeDelta({600, 100});
  EXPECT_THAT(TakeCalls(), ElementsAre("child.rect"));
  // Corner 2 is the top right: 300 - 30 = 270 and 50 - 10 = 40.
  EXPECT_THAT(child->worldCorners()[2], IsNear(270, 40, 0));

  child->SetLocalPosition({0, 0, 5});
  // Anchored positions count from the anchor point, here the parent's top left at (-300, 50), so
  // (0, 0) reads as (300, -50).
  EXPECT_THAT(child->anchoredPosition3D(), IsNear(300, -50, 5));
  // The size delta is what the size adds to the anchors' span: 100 - 600 = -500.
  child->SetSizeOnAxis(0, 100);
  EXPECT_THAT(child->sizeDelta(), IsNear(-500, 50));

  child->SetParent(SceneObject::CreateRect("other")->transform(), Keep::WorldPose);
  EXPECT_THAT(child->position(), IsNear(0, 0, 5));
  EXPECT_THAT(child->anchoredPosition(), IsNear(50, -50));
}

TEST(Instancing, CopiesDeeplyAndRemapsReferences) {
  SceneObject* original = LoadTemplate(JsonDocument(R"({
    "name": "root", "layer": "UI", "rect": {"sizeDelta": [200, 100]},
    "components": [{"type": "Probe", "mood": "Angry", "color": "#FF0000", "friend": "kid", "links": [{"to": "kid"}]}],
    "children": [{"name": "kid", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [5, 5]},
                  "components": [{"type": "Probe", "enabled": false, "friend": ".."}]}]})")
                                           .root());
  EXPECT_THAT(TakeCalls(), IsEmpty()) << "a template never wakes";

  SceneObject* copy = Instantiate(*original);
  // Takes the original away before the references are checked, so one that still led into it would
  // not pass.
  DestroyNow(original);
  EXPECT_THAT(TakeCalls(), ElementsAre("root.wake", "root.enable"));
  const Probe* probe = copy->GetComponent<Probe>();
  Transform* kid = copy->transform()->Find("kid");
  EXPECT_EQ(probe->mood, Mood::Angry);
  EXPECT_EQ(probe->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(probe->links.at(0).to, kid);
  EXPECT_EQ(probe->friendProbe->friendProbe, probe);
  EXPECT_FALSE(probe->friendProbe->enabled() || kid->object()->activeSelf());
  // The kid names no layer and takes its parent's.
  EXPECT_EQ(kid->object()->layer(), 5);
  EXPECT_THAT(kid->rectTransform()->rect().size(), IsNear(195, 95));
  EXPECT_EQ(copy->GetComponentsInChildren<Probe>().size(), 1);
  EXPECT_EQ(copy->GetComponentsInChildren<Component>(Inactive::Include).size(), 2);

  SceneObject* twin = Instantiate(*kid->object(), copy->transform());
  // The kid's friend is the root's probe, which is not among the objects copied this time.
  EXPECT_EQ(twin->GetComponent<Probe>()->friendProbe, probe) << "a reference that leads outside stays";
}

TEST(Instancing, ATemplateNamesAComponentByItsStoredName) {
  SceneObject* loaded = LoadTemplate(JsonDocument(R"({"components": [{"type": "Badge", "label": "gold"}]})").root());
  EXPECT_EQ(loaded->GetComponent<RenamedBadge>()->label, "gold");
  DestroyNow(loaded);
  const JsonDocument byClass(R"({"components": [{"type": "RenamedBadge"}]})");
  EXPECT_THAT([&] { LoadTemplate(byClass.root()); },
              testing::ThrowsMessage<DataError>(HasSubstr("there is no component \"RenamedBadge\"")));
}

TEST(Instancing, AMalformedTemplateNamesTheFieldAndLeavesNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"children": [{"nmae": "x"}]})", "children[0].nmae: there is no such field"},
      {R"({"rect": {"pivot": [1]}})", "rect.pivot: expected a list of 2"},
      {R"({"layer": "Nowhere"})", "layer: there is no such layer"},
      {R"({"components": [{"type": "Nothing"}]})", "components[0].type: there is no component"},
      {R"({"components": [{"type": "Probe", "mood": "Sad"}]})", "mood: expected one of Calm, Angry"},
      {R"({"components": [{"type": "Probe", "friend": "../x"}]})", "friend: there is no object"},
  };
  for (const auto& [json, error] : cases) {
    const JsonDocument document(json);
    // The expected text holds the path to the field, with list positions counted from 0.
    EXPECT_THAT([&] { LoadTemplate(document.root()); }, testing::ThrowsMessage<DataError>(HasSubstr(error)));
    // Objects built before the error have to go too, as in the last case, where the path is looked
    // up from a probe that exists.
    EXPECT_EQ(SceneObject::count(), 0);
  }
}

TEST(Scenes, AnObjectGoesWithTheRootThatItHasAtTheUnload) {
  const Weak early = SceneObject::Create("made before any scene");
  const Weak persistent = SceneObject::Create("persistent");
  persistent->MakePersistent();
  Scenes::Open("first");
  const Weak adopted = SceneObject::Create("adopted");
  adopted->transform()->SetParent(persistent->transform());
  const Weak loaded = LoadTemplate(JsonDocument("{}").root());
  Scenes::Open("second");
  const Weak late = SceneObject::Create("late");

  EXPECT_TRUE(Scenes::Unload("first"));
  // A root made before any scene was opened goes with the first one.
  EXPECT_FALSE(early);
  // "adopted" was made in the first scene, but its root at the unload is the persistent one. A
  // template belongs to no scene.
  EXPECT_TRUE(persistent && adopted && loaded && late);
  EXPECT_FALSE(Scenes::Unload("first"));
  EXPECT_TRUE(Scenes::Unload("second"));
  EXPECT_FALSE(late);
}

}  // namespace
}  // namespace vostrel

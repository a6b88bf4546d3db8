/*
 * Turns each request into a group of icons that launch a frame apart, and counts them until all
 * have landed. The entry points resolve their start and end, then meet in PlayEffect, which
 * records the group and starts the Launch routine. Landings come back through OnLanded, which
 * updates the counts and runs the callbacks. Groups are found by id again after each wait, because
 * a stop or a landing can erase them.
 */
#include "ui/preview/reward_fly_mgr.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/services/camera_mgr.h"
#include "core/entity/id_utility.h"
#include "core/log/log.h"
#include "core/scene/routine_utility.h"
#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/loop/random.h"
#include "ui/operations/geometry_operations.h"
#include "ui/preview/reward_fly.h"
#include "ui/windows/ui_base.h"
#include "ui/windows/ui_layer_mgr.h"
#include "world/actor/battle_actor.h"
#include "world/entity/entity.h"
#include "world/entity/entity_mgr.h"

namespace vostrel {
namespace {

constexpr size_t kExpectedEffects = 8;

/// A request that is under way.
struct RewardFlyGroup {
  // Both counts matter: when the first of three icons lands before the second starts, none is in
  // the air but two are still to launch.
  bool isOver() const { return toLaunch == 0 && flyCount == 0; }

  /// Counts a landing; true when it ends the request.
  bool OneFlyComplete() {
    --flyCount;
    ++flyTimes;
    return isOver();
  }

  int fxId = 0;
  int toLaunch = 0;
  int flyCount = 0;
  int flyTimes = 0;
  RewardFlyMgr::OnComplete callback;
  RewardFlyMgr::OnOneComplete onOneComplete;
};

// A deque leaves its elements in place when it grows at the end, which matters because flying
// icons are bound to their tweens by address.
struct Flights {
  /// Every icon ever made, by effect id.
  std::unordered_map<int, std::deque<RewardFly>> icons;
  std::map<int, RewardFlyGroup> groups;
};

Flights& State() { return Immortal<Flights>(); }

RewardFlyGroup* FindGroup(int groupId) {
  const auto found = State().groups.find(groupId);
  return found != State().groups.end() ? &found->second : nullptr;
}

void OnLanded(RewardFly& fly) {
  const int groupId = fly.groupId;
  RewardFlyGroup* running = FindGroup(groupId);
  if (!running) return;
  const bool isLast = running->OneFlyComplete();
  // Copied after the count and before the erase, since the callbacks may change the groups. The
  // third of three landings reports 3 and true.
  const RewardFlyGroup group = *running;
  // Erased before the callbacks run, so a stop of the same id from inside one finds nothing and
  // the end is reported once.
  if (isLast) State().groups.erase(groupId);
  // A callback that fails must not keep the other icons in the air, or cost the request its end.
  Guarded([&] { group.onOneComplete(groupId, group.flyTimes, isLast); });
  if (isLast) Guarded([&] { group.callback(groupId); });
}

// Reuses the first icon that is not playing and adds one only when all are in the air, so the list
// grows to the largest number flown at once.
RewardFly& IdleIcon(int fxId) {
  auto& icons = State().icons[fxId];
  const auto idle = std::ranges::find(icons, false, &RewardFly::isPlaying);
  return idle != icons.end() ? *idle : icons.emplace_back();
}

float DrawStep() {
  const float step = Random::Range(1.0f, 15.0f);
  // A draw of 3 becomes -3 and a draw of 7 stays 7. No step falls between -1 and 5, so neighbours
  // stay apart, and larger steps go the positive way.
  return step < 5 ? -step : step;
}

Routine Launch(int groupId, Vector3 from, Vector3 to, float flyTime, int count) {
  for (int i = 0; i < count; ++i) {
    // The steps add up, each icon starting from the point of the one before. A single icon keeps
    // the exact start.
    if (count > 1) from += Vector3{DrawStep(), DrawStep(), 0};
    // Waiting before the first launch too lets the caller receive the group id before a callback
    // can run.
    co_await EndOfFrame{};
    RewardFlyGroup* group = FindGroup(groupId);
    if (!group) co_return;
    // Counted before OnPlay, because an icon without a template lands inside that call. Such a
    // landing may erase the group, so `group` must not be used after it.
    --group->toLaunch;
    ++group->flyCount;
    RewardFly& fly = IdleIcon(group->fxId);
    fly.groupId = groupId;
    fly.OnPlay(group->fxId, from, to, flyTime, &OnLanded);
  }
}

std::optional<Vector3> CentreOf(UIBase* ui, std::string_view uiName, std::string_view whenMissing) {
  // The child is there, so the operation has nothing to report under a name.
  if (ui && !ui->isDestroyed() && ui->HasChildUI(uiName)) return InverseTransformCenterPoint2UIRoot(*ui, {}, uiName);
  Log::Err<RewardFlyMgr>("{0}", whenMissing);
  return std::nullopt;
}

}  // namespace

void RewardFlyMgr::Init() { State().icons.reserve(kExpectedEffects); }

int RewardFlyMgr::BeginFlyFromEntity(int fxId, int entityRid, float xOffset, float yOffset, UIBase* dstUI,
                                     std::string_view dstUIName, float flyTime, int num, OnComplete onComplete) {
  const Entity* entity = EntityMgr::Instance()[entityRid];
  if (!entity || !entity->actor()) {
    Log::Err<RewardFlyMgr>("Rid is invalid, rid = {0}", entityRid);
    return 0;
  }
  const Vector3 screen = CameraMgr::WorldToScreenPoint(entity->actor()->position() + Vector3{xOffset, yOffset, 0});
  // A point that cannot be converted starts the flight at the origin of the panel.
  const Vector2 begin =
      UILayerMgr::ScreenPointToLocalPointInRectangle(UILayerType::Info, {screen.x, screen.y}).value_or(Vector2{});
  return BeginFlyFromPos(fxId, begin.x, begin.y, dstUI, dstUIName, flyTime, num, std::move(onComplete), nullptr);
}

int RewardFlyMgr::BeginFlyFromUI(int fxId, UIBase* srcUI, std::string_view srcUIName, UIBase* dstUI,
                                 std::string_view dstUIName, float flyTime, int num, OnComplete onComplete,
                                 OnOneComplete onOneComplete) {
  const auto begin = CentreOf(srcUI, srcUIName, "Src ui is not found!");
  if (!begin) return 0;
  return BeginFlyFromPos(fxId, begin->x, begin->y, dstUI, dstUIName, flyTime, num, std::move(onComplete),
                         std::move(onOneComplete));
}

int RewardFlyMgr::BeginFlyFromPos(int fxId, float x, float y, UIBase* dstUI, std::string_view dstUIName, float flyTime,
                                  int num, OnComplete onComplete, OnOneComplete onOneComplete) {
  const auto end = CentreOf(dstUI, dstUIName, "Dst ui is not found!");
  return end ? PlayEffect(fxId, {x, y, 0}, *end, flyTime, num, std::move(onComplete), std::move(onOneComplete)) : 0;
}

int RewardFlyMgr::PlayEffect(int fxId, Vector3 beginVec, Vector3 endVec, float flyTime, int num, OnComplete onComplete,
                             OnOneComplete onOneComplete) {
  const int groupId = IdUtility::GetUniqueId();
  const int count = std::max(num, 1);
  // Recorded before the routine starts, since Launch ends as soon as it finds no group.
  State().groups[groupId] = {
      .fxId = fxId, .toLaunch = count, .callback = std::move(onComplete), .onOneComplete = std::move(onOneComplete)};
  RoutineUtility::RunRoutine(Launch(groupId, beginVec, endVec, flyTime, count));
  return groupId;
}

void RewardFlyMgr::StopFlyEffect(int fxId, int id) {
  RewardFlyGroup* group = FindGroup(id);
  // The id counts only together with its own effect id; a mismatch stops nothing.
  if (!group || group->fxId != fxId) return;
  // Cleared first, so that the last landing below ends the request. With five asked, one landed
  // and two in the air, the two stops report 2 and 3, the second as the last.
  group->toLaunch = 0;
  // With nothing in the air no landing will come to report the end, so it is done here, without a
  // call for single icons.
  if (group->isOver()) {
    const OnComplete callback = std::move(group->callback);
    State().groups.erase(id);
    Guarded([&] { callback(id); });
    return;
  }
  // Callbacks cannot lengthen the list: a new request launches at the end of the frame.
  for (RewardFly& fly : State().icons[fxId]) {
    // An idle icon keeps the id of its latest request, but OnStop ignores it.
    if (fly.groupId == id) fly.OnStop();
  }
}

void RewardFlyMgr::StopAll() {
  // The ids are copied because stopping erases groups and callbacks may add some. A request begun
  // by such a callback is not in the list and flies on.
  std::vector<std::pair<int, int>> running;
  for (const auto& [id, group] : State().groups) running.emplace_back(group.fxId, id);
  for (const auto& [fxId, id] : running) StopFlyEffect(fxId, id);
}

}  // namespace vostrel

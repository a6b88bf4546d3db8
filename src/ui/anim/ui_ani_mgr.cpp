/*
 * Keeps the list of loaded animation groups and takes each from loading to its finish callback. A
 * play request finds a group by window name and animation name or loads a new one, then binds the
 * callback and starts it. `Update` works in three passes: it advances the groups, finishes those
 * that are done, and returns the removed ones to the pool. Callbacks can call back into this class
 * at any point, so a group leaves the list before its callback or stop code runs, and its memory
 * is kept until the last pass.
 */
#include "ui/anim/ui_ani_mgr.h"

#include <algorithm>

#include "app/services/multi_lang_mgr.h"
#include "core/log/log.h"
#include "engine/base/immortal.h"
#include "engine/base/scope_exit.h"
#include "ui/base/ui_fx_data.h"
#include "ui/windows/ui_behaviour.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {

UIAniMgr& UIMgr::uiAniMgr() { return Immortal<UIAniMgr>(); }

template <class Callback>
bool UIAniMgr::_Play(UIAniGroup* group, UIBehaviour& ui, Callback finishCB) {
  if (group && !group->playing()) {
    group->OnUpdateTarget(ui, std::move(finishCB));
    group->Play();
  }
  return group != nullptr;
}

bool UIAniMgr::PlayUIAni(UIBehaviour& ui, std::string_view aniName, LuaFunction finishCB,
                         const LuaFunction& onRelocateTarget) {
  return _Play(_WillPlayUIAni(ui, aniName, onRelocateTarget), ui, std::move(finishCB));
}

bool UIAniMgr::PlayUIAni(UIBehaviour& ui, std::string_view aniName, UIAniGroup::FinishCallback finishCB) {
  return _Play(_WillPlayUIAni(ui, aniName, {}), ui, std::move(finishCB));
}

UIAniGroup* UIAniMgr::ReadyPlayUIAni(UIBehaviour& ui, std::string_view aniName, UIAniGroup::FinishCallback finishCB) {
  StopUIAni(ui, aniName);
  UIAniGroup* group = _WillPlayUIAni(ui, aniName, {});
  if (group) group->OnUpdateTarget(ui, std::move(finishCB));
  return group;
}

void UIAniMgr::StopUIAni(const UIBehaviour& ui, std::string_view aniName) {
  _Stop(_FindAniGroup(ui.uiName(), aniName));
}

void UIAniMgr::StopUIAni(const UIBehaviour& ui) {
  // Collected first, since `_Stop` erases from `_playingAnis` and would upset a loop over it.
  // Stopping one group may also lead to another being stopped; its handle is then null, which
  // `_Stop` ignores.
  std::vector<Weak<UIAniGroup>> groups;
  for (UIAniGroup* group : _playingAnis) {
    if (group->bindUIName() == ui.uiName()) groups.emplace_back(group);
  }
  for (const Weak<UIAniGroup>& group : groups) _Stop(group.get());
}

bool UIAniMgr::IsUIAniPlaying(std::string_view uiName, std::string_view aniName) const {
  const UIAniGroup* group = _FindAniGroup(uiName, aniName);
  return group && group->playing();
}

void UIAniMgr::Update() {
  for (UIAniGroup* group : _playingAnis) {
    group->Update();
    // Only noted here: a callback run inside this loop could add or erase groups while
    // `_playingAnis` is being walked.
    if (group->done()) _doneAnis.emplace_back(group);
  }
  for (const Weak<UIAniGroup>& group : _doneAnis) {
    // An earlier callback may have stopped or restarted it.
    if (group && group->done() && !group->playing()) _Finish(*group);
  }
  _doneAnis.clear();
  for (UIAniGroup* group : _removedAnis) ObjPool::Reuse(group);
  _removedAnis.clear();
}

UIAniGroup* UIAniMgr::_FindAniGroup(std::string_view uiName, std::string_view aniName) const {
  const auto found = std::ranges::find_if(_playingAnis, [&](const UIAniGroup* group) {
    return group->bindUIName() == uiName && group->aniName() == aniName;
  });
  return found != _playingAnis.end() ? *found : nullptr;
}

UIAniGroup* UIAniMgr::_WillPlayUIAni(UIBehaviour& ui, std::string_view aniName, const LuaFunction& onRelocateTarget) {
  if (ui.isDestroyed()) return nullptr;
  UIAniGroup* group = _FindAniGroup(ui.uiName(), aniName);
  // An existing group is returned whether it is playing or merely prepared. `onRelocateTarget`
  // matters just for a new one, whose targets are chosen during loading.
  return group ? group : _LoadAniGroup(ui, aniName, onRelocateTarget);
}

UIAniGroup* UIAniMgr::_LoadAniGroup(UIBehaviour& ui, std::string_view aniName, const LuaFunction& onRelocateTarget) {
  if (!ui.uiFxData()) {
    Log::Err<UIAniMgr>("UI:{0} effect data is null, play anim:{1} fail", ui.uiName(), aniName);
    return nullptr;
  }
  const UIAnimGroupData* setting = ui.uiFxData()->GetAnimGroupData(aniName, MultiLangMgr::GetCurrentLang());
  if (!setting) return nullptr;

  UIAniGroup* group = ObjPool::Get<UIAniGroup>();
  // Captures `group` by reference, so it covers a failed load, an exception and the case where
  // another group got registered meanwhile. Once the group is in the list, the exchange has left
  // this variable null and the list's entry is not handed back.
  const ScopeExit handBack([&] { ObjPool::Reuse(group); });
  if (!group->Load(*setting, ui, onRelocateTarget)) return nullptr;
  // The relocating function may have played this very animation.
  if (UIAniGroup* registered = _FindAniGroup(ui.uiName(), aniName)) return registered;
  return _playingAnis.emplace_back(std::exchange(group, nullptr));
}

void UIAniMgr::_RemoveFrom(UIAniGroup& group) {
  std::erase(_playingAnis, &group);
  _removedAnis.push_back(&group);
  // Handles held by callers and in `_doneAnis` become null at once, although the object itself
  // lives on until the end of an update.
  group.ExpireHandles();
}

void UIAniMgr::_Stop(UIAniGroup* group) {
  if (!group) return;
  // Removed before `Stop`, whose steps may run a script: a nested request for the same name then
  // does not find this group, so it cannot be removed twice.
  _RemoveFrom(*group);
  group->Stop();
}

void UIAniMgr::_Finish(UIAniGroup& group) {
  // Removed first, so the callback can play the same animation again and get a new group. The
  // names stay readable for the error line, because the group is not reset before the last pass of
  // `Update`.
  _RemoveFrom(group);
  try {
    // An exception is caught for each group, so one failing callback does not keep the others from
    // finishing or the removed groups from going back to the pool.
    group.CallFinish();
  } catch (const std::exception& exception) {
    // A script's error has its stack trace in the message.
    Log::Err<UIAniGroup>("Failed to call UIAniGroup.finishHandler, ui:{0}, ani:{1}, e:{2}\n", group.bindUIName(),
                         group.aniName(), ScriptText::Of(exception));
  }
}

}  // namespace vostrel

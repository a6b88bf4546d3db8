/*
 * Builds the steps of one animation from the window's fx data, runs them side by side and tells
 * when all are done. `Load` borrows a step for each setting, `OnUpdateTarget` stores a callback
 * and rebinds the steps, `Play` starts them, and `Update` recounts the finished ones. Steps kept
 * in `_anis` stay borrowed until `OnReuse`. Scripts can run in the middle of several of these
 * calls, so the state is checked again after them.
 */
#include "ui/anim/ui_ani_group.h"

#include "core/log/log.h"
#include "ui/anim/base_ui_ani.h"
#include "ui/windows/ui_behaviour.h"

namespace vostrel {

bool UIAniGroup::Load(const UIAnimGroupData& groupSetting, UIBehaviour& ui, const LuaFunction& onRelocateTarget) {
  if (_loaded) return true;
  _aniName = groupSetting.groupName;
  _uiName = ui.uiName();
  _bindUI = &ui;
  _fxData = ui.uiFxData();
  for (size_t i = 0; i < groupSetting.uiAnimSettings.size(); ++i) {
    const UIAnimSettingData& setting = groupSetting.uiAnimSettings[i];
    BaseUIAni* step = UIAniFactory::Create(setting.aniType);
    if (!step) {
      Log::Err<UIAniGroup>("UI[{0}] create ani {1} failed!", _uiName, _aniName);
      return false;
    }
    // Listed first, so that it goes back with the group whatever the script does.
    _anis.push_back(step);
    Transform* target = _FindTarget(groupSetting, i, onRelocateTarget);
    // Comes before the check of `target`, since a null target can also mean that the relocating
    // script destroyed the window, and that fails the whole group.
    if (ui.isDestroyed()) return false;
    if (!target) {
      Log::Err<BaseUIAni>("UI[{0}] has no child {1} for ani {2}", _uiName, setting.target, setting.aniName);
      _anis.pop_back();
      UIAniFactory::Reuse(step);
    } else if (!step->Load(_aniName, setting, ui, *target, groupSetting.playLowerLv)) {
      // A step that failed to load ignores `Play`, so it is marked done now. Otherwise a group of
      // three with one such step would stop at a count of 2 and not finish.
      step->OnComplete();
      Log::Err<UIAniGroup>("UI[{0}] load anim failed, groupName = {1} aniName = {2}", _uiName, _aniName,
                           setting.aniName);
    }
  }
  _loaded = true;
  return true;
}

void UIAniGroup::OnUpdateTarget(UIBehaviour& ui, LuaFunction finishCB) {
  _scriptFinishCB = std::move(finishCB);
  _Rebind(ui);
}

void UIAniGroup::OnUpdateTarget(UIBehaviour& ui, FinishCallback finishCB) {
  _finishCB = std::move(finishCB);
  _Rebind(ui);
}

void UIAniGroup::Ready2Play() {
  // `_CanStart` is asked before each step, because the start state of one may reach a script that
  // stops the group or destroys the window.
  for (size_t i = 0; _CanStart() && i < _anis.size(); ++i) _anis[i]->Ready2Play();
}

void UIAniGroup::Play() {
  if (!_CanStart()) return;
  _doneAniCount = 0;
  _playing = true;
  // A step can reach a script that stops the group.
  for (size_t i = 0; _playing && i < _anis.size(); ++i) _anis[i]->Play();
}

void UIAniGroup::Stop() {
  // Clearing `_playing` ends a `Play` loop that is still running further up the stack, and
  // clearing `_loaded` makes `done` false, so a stopped group is not taken for a finished one.
  _loaded = _playing = false;
  _scriptFinishCB = {};
  _finishCB = nullptr;
  for (BaseUIAni* step : _anis) step->Stop();
}

void UIAniGroup::Update() {
  if (!_playing) return;
  _doneAniCount = 0;
  for (BaseUIAni* step : _anis) {
    step->CompleteIfTargetGone();
    if (step->done()) ++_doneAniCount;
  }
  _playing = !done();
}

void UIAniGroup::CallFinish() const {
  UIBehaviour* ui = _bindUI.get();
  if (!ui) return;
  ui->CallScript(_scriptFinishCB);
  // The script's callback runs first and may destroy the window; the native one is then skipped.
  if (!ui->isDestroyed()) _finishCB(*ui, _aniName);
}

void UIAniGroup::OnReuse() {
  // The steps go back while `_fxData` still holds the settings they point to. With `_anis`
  // emptied, the `Stop` at the end reaches no step and just clears the flags and callbacks.
  for (BaseUIAni* step : _anis) UIAniFactory::Reuse(step);
  _anis.clear();
  _aniName.clear();
  _uiName.clear();
  _fxData.reset();
  _bindUI = nullptr;
  _doneAniCount = 0;
  Stop();
}

Transform* UIAniGroup::_FindTarget(const UIAnimGroupData& groupSetting, size_t index,
                                   const LuaFunction& onRelocateTarget) const {
  UIBehaviour& ui = *_bindUI;
  const UIAnimSettingData& setting = groupSetting.uiAnimSettings[index];
  if (setting.isRoot) return ui.transform();
  if (!onRelocateTarget) return ui.FindChildUI(setting.target);
  // The index counts from 0, so the script gets 0 for the first setting. An empty name is treated
  // like a missing child.
  const auto name = ui.CallScript<std::string>(onRelocateTarget, static_cast<int>(index));
  return ui.isDestroyed() || name.empty() ? nullptr : ui.FindChildUI(name);
}

void UIAniGroup::_Rebind(UIBehaviour& ui) {
  _bindUI = &ui;
  _doneAniCount = 0;
  for (BaseUIAni* step : _anis) step->OnUpdateTarget(ui);
}

bool UIAniGroup::_CanStart() const { return _loaded && !_playing && _bindUI && !_bindUI->isDestroyed(); }

}  // namespace vostrel

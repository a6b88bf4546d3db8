/*
 * Adds the script table, the tree of child windows, the mask and the effects to the base window.
 * `Init` creates the table, then finds and sets up the child windows, and last tells the scripts
 * that loading has ended. Child windows are set up recursively, each through its own `Init`, and
 * are told of destruction before their parent gives up its own state. Script calls may destroy the
 * window, so its state is checked again after them.
 */
#include "ui/windows/ui_behaviour.h"

#include <algorithm>

#include "core/log/log.h"
#include "script/lua_mgr.h"
#include "ui/windows/ui_dbase.h"
#include "ui/windows/ui_mgr.h"
#include "ui/windows/window_hooks.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIBehaviour> kRegistration{"UIBehaviour"};

/// How many levels below a window's root its child windows are looked for.
constexpr int kChildWindowDepth = 3;

}  // namespace

void UIBehaviour::Init(std::string_view uiName) {
  UIBase::Init(uiName);
  LuaMgr& lua = LuaMgr::Instance();
  // A child's table is created from its parent's, so the parent must have its own before
  // `_InitChildUIsBelow` runs.
  _luaUI = _parentUI ? lua.Invoke<LuaTable>("UI._CreateChildLuaUI", this, _parentUI->luaUI())
                     : lua.Invoke<LuaTable>("UI._CreateLuaUI", this);
  if (isDestroyed()) return;
  if (!_luaUI) return Log::Err<UIBehaviour>("Failed to create lua UI: {0} object!", this->uiName());
  // Each child window finishes its own `Init` in here, so the scripts hear of the children's load
  // end before this window's.
  _InitChildUIsBelow(*transform(), 1);
  if (!isDestroyed()) lua.Call("UI._OnUILoadEnd", _luaUI, isMainUI());
}

void UIBehaviour::_InitChildUIsBelow(const Transform& parent, int depth) {
  // A copy, since each child window's script may add, move and destroy objects.
  for (const Weak<Transform>& child :
       std::vector<Weak<Transform>>(parent.children().begin(), parent.children().end())) {
    if (child) _InitChildUI(*child, depth);
  }
}

void UIBehaviour::_InitChildUI(Transform& child, int depth) {
  if (isDestroyed() || child.object()->isAwaitingDestruction()) return;
  auto* window = child.object()->GetComponent<UIBehaviour>();
  if (!window) {
    // Direct children have depth 1. A plain object at depth 3 is not searched further, and neither
    // is a window, whose own `Init` starts again at 1.
    if (depth < kChildWindowDepth) _InitChildUIsBelow(child, depth + 1);
  } else if (!window->_parentUI) {
    _childUIs.emplace_back(window);
    // Set before `Init`, which reads it for the script table, the open state and the sorting. It
    // also keeps a window that has a parent from being set up twice.
    window->_parentUI = this;
    window->Init(child.name());
  }
}

void UIBehaviour::AddDynamicUI(UIBase& childUI) {
  UIBase::AddDynamicUI(childUI);
  _InitChildUI(*childUI.transform(), 1);
}

void UIBehaviour::DestroyChildUI(std::string_view uiName) {
  if (_childUIs.empty()) return;
  dbase().Set(uiName, false);
  const auto found = std::find_if(_childUIs.begin(), _childUIs.end(),
                                  [&](const Weak<UIBehaviour>& child) { return child && child->uiName() == uiName; });
  if (found == _childUIs.end()) return;
  UIBehaviour& child = **found;
  *found = _childUIs.back();
  // The last entry has filled the gap, so the list's order is not kept. `child` refers to the
  // window itself, not to the slot, and outlasts the removal.
  _childUIs.pop_back();
  ForgetChildUI(*child.transform());
  Destroy(child.object());
  child.OnWillDestroy();
}

void UIBehaviour::OnShowComplete() {
  UIBase::OnShowComplete();
  // Asked again because a hook in the base call may have begun to hide the window, and effects
  // must not start then.
  if (dbase().isOpenComplete) _PlayUIBindEffects();
}

void UIBehaviour::OnBeginHideUI() {
  UIBase::OnBeginHideUI();
  WindowHooks::Get().stopEffects(*this, true);
}

void UIBehaviour::SetActive(bool visible) {
  UIBase::SetActive(visible);
  if (isDestroyed()) return;
  // Reads the present state and not `visible`, since activation can run code that switches the
  // window again.
  if (IsActiveSelf()) {
    _PlayUIBindEffects();
  } else {
    WindowHooks::Get().stopEffects(*this, true);
  }
}

void UIBehaviour::_PlayUIBindEffects() { WindowHooks::Get().playBoundEffects(*this); }

bool UIBehaviour::_CanHaveMask() const {
  if (!isMainUI()) Log::Err<UIBehaviour>("子窗口不支持设置Mask, name = {0}", uiName());
  return isMainUI();
}

void UIBehaviour::SetMask() {
  if (!_CanHaveMask()) return;
  UIDbase& data = dbase();
  // An independent mask stays when the window is shown again, and the row's mask does not replace
  // it.
  if (data.isHasMask)
    return data.isIndependentMask ? UIMgr::ResetMaskPos(*this) : UIMgr::CheckHoldMask(*this, _maskCloseFunc);
  const std::optional<UIMaskInfo> info = data.maskInfo();
  if (!info) return;
  data.isHasMask = true;
  data.isIndependentMask = false;
  UIMgr::SetUIMask(*this, *info, false, _maskCloseFunc);
}

void UIBehaviour::SetMask(float alpha, bool isThrough, bool isClose) {
  if (!_CanHaveMask()) return;
  // Marks the mask as independent, so that a later `SetMask()` from a show just resets its
  // position.
  dbase().isHasMask = dbase().isIndependentMask = true;
  UIMgr::SetUIMask(*this, {alpha * UIDef::AlphaBase, isThrough, isClose}, true, _maskCloseFunc);
}

void UIBehaviour::RemoveMask() {
  dbase().isHasMask = false;
  UIMgr::RemoveUIMask(*this);
}

void UIBehaviour::OnWillDestroy() {
  // A second call does nothing, so notices from the parent and from `OnDestroy` may both arrive.
  if (isDestroyed()) return;
  _ForEachChildUI([](UIBehaviour& child) { child.OnWillDestroy(); });
  UIMgr::RemoveUIMask(*this);
  WindowHooks::Get().stopAnis(*this);
  WindowHooks::Get().stopEffects(*this, true);
  // Last, because it marks the window destroyed and clears the state that the steps above may
  // still use.
  UIBase::OnWillDestroy();
}

void UIBehaviour::_OnTriggerEvent(SceneObject& go, UIEventHandler& handler) {
  // During a drag the event is dropped whole, its sound included.
  if (!isDragging()) UIBase::_OnTriggerEvent(go, handler);
}

}  // namespace vostrel

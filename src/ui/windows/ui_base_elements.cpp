// The side of `UIBase` that deals with a window's elements: finding, adding and destroying them, and their events.

#include "app/services/sound_mgr.h"
#include "config/tables/window_tables.h"
#include "core/log/log.h"
#include "core/scene/engine_ext.h"
#include "core/scene/routine_utility.h"
#include "engine/scene/instancing.h"
#include "res/load/res_mgr.h"
#include "script/lua_mgr.h"
#include "ui/base/ui_def.h"
#include "ui/base/ui_fx_data.h"
#include "ui/windows/ui_base.h"
#include "ui/windows/window_hooks.h"

namespace vostrel {
namespace {

/// `Transform::Find`, blind to what is about to be destroyed.
Transform* FindLiving(Transform& top, std::string_view path) {
  if (top.object()->isAwaitingDestruction()) return nullptr;
  if (path.empty()) return &top;
  const std::string_view first = path.substr(0, path.find('/'));
  // For "panel/title", `first` is "panel" and `rest` is "title". One level down, `first` is
  // "title" and the start is min(6, 5) = 5, which gives an empty rest and ends the search; without
  // the `min`, `substr` would throw.
  const std::string_view rest = path.substr(std::min(first.size() + 1, path.size()));
  for (Transform* child : top.children()) {
    // A branch that fails does not end the search: if the first of two siblings named "item" lacks
    // the rest of the path, the second is tried.
    if (Transform* found = child->name() == first ? FindLiving(*child, rest) : nullptr) return found;
  }
  return nullptr;
}

std::shared_ptr<const UICfg> RowOfElement(std::string_view uiCfgName) {
  auto row = UICfgMgr::GetByAssetName(uiCfgName);
  if (!row) Log::Err<UIBase>("Failed to add child ui {0}, not found ui config", uiCfgName);
  return row;
}

Routine AtEndOfFrame(Action action) {
  // `action` is a by-value parameter, so it lives in the coroutine's own frame and outlasts the
  // caller during the wait.
  co_await EndOfFrame{};
  action();
}

}  // namespace

void UIBase::ReportDestroyed(std::string_view uiName) {
  Log::Err<UIBase>("窗口已销毁：FindChildUI({0})执行失败", uiName);
}

Transform* UIBase::FindChildUI(std::string_view uiName) {
  if (isDestroyed()) {
    ReportDestroyed(uiName);
    return nullptr;
  }
  // Cached names come first and skip the check in `FindLiving`, so an element must be forgotten
  // before it is destroyed. A failed search is not stored, and a later call can find an element
  // added since.
  if (Transform* known = _children.Find(uiName)) return known;
  Transform* child = FindLiving(*transform(), uiName);
  if (child) _CacheChild(uiName, *child);
  return child;
}

void UIBase::_CacheChild(std::string_view uiName, Transform& child) {
  // What was registered under the name belonged to its last bearer.
  if (_children.Remove(uiName)) _RemoveUIEvents(uiName);
  // A child's events find their registration by the name that it goes by.
  const std::string* oldName = _children.NameOf(child);
  // Say an added element is cached as "item" and is then asked for as "panel/item". If "item" has
  // events it stays the preferred name, and an event on the element still finds its registration.
  // This is worked out before `Add` gives the child another name.
  const bool keepsOldName = oldName && _HasEvents(*oldName);
  _children.Add(uiName, child);
  if (!keepsOldName) _children.Prefer(uiName);
}

void UIBase::_CacheTree(const std::string& uiName, Transform& top) {
  // Of two siblings with one name, a path leads to the first.
  if (_children.Find(uiName)) return;
  _CacheChild(uiName, top);
  // An added "row" with a child "icon" is stored as "row" and "row/icon". When a path is taken
  // already, the whole branch below it is skipped too.
  for (Transform* child : top.children()) _CacheTree(uiName + "/" + child->name(), *child);
}

std::string UIBase::GetChildUIName(Transform& child) {
  if (const std::string* known = _children.NameOf(child)) return *known;
  std::string path = EngineExt::GetFullPath(&child, transform());
  // A later sibling with the same name yields the same path as the first; it gets that path back,
  // but does not take over the cache entry.
  if (!_children.Find(path)) _CacheChild(path, child);
  return path;
}

void UIBase::ForgetChildUI(const Transform& element) {
  // One element can go by several names, and each may carry registrations of its own.
  for (const std::string& name : _children.Remove(element)) _RemoveUIEvents(name);
  for (const Transform* child : element.children()) ForgetChildUI(*child);
}

Transform* UIBase::_MoveExistingChild(Transform& parent, std::string_view uiName) {
  Transform* element = FindChildUI(uiName);
  // Local values are kept, so the element takes the same offset under its new parent.
  if (element && element->parent() != &parent) element->SetParent(&parent, Keep::LocalValues);
  return element;
}

const Template* UIBase::_LoadChildTemplate(const UICfg& cfg) {
  // One load serves every later request for the asset in this window, so a single bundle reference
  // is held for it.
  if (const auto* known = FindOrNull(_uiTemplates, cfg.assetName)) return known->get();
  auto [loaded, bundle] = ResMgr::TryLoadAsset<Template>(cfg.assetPath, cfg.assetName);
  if (!loaded) {
    Log::Err<UIBase>("add child fail, load asset {0}/{1} fail", cfg.assetPath, cfg.assetName);
    return nullptr;
  }
  // Instances copy this state, which is why a new child begins inactive.
  loaded->root()->SetActive(false);
  _UseAsset(std::move(bundle));
  // The map owns the template; the returned pointer holds until `_ReleaseAssets` clears the map.
  return (_uiTemplates[cfg.assetName] = std::move(loaded)).get();
}

Transform* UIBase::AddNewChildNow(std::string_view parentName, std::string_view uiCfgName, std::string_view uiName) {
  if (Transform* parent = FindChildUI(parentName)) return AddNewChildNow(parent, uiCfgName, uiName);
  Log::Err<UIBase>("parent {0}.{1} is null, add child fail", uiName, parentName);
  return nullptr;
}

Transform* UIBase::AddNewChildNow(Transform* parent, std::string_view uiCfgName, std::string_view uiName) {
  if (IsAbsent(parent)) {
    Log::Err<UIBase>("Failed to add child {0}, the parent is null", uiName);
    return nullptr;
  }
  // A null result can also mean that the window is destroyed, and nothing must be instantiated in
  // it then.
  if (Transform* existing = _MoveExistingChild(*parent, uiName); existing || isDestroyed()) return existing;
  const auto row = RowOfElement(uiCfgName);
  const Template* original = row ? _LoadChildTemplate(*row) : nullptr;
  // Silent, because the missing row or the failed load has been logged by the helper that met it.
  if (!original) return nullptr;
  SceneObject* element = Instantiate(*original->root(), parent);
  element->SetTag(UIDef::DynamicUITag);
  // The name must be set before `_CacheTree`, which builds the stored paths from it.
  element->SetName(uiName);
  _CacheTree(element->name(), *element->transform());
  return element->transform();
}

void UIBase::AddNewChild(Transform* parent, std::string_view uiCfgName, std::string_view uiName,
                         Delegate<void(Transform&)> callback) {
  if (IsAbsent(parent)) return Log::Err<UIBase>("Failed to add new child {0}, the parent is null", uiName);
  // An element that exists already is handed over at once, not at the end of the frame.
  if (Transform* existing = _MoveExistingChild(*parent, uiName)) return callback(*existing);
  // The row is checked first, so an unknown one does not leave its name in the waiting list.
  if (!RowOfElement(uiCfgName) || !_waitingLoad.emplace(uiName).second) return;
  // The lambda runs after this call has returned, so it holds copies of the strings and a weak
  // reference to the parent, which may be gone by then.
  const auto add = [this, callback, parent = Weak(parent), row = std::string(uiCfgName), name = std::string(uiName)] {
    Transform* element = isDestroyed() ? nullptr : AddNewChildNow(parent.get(), row, name);
    if (!element) return;
    // Erased before the callback, which may then ask for the same name again.
    _waitingLoad.erase(name);
    callback(*element);
  };
  RoutineUtility::RunRoutine(AtEndOfFrame({this, add}));
}

void UIBase::DestroyUIElement(std::string_view uiName) {
  Transform* element = FindChildUI(uiName);
  if (!element) return Log::Warn<UIBase>("DestroyChild({0}) fail, UI is null", uiName);
  // `Destroy` does not take effect at once, so without this step the cache would go on handing out
  // the dying element.
  ForgetChildUI(*element);
  Destroy(element->object());
}

void UIBase::RegisterEvent(int evType, std::string_view uiName, const UIEventHandler::Callback& eventFunc) {
  Transform* child = FindChildUI(uiName);
  if (!child) {
    return Log::Err<UIBase>("Register ui event:{2} failed, UI: {0}, could not found ui {1}", this->uiName(), uiName,
                            evType);
  }
  // An event is matched by the name that `GetChildUIName` gives, so the name registered here must
  // become the preferred one.
  _children.Prefer(uiName);
  // Without a callback the fourth argument is true, which marks a registration for the scripts.
  RegisterEvent(evType, uiName, *child, !eventFunc, eventFunc);
}

void UIBase::RemoveEvent(int evType, std::string_view uiName, const UIEventHandler::Callback& eventFunc) {
  Transform* child = FindChildUI(uiName);
  if (!child)
    return Log::Err<UIBase>("Register ui event failed, UI: {0}, could not found ui {1}", this->uiName(), uiName);
  RemoveEvent(evType, uiName, *child, !eventFunc, eventFunc);
}

void UIBase::CancelDragDrop(std::string_view uiName) {
  // Asked before the search, so an element without drag events returns quietly instead of logging
  // an error when it is not found.
  if (!_HasScriptEvent(uiName, UIEventType::OnBeginDragDrop) && !_HasScriptEvent(uiName, UIEventType::OnEndDragDrop)) {
    return;
  }
  const Transform* child = FindChildUI(uiName);
  if (!child)
    return Log::Err<UIBase>("CancelDragDrop() failed, UI: {0}, could not found ui {1}", this->uiName(), uiName);
  WindowHooks::Get().cancelDragDrop(*child->object());
}

void UIBase::_OnTriggerEvent(SceneObject& go, UIEventHandler& handler) {
  if (isDestroyed()) return;
  // Copies, since the script can overwrite the handler.
  const std::string fromName = handler.fromName = GetChildUIName(*go.transform());
  const UISoundEventType soundType = handler.soundType;
  if (_luaUI && _HasScriptEvent(fromName, handler.eventType))
    LuaMgr::Instance().Call("UI._OnUIEvent", _luaUI, &handler);
  // Runs even if the script has just destroyed the window. The fx data is released by then, so the
  // default sound is used.
  PlayUISound(soundType, fromName);
}

void UIBase::PlayUISound(UISoundEventType soundType, std::string_view uiName) const {
  if (soundType == UISoundEventType::None) return;
  const int ownId = _uiFxData ? _uiFxData->GetUISound(soundType, uiName) : 0;
  if (ownId == UISoundSettingData::kSilence) return;
  // An own id of 12 wins over a default of 3, while 0, for no own setting, falls back to 3.
  // `kSilence` has returned above, so it mutes the default as well.
  const int soundId = ownId > 0 ? ownId : UIDefaultSound::GetSound(soundType);
  if (soundId > 0) SoundMgr::PlaySound(soundId, true);
}

}  // namespace vostrel

#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/lua/lua_value.h"
#include "res/load/bundle_ref.h"
#include "ui/windows/ui_child_cache.h"
#include "ui/windows/ui_event_base.h"

namespace vostrel {

class Template;
class UIBehaviour;
struct UICfg;
struct UIDbase;
class UIDepth;
class UIFxData;

/// The component on the root of every window: its life from set-up to destruction, its script table, its sorting, its
/// child windows, and its elements by name. A main window is registered with `UIMgr`; a child window lies inside
/// another window.
///
/// Whatever calls into the scripts may destroy the window. Its memory lasts to the end of the frame, so ask
/// `isDestroyed()` afterwards.
class UIBase : public UIEventBase {
 public:
  ~UIBase() override;

  const std::string& uiName() const;
  /// The row's name; empty for a child window that is part of its parent's template.
  std::string_view uiResName() const;
  const std::string& mainUIName() const;
  /// The name and the sub-folder of the window's fx data.
  const std::string& uiClass() const { return _uiClass; }
  const std::string& rootPath() const { return _rootPath; }
  void SetRootPath(std::string path) { _rootPath = std::move(path); }

  bool isMainUI() const { return _isMainUI; }
  /// True from `OnWillDestroy` on.
  bool isDestroyed() const { return _isDestroyed || Component::isDestroyed(); }
  /// Both are the nearest window around a child window, and null for a main window.
  UIBehaviour* mainUI() const { return _parentUI.get(); }
  UIBehaviour* parentUI() const { return _parentUI.get(); }
  /// Nil when the scripts made none.
  const LuaTable& luaUI() const { return _luaUI; }
  UIDbase& dbase() const;
  UIDepth& uiDepth() const;
  /// Null for a window that has none.
  const std::shared_ptr<UIFxData>& uiFxData() const { return _uiFxData; }
  /// The anchored position at set-up, or of the last show that gave one.
  Vector2 orgPos() const { return _orgPos; }

  // Set-up: one of the first two for a window with a row of its own, which keeps its template's bundle reference
  // until it goes; then `Init`.
  void OnMainUILoaded(std::shared_ptr<const UICfg> cfg, BundleRef bundle);
  void OnChildUILoaded(UIBehaviour& mainUI, std::shared_ptr<const UICfg> cfg, BundleRef bundle);
  virtual void Init(std::string_view uiName);
  virtual void AddDynamicUI(UIBase& childUI);

  // Showing and hiding. A child window ignores the calls that name a main window. (-1, -1) keeps the position.
  void SetUIPos(int posX, int posY);
  void ShowMainUI(int posX, int posY);
  /// Brings an active main window to the top of its layer; false for any other.
  bool ShowMainUIAgain(int posX, int posY);
  virtual void OnShowComplete();
  void BeginHideMainUI();
  virtual void OnBeginHideUI();
  void HideMainUI();
  virtual void SetActive(bool visible);
  /// Whether it and all the windows around it are shown.
  bool IsActive() const;
  bool IsActiveSelf() const { return _isActiveSelf; }
  bool IsActiveInHierarchy() const { return object()->activeInHierarchy(); }

  /// These take an active window off the screen and put it back, and leave its state alone.
  void BeginTemporaryHide() { _SetTemporaryHide(true); }
  void EndTemporaryHide() { _SetTemporaryHide(false); }
  bool IsTemporaryHide() const { return _isTemporaryHide; }

  /// Applies the mask of the window's row, and drops whatever mask it has.
  virtual void SetMask() {}
  virtual void RemoveMask() {}

  /// From now on `UIMgr` neither stacks nor destroys the window when it is hidden.
  void BeginDestroy();
  void OnWillDestroy() override;

  // Sorting.
  void UpdateMainUIOrder(int order);
  void OnMainUIOrderUpdated();
  const std::string& GetSortingLayer() const;
  int GetSortingOrder() const;
  int cfgSortingOrder() const;
  void SetCfgSortingOrder(int order);

  // Elements. A name is that of a direct child or of an added element, or a "/" path that begins with one; the window's
  // own name is its root.
  Transform* FindChildUI(std::string_view uiName);
  bool HasChildUI(std::string_view uiName) { return FindChildUI(uiName) != nullptr; }
  std::string GetChildUIName(Transform& child);
  /// Drops the names and event registrations of an element and all that is below it, ahead of its destruction or
  /// renaming.
  void ForgetChildUI(const Transform& element);
  /// Writes the line with which a destroyed window answers the request for a child.
  static void ReportDestroyed(std::string_view uiName);

  /// An inactive instance of a row's template. An element that has the name already is moved to the parent instead.
  Transform* AddNewChildNow(std::string_view parentName, std::string_view uiCfgName, std::string_view uiName);
  Transform* AddNewChildNow(Transform* parent, std::string_view uiCfgName, std::string_view uiName);
  /// The same at the end of the frame. A second request for a name that is waiting is dropped.
  void AddNewChild(Transform* parent, std::string_view uiCfgName, std::string_view uiName,
                   Delegate<void(Transform&)> callback);
  void DestroyUIElement(std::string_view uiName);

  // Pointer events of elements: for the scripts, or, with a callback, for native code.
  using UIEventBase::RegisterEvent;
  using UIEventBase::RemoveEvent;
  void RegisterEvent(int evType, std::string_view uiName, const UIEventHandler::Callback& eventFunc = nullptr);
  void RemoveEvent(int evType, std::string_view uiName, const UIEventHandler::Callback& eventFunc = nullptr);
  void CancelDragDrop(std::string_view uiName);
  void CancelDragDrop(SceneObject& go) override { CancelDragDrop(GetChildUIName(*go.transform())); }
  /// The sound of an event of an element.
  void PlayUISound(UISoundEventType soundType, std::string_view uiName) const;

  /// Calls a script's function with the window's table before the arguments. A destroyed window calls nothing.
  template <class R = void, class... Args>
  R CallScript(const LuaFunction& function, Args&&... args) const {
    return isDestroyed() ? R() : function.Invoke<R>(_luaUI, args...);
  }
  /// That call as a callback for a widget to keep: `ui.ScriptCallback<int, bool>(function)`. Empty for nil.
  template <class... Args>
  Delegate<void(Args...)> ScriptCallback(LuaFunction function) const {
    if (!function) return nullptr;
    return {this, [this, function = std::move(function)](Args... args) { CallScript(function, args...); }};
  }
  /// Calls a method of the window's table, if it has one, and gives its first result.
  template <class... Args>
  LuaValue CallLuaMethod(std::string_view uiMethod, Args&&... args) const {
    return _luaUI ? CallScript<LuaValue>(_luaUI[uiMethod].As<LuaFunction>(), args...) : LuaValue();
  }

  void Fields(FieldList& fields) override;

  /// When a show is complete.
  Signal<> onOpened;
  /// When the sorting order changes: the scripts' hook, and the same for native code.
  Action onOrderUpdated;
  Signal<> onOrderChanged;

 protected:
  void _OnTriggerEvent(SceneObject& go, UIEventHandler& handler) override;
  void OnDestroy() override;

  /// Walks a copy of the list, and passes over the windows that are destroyed meanwhile.
  void _ForEachChildUI(const Delegate<void(UIBehaviour&)>& visit) const;

  Weak<UIBehaviour> _parentUI;
  LuaTable _luaUI;
  std::vector<Weak<UIBehaviour>> _childUIs;

 private:
  /// Keeps the bundle reference of one load until the window goes.
  void _UseAsset(BundleRef bundle);
  void _ReleaseAssets();
  void _LoadUIFxData();
  void _SetActiveInternal(bool visible);
  bool _BringToTop(int posX, int posY);
  void _SetTemporaryHide(bool isHidden);
  void _UpdateRayCaster() const;
  void _NotifyOrderUpdated();

  void _CacheChild(std::string_view uiName, Transform& child);
  void _CacheTree(const std::string& uiName, Transform& top);
  Transform* _MoveExistingChild(Transform& parent, std::string_view uiName);
  const Template* _LoadChildTemplate(const UICfg& cfg);

  bool _isActiveSelf = false;
  bool _isTemporaryHide = false;
  bool _isStaticUI = true;
  bool _isMainUI = false;
  bool _isLoaded = false;
  bool _isDestroyed = false;
  std::string _uiClass;
  std::string _rootPath;
  Vector2 _orgPos;
  mutable Weak<UIDepth> _uiDepth;
  mutable UIDbase* _dbase = nullptr;
  std::shared_ptr<UIFxData> _uiFxData;
  std::set<std::string, std::less<>> _waitingLoad;
  std::vector<BundleRef> _uiAssets;
  StringMap<std::shared_ptr<Template>> _uiTemplates;
  UIChildCache _children;
};

}  // namespace vostrel

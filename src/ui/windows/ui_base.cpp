/*
 * Runs a window's life: set-up, showing, hiding, sorting and release. A window with a row of its
 * own passes through `OnMainUILoaded` or `OnChildUILoaded` before `Init`, which relies on the
 * flags and data they leave. A show sorts the window, activates it and sets its mask;
 * `OnShowComplete` then marks it complete, and `OnBeginHideUI` takes that mark back. Activity and
 * temporary hiding meet in `_UpdateRayCaster`, which settles whether pointers are answered. Hooks
 * and scripts may destroy or hide the window in the middle of a call, hence the state checks that
 * are repeated after them.
 */
#include "ui/windows/ui_base.h"

#include "app/services/multi_lang_mgr.h"
#include "config/tables/window_tables.h"
#include "core/text/file_utility.h"
#include "engine/scene/fields.h"
#include "res/load/res_mgr.h"
#include "script/lua_mgr.h"
#include "ui/base/ui_fx_data.h"
#include "ui/windows/ui_behaviour.h"
#include "ui/windows/ui_dbase.h"
#include "ui/windows/ui_depth.h"
#include "ui/windows/ui_layer_mgr.h"

namespace vostrel {
namespace {

constexpr int kNoSiblingIndex = 10000;

}  // namespace

// Not in `OnDestroy`, which a window that was never shown does not get.
UIBase::~UIBase() {
  _ReleaseAssets();
  ObjPool::Reuse(_dbase);
}

void UIBase::Fields(FieldList& fields) {
  fields("uiClass", _uiClass);
  fields("rootPath", _rootPath);
}

UIDbase& UIBase::dbase() const {
  // Taken from the pool on first use, so even a const getter may create the data; the destructor
  // hands it back.
  if (!_dbase) _dbase = ObjPool::Get<UIDbase>();
  return *_dbase;
}

UIDepth& UIBase::uiDepth() const {
  if (!_uiDepth) _uiDepth = object()->GetOrAddComponent<UIDepth>();
  return *_uiDepth;
}

const std::string& UIBase::uiName() const {
  const UIDbase& data = dbase();
  // A name given to `Init` wins over the row's asset name. With neither, the result is the empty
  // `uiName`.
  return data.uiName.empty() && data.cfg ? data.cfg->assetName : data.uiName;
}

std::string_view UIBase::uiResName() const { return dbase().cfg ? dbase().cfg->assetName : std::string_view(); }
const std::string& UIBase::mainUIName() const { return _parentUI ? _parentUI->mainUIName() : uiName(); }

void UIBase::_UseAsset(BundleRef bundle) { _uiAssets.push_back(std::move(bundle)); }

void UIBase::_ReleaseAssets() {
  // The bundle references go last, so that templates and fx data are let go while their bundles
  // are still held.
  _uiTemplates.clear();
  _uiFxData.reset();
  _uiAssets.clear();
}

void UIBase::OnMainUILoaded(std::shared_ptr<const UICfg> cfg, BundleRef bundle) {
  // A second load notice changes nothing, so position, row and bundle stay those of the first.
  if (std::exchange(_isLoaded, true)) return;
  _isMainUI = true;
  _orgPos = rectTransform()->anchoredPosition();
  _UseAsset(std::move(bundle));
  // The layer is read before `cfg` is moved away below. The event type has to wait until `InitUI`
  // has received the row.
  uiDepth().SetSortingLayer(cfg->layer);
  dbase().InitUI(std::move(cfg));
  uiDepth().SetEventType(dbase().eventType);
  object()->MakePersistent();
}

void UIBase::OnChildUILoaded(UIBehaviour& mainUI, std::shared_ptr<const UICfg> cfg, BundleRef bundle) {
  if (std::exchange(_isLoaded, true)) return;
  // Cleared so that `Init` keeps the row's event type instead of setting `NotDragging`.
  _isStaticUI = false;
  _UseAsset(std::move(bundle));
  dbase().eventType = static_cast<UIRaycastMode>(cfg->eventType);
  dbase().cfg = std::move(cfg);
  // Comes last because `UIBehaviour::AddDynamicUI` leads straight into this window's `Init`, which
  // reads the flag and data set above.
  mainUI.AddDynamicUI(*this);
}

void UIBase::Init(std::string_view uiName) {
  UIDbase& data = dbase();
  if (_isStaticUI) data.eventType = UIRaycastMode::NotDragging;
  data.uiName = uiName;
  _CacheChild(name(), *transform());
  if (_isMainUI) {
    _UpdateRayCaster();
  } else {
    // A child that joins a window already open counts as complete at once; a later
    // `OnShowComplete` on it then returns early in this class.
    data.isOpenComplete = _parentUI && _parentUI->dbase().isOpenComplete;
    _orgPos = rectTransform()->anchoredPosition();
    uiDepth().SetOverrideSorting(false);
    uiDepth().SetEventType(data.eventType);
    _isActiveSelf = object()->activeSelf();
    OnMainUIOrderUpdated();
  }
  _LoadUIFxData();
}

void UIBase::_LoadUIFxData() {
  const std::string path = FileUtility::Join(UIDef::UIFxPath, _rootPath);
  if (!MultiLangMgr::IsAssetExist(path, _uiClass)) return;
  _uiFxData = ResMgr::LoadAsset<UIFxData>(path, _uiClass).GetAsset();
  _UseAsset(BundleRef(path, _uiClass));
  if (_uiFxData) _uiFxData->Init();
}

void UIBase::AddDynamicUI(UIBase& childUI) {
  childUI.transform()->SetParent(transform(), Keep::LocalValues);
  const auto row = UIMiscCfgMgr::TryGetByName(childUI.name());
  // A row with `overrrideSorting` 1, or with the index 10000, leaves the child at the place
  // `SetParent` gave it.
  if (row && row->overrrideSorting != 1 && row->siblingIndex != kNoSiblingIndex) {
    childUI.transform()->SetSiblingIndex(row->siblingIndex);
  }
}

void UIBase::_ForEachChildUI(const Delegate<void(UIBehaviour&)>& visit) const {
  for (const Weak<UIBehaviour>& child : std::vector(_childUIs)) {
    if (child && !child->isDestroyed()) visit(*child);
  }
}

void UIBase::SetUIPos(int posX, int posY) {
  // Just the pair means "keep": (-1, 40) does move the window, to x = -1.
  if (posX == -1 && posY == -1) return;
  _orgPos = {static_cast<float>(posX), static_cast<float>(posY)};
  rectTransform()->SetAnchoredPosition(_orgPos);
}

/// False when the order's hook has destroyed the window.
bool UIBase::_BringToTop(int posX, int posY) {
  SetUIPos(posX, posY);
  UILayerMgr::UpdateUIOrder(*this);
  return !isDestroyed();
}

void UIBase::ShowMainUI(int posX, int posY) {
  if (!_isMainUI || !_BringToTop(posX, posY)) return;
  // The internal call passes by the `SetActive` override in `UIBehaviour`, which would start the
  // effects before the show is complete.
  _SetActiveInternal(true);
  // `_isMainUI` is asked again because activation may have destroyed the window, and
  // `OnWillDestroy` clears it.
  if (_isMainUI && IsActive()) SetMask();
}

bool UIBase::ShowMainUIAgain(int posX, int posY) {
  if (!_isMainUI || !IsActive()) return false;
  if (_BringToTop(posX, posY) && IsActive()) SetMask();
  return true;
}

void UIBase::OnShowComplete() {
  if (std::exchange(dbase().isOpenComplete, true)) return;
  // Asked again after each child and after the script call: any of them may destroy the window or
  // begin to hide it, and then `onOpened` must not fire.
  const auto isStillOpen = [this] { return !isDestroyed() && dbase().isOpenComplete; };
  if (_isMainUI) {
    _ForEachChildUI([&](UIBehaviour& child) {
      if (isStillOpen()) child.OnShowComplete();
    });
    if (isStillOpen()) LuaMgr::Instance().Call("UI._UIOpenComplete", _luaUI);
  }
  if (!isStillOpen()) return;
  _UpdateRayCaster();
  onOpened();
}

void UIBase::BeginHideMainUI() {
  if (_isMainUI) OnBeginHideUI();
}

void UIBase::OnBeginHideUI() {
  dbase().isOpenComplete = false;
  uiDepth().StopRayCaster();
  if (!_isMainUI) return;
  RemoveMask();
  _ForEachChildUI([](UIBehaviour& child) { child.OnBeginHideUI(); });
}

void UIBase::HideMainUI() {
  if (!_isMainUI) return;
  UILayerMgr::RemoveUIOrder(*this);
  _SetActiveInternal(false);
}

void UIBase::SetActive(bool visible) { _SetActiveInternal(visible); }

void UIBase::_SetActiveInternal(bool visible) {
  // The flag changes before `_UpdateRayCaster`, which reads it through `IsActive`. Setting the
  // same value again does nothing.
  if (isDestroyed() || std::exchange(_isActiveSelf, visible) == visible) return;
  _UpdateRayCaster();
  object()->SetActive(visible);
}

bool UIBase::IsActive() const { return _isActiveSelf && (!_parentUI || _parentUI->IsActive()); }

void UIBase::_SetTemporaryHide(bool isHidden) {
  if (!IsActive()) return;
  // Scaling to zero hides the window while its object stays active, so `IsActive` still holds.
  // Ending the hide writes a scale of one, whatever it was before.
  transform()->SetLocalScale(isHidden ? Vector3{} : Vector3::kOne);
  _isTemporaryHide = isHidden;
  _UpdateRayCaster();
}

// All the way down, since the answer for a window depends on the windows around it.
void UIBase::_UpdateRayCaster() const {
  bool isOnScreen = IsActive();
  // A child's own flag is not enough: with its parent temporarily hidden the child still counts as
  // active, yet its raycaster must stop.
  for (const UIBase* at = this; at; at = at->parentUI()) isOnScreen = isOnScreen && !at->_isTemporaryHide;
  if (isOnScreen) {
    uiDepth().RestartRayCaster();
  } else {
    uiDepth().StopRayCaster();
  }
  _ForEachChildUI([](UIBase& child) { child._UpdateRayCaster(); });
}

void UIBase::UpdateMainUIOrder(int order) {
  if (order == GetSortingOrder()) return;
  // Set before the children are told, since each adds its own offset to the order read from this
  // window.
  uiDepth().SetSortingOrder(order);
  _ForEachChildUI([](UIBehaviour& child) { child.OnMainUIOrderUpdated(); });
  _NotifyOrderUpdated();
}

void UIBase::OnMainUIOrderUpdated() {
  if (!_parentUI) return;
  uiDepth().SetSortingLayer(_parentUI->GetSortingLayer());
  // With the parent at 200 and a configured order of 5, the child sorts at 205.
  uiDepth().SetSortingOrder(_parentUI->GetSortingOrder() + cfgSortingOrder());
  _NotifyOrderUpdated();
}

void UIBase::_NotifyOrderUpdated() {
  onOrderChanged();
  // A copy, since the hook may destroy the window, and `OnWillDestroy` empties `onOrderUpdated`
  // while the hook is still running.
  const Action hook = onOrderUpdated;
  hook();
}

const std::string& UIBase::GetSortingLayer() const {
  return _parentUI ? _parentUI->GetSortingLayer() : uiDepth().sortingLayerName();
}

int UIBase::GetSortingOrder() const { return uiDepth().sortingOrder(); }
int UIBase::cfgSortingOrder() const { return dbase().sortingOrder; }
void UIBase::SetCfgSortingOrder(int order) { dbase().sortingOrder = order; }

void UIBase::BeginDestroy() { dbase().isDestroying = true; }

void UIBase::OnWillDestroy() {
  // Set first, so that code reached from the steps below already sees a destroyed window.
  _isDestroyed = true;
  _isTemporaryHide = _isMainUI = false;
  _parentUI = nullptr;
  onOrderUpdated = nullptr;
  onOrderChanged.Clear();
  onOpened.Clear();
  _ReleaseAssets();
  UIEventBase::OnWillDestroy();
}

// For a window whose object is destroyed without a word to its owner.
void UIBase::OnDestroy() {
  if (!_isDestroyed) OnWillDestroy();
}

}  // namespace vostrel

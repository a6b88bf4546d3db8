/*
 * Keeps the main windows in a registry by name and drives each through loading, showing, hiding
 * and destroying, with optional animations in between. A window enters as `Loading`, gets its
 * `UIBehaviour` in `OnTemplateLoaded` and rests in `Hide` until it is shown. Animated changes pass
 * through `Showing` and `Hiding`, and their end callbacks find the entry by name again. Two lists
 * are shared on the way: hidden windows that are destroyed once there are too many, and shown
 * windows that keep the main camera off. Calls that may run scripts are followed by a fresh check
 * of the entry and its state.
 */
#include "ui/windows/ui_mgr.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/services/camera_mgr.h"
#include "app/services/game_settings.h"
#include "app/services/sound_mgr.h"
#include "config/tables/window_tables.h"
#include "core/log/log.h"
#include "core/scene/routine_utility.h"
#include "core/time/timer_heap.h"
#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/base/scope_exit.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_pass.h"
#include "engine/loop/routine.h"
#include "engine/scene/instancing.h"
#include "events/event_mgr.h"
#include "res/load/bundle_ref.h"
#include "res/load/res_mgr.h"
#include "script/lua_mgr.h"
#include "ui/windows/ui_behaviour.h"
#include "ui/windows/ui_dbase.h"
#include "ui/windows/ui_layer_mgr.h"
#include "ui/windows/window_hooks.h"

namespace vostrel {
namespace {

/// How long a window stays hidden before it joins the stack.
constexpr int kPushStackMilliseconds = 2000;

using UIRow = std::shared_ptr<const UICfg>;

/// A window's entry in the registry. Any call into the scripts may remove it, so it is held by `Weak` across those.
struct UIObject final : IReusableObj, Tracked {
  void OnReuse() override { *this = {}; }

  // The key of the entry in `uiObjects`. `RemoveEntry` erases by it, so it must not change while
  // the entry is registered.
  std::string uiName;
  UIState state = UIState::None;
  UIRow cfg;
  // Null until the template has loaded, and again when the window object is gone.
  Weak<UIBehaviour> ui;
};

struct Windows {
  bool isInit = false;
  // Zero until `Init` has run. With zero, `PushStack` evicts the very window that it has just
  // pushed.
  int maxStackCount = 0;
  StringMap<UIObject*> uiObjects;
  /// Hidden windows that are kept for a quick return, the oldest first.
  std::vector<std::string> uiStacks;
  /// The shown windows that switch the main camera off.
  std::vector<Weak<UIBehaviour>> closeCameraUIs;
};

Windows& State() { return Immortal<Windows>(); }

UIObject* FindEntry(std::string_view uiName) {
  UIObject* const* entry = FindOrNull(State().uiObjects, uiName);
  return entry ? *entry : nullptr;
}

// The map is cleared first, because `Reuse` wipes the name that the erase needs.
void RemoveEntry(UIObject& entry) {
  State().uiObjects.erase(entry.uiName);
  ObjPool::Reuse(&entry);
}

// The recheck after a call that may run scripts: the entry still exists, its state has not moved
// on and its window is alive.
bool IsIn(const Weak<UIObject>& entry, UIState state) { return entry && entry->state == state && entry->ui; }

void PlaySound(int soundId) {
  if (soundId > 0) SoundMgr::PlaySound(soundId, true);
}

/// An inactive instance of a window's template; null when it is none.
UIBehaviour* InstantiateWindow(const Template& original, const UICfg& cfg, std::string_view uiName) {
  // Checked on the template, so that a bad one leaves no stray instance behind.
  if (!original.root()->GetComponent<UIBehaviour>()) {
    Log::Err<UIMgr>("Invalidate ui prefab, <UIBehaviour> component not found, name: {0}, path: {1}", cfg.assetName,
                    cfg.assetPath);
    return nullptr;
  }
  // The template itself is switched off before the copy, so that the copy starts inactive. It
  // stays off afterwards.
  original.root()->SetActive(false);
  SceneObject* instance = Instantiate(*original.root());
  instance->SetName(uiName);
  instance->SetLayer(UIDef::ActiveUILayer());
  return instance->GetComponent<UIBehaviour>();
}

void OnTemplateLoaded(std::shared_ptr<Template> original, Weak<UIObject> entry, UIRow cfg, bool isSync) {
  // Given back at the return, unless the window takes it.
  BundleRef bundle = BundleRef::OfLoad(cfg->assetPath, cfg->assetName, !isSync, original != nullptr);
  // The window may have been destroyed while its template was loading.
  if (!entry) return;
  entry->state = UIState::Loaded;
  if (!original) Log::Err<UIMgr>("load ui[{0}] prefab [{1}] fail", entry->uiName, cfg->assetName);
  UIBehaviour* ui = original ? InstantiateWindow(*original, *cfg, entry->uiName) : nullptr;
  // Removing the entry frees the name, so that the window can be created again after a failure.
  if (!ui) return RemoveEntry(*entry);
  // State and window are set before the calls below, so that code reached from them finds the
  // window by name and in a state from which it can be shown.
  entry->state = UIState::Hide;
  entry->ui = ui;
  ui->OnMainUILoaded(std::move(cfg), std::move(bundle));
  UILayerMgr::AddUI(*ui);
  ui->Init(ui->name());
}

bool ClosesCamera(const UIBehaviour& ui) {
  const auto& uis = State().closeCameraUIs;
  return std::find(uis.begin(), uis.end(), &ui) != uis.end();
}

// Only a claimant that is active and on the screen keeps the camera off. With two claimants, one
// of them temporarily hidden, the camera stays off; once the other is released, it comes back on.
// An empty list restores it too.
void RestoreMainCameraUnlessCovered() {
  const auto& uis = State().closeCameraUIs;
  const auto covers = [](const Weak<UIBehaviour>& ui) { return ui && ui->IsActive() && !ui->IsTemporaryHide(); };
  if (std::none_of(uis.begin(), uis.end(), covers)) CameraMgr::SetMainCamEnable(true);
}

// A window is listed once at most. One that is temporarily hidden is listed without touching the
// camera, and `MoveToScreen` switches the camera off when the window returns.
void ClaimMainCamera(UIBehaviour& ui) {
  if (!ui.dbase().isCloseCamera || ClosesCamera(ui)) return;
  State().closeCameraUIs.emplace_back(&ui);
  if (!ui.IsTemporaryHide()) CameraMgr::SetMainCamEnable(false);
}

void ReleaseMainCamera(const Weak<UIBehaviour>& ui) {
  if (std::erase(State().closeCameraUIs, ui) > 0) RestoreMainCameraUnlessCovered();
}

void PopStack(std::string_view uiName) { std::erase(State().uiStacks, uiName); }

// Runs from a timer, so the window may have been shown or destroyed since it was hidden; the name
// is looked up afresh and anything but a resting hidden window is left out. With a maximum of 3
// and a stack of A, B, C, pushing B gives A, C, B and evicts nothing; pushing D then destroys A.
void PushStack(std::string uiName) {
  const UIObject* entry = FindEntry(uiName);
  if (!entry || entry->state != UIState::Hide || !entry->ui || entry->ui->IsActive()) return;
  const UIDbase& data = entry->ui->dbase();
  if (data.isDestroying || data.destroyType != UIDestroyType::Normal) return;
  std::vector<std::string>& stack = State().uiStacks;
  PopStack(uiName);
  stack.push_back(std::move(uiName));
  if (std::ssize(stack) <= State().maxStackCount) return;
  // The name is moved out and its slot erased before the call, because the scripts may come back
  // through `DestroyUI`, whose `PopStack` changes this vector.
  const std::string oldest = std::move(stack.front());
  stack.erase(stack.begin());
  UIMgr::DestroyUIByLua(oldest);
}

void OpenUIImmediate(UIObject& entry, int posX, int posY) {
  // Read before the window is shown, since scripts run by `ShowMainUI` may remove the entry.
  const int openAudio = entry.cfg->openAudio;
  entry.ui->ShowMainUI(posX, posY);
  PlaySound(openAudio);
}

void OpenUIFinish(Weak<UIObject> entry) {
  // Copied, because the event below still needs the name if `OnShowComplete` removes the entry.
  const std::string uiName = entry->uiName;
  entry->state = UIState::Show;
  entry->ui->OnShowComplete();
  EventMgr::Notify(EventId::UI_UIOpenAnimEnd, std::string_view(uiName));
  // Comes last and only for a window that is still shown, so that one hidden or destroyed by a
  // listener does not leave the camera switched off.
  if (IsIn(entry, UIState::Show)) ClaimMainCamera(*entry->ui);
}

// An end that arrives when the window is no longer `Showing` is ignored.
void OnOpenAniEnd(UIBehaviour& ui, std::string_view /*aniName*/) {
  if (const Weak<UIObject> entry = FindEntry(ui.uiName()); IsIn(entry, UIState::Showing)) OpenUIFinish(entry);
}

void HideAtOnce(Weak<UIObject> entry);

/// The first frame is drawn in the animation's start state. Hiding or destroying the window stops the group, and this
/// routine then does nothing more.
Routine OpenWithAnimation(Weak<UIObject> entry, WindowHooks::ReadyAni group, int posX, int posY) {
  // A failing script must not leave the window `Showing` for good.
  Guarded([&] { OpenUIImmediate(*entry, posX, posY); });
  // A script that hid the window from its order hook did so before the window was activated.
  if (IsIn(entry, UIState::Hide) && entry->ui->IsActive()) HideAtOnce(entry);
  group.ready2Play();
  CanvasPass::Run();
  co_await EndOfFrame{};
  // The window may have been hidden or destroyed during the wait. If it plays, the end of the
  // group leads through `OnOpenAniEnd` to `OpenUIFinish`.
  if (IsIn(entry, UIState::Showing)) group.play();
}

/// False when the window has no such animation.
bool BeginOpenAnimation(UIObject& entry, int posX, int posY) {
  const std::string& openAni = entry.cfg->openAni;
  std::optional<WindowHooks::ReadyAni> group;
  // The group is fetched before the state changes, so a missing animation returns false with the
  // entry untouched and `ShowUI` goes on without one.
  if (!openAni.empty()) group = WindowHooks::Get().readyAni(*entry.ui, openAni, &OnOpenAniEnd);
  if (!group) return false;
  entry.state = UIState::Showing;
  RoutineUtility::RunRoutine(OpenWithAnimation(&entry, std::move(*group), posX, posY));
  return true;
}

void OnCloseAniEnd(UIBehaviour& ui, std::string_view /*aniName*/) {
  // Copied, because `HideUI` may lead to the destruction of the window and the event still needs
  // its name.
  const std::string uiName = ui.uiName();
  const Weak<UIObject> entry = FindEntry(uiName);
  if (!IsIn(entry, UIState::Hiding)) return;
  // `HideUI` turns away a window that is `Hiding`, so the state moves on first. The silent call
  // then goes straight to `HideAtOnce`.
  entry->state = UIState::HideAnimEnd;
  UIMgr::HideUI(uiName, true);
  EventMgr::Notify(EventId::CS_HideAniPlayDone, std::string_view(uiName));
}

/// False when the window is to be hidden at once.
bool BeginCloseAnimation(Weak<UIObject> entry) {
  // A share of the row is kept, so that it outlives the entry if `playAni` gets that removed.
  const UIRow cfg = entry->cfg;
  if (cfg->closeAni.empty()) return false;
  // Set before the animation starts, since `OnCloseAniEnd` accepts only this state. If nothing
  // plays, `HideAtOnce` replaces it.
  entry->state = UIState::Hiding;
  if (!WindowHooks::Get().playAni(*entry->ui, cfg->closeAni, &OnCloseAniEnd)) return false;
  // The main camera returns while the close animation still runs, not after it.
  if (IsIn(entry, UIState::Hiding)) ReleaseMainCamera(entry->ui);
  return true;
}

// The state changes first, so that a nested `HideUI` returns early. The hooks may show the window
// again or destroy it; the checks then end the work here, and no destruction or timer follows from
// this hide.
void HideAtOnce(Weak<UIObject> entry) {
  entry->state = UIState::Hide;
  ReleaseMainCamera(entry->ui);
  entry->ui->BeginHideMainUI();
  if (IsIn(entry, UIState::Hide)) entry->ui->HideMainUI();
  if (!IsIn(entry, UIState::Hide)) return;
  const UIDbase& data = entry->ui->dbase();
  if (!data.isDestroying && data.destroyType == UIDestroyType::AfterClose) return UIMgr::DestroyUIByLua(entry->uiName);
  StaticTimerHeap::AddMillisecondTimer(kPushStackMilliseconds, 0, &PushStack, entry->uiName);
}

}  // namespace

void UIMgr::Init() {
  if (std::exchange(State().isInit, true)) return;
  State().maxStackCount = GameSettings::IsLowDeviceLevel() ? UIDef::MinStack : UIDef::MaxStack;
  WindowHooks::Get().initEffects();
  // Sent last, so that listeners find the stack limit and the effects set up.
  EventMgr::Notify(EventId::CS_UIInitComplete);
}

bool UIMgr::isInit() { return State().isInit; }

void UIMgr::Update() {
  WindowHooks::Get().updateAnis();
  WindowHooks::Get().updateEffects();
}

UIBehaviour* UIMgr::GetUI(std::string_view uiName) {
  const UIObject* entry = FindEntry(uiName);
  return entry ? entry->ui.get() : nullptr;
}

UIState UIMgr::GetUIState(std::string_view uiName) {
  const UIObject* entry = FindEntry(uiName);
  return entry ? entry->state : UIState::None;
}

void UIMgr::CreateUI(std::string_view uiResName, std::string_view uiName, bool isSync) {
  const UIRow cfg = UICfgMgr::GetByAssetName(uiResName);
  if (!cfg) return Log::Err<UIMgr>("failed to create ui[{0}], not found ui res[{1}] config", uiName, uiResName);
  if (uiName.empty()) uiName = uiResName;
  // A window that is still loading counts as existing, so a second request during an asynchronous
  // load changes nothing.
  if (IsUIExist(uiName)) return;
  // An unknown layer throws here, before anything has changed.
  UILayerMgr::GetLayer(cfg->layer);

  const Weak<UIObject> entry = ObjPool::Get<UIObject>();
  entry->uiName = uiName;
  entry->state = UIState::Loading;
  entry->cfg = cfg;
  // Registered before the load starts, so that the callback finds a complete entry even when it
  // runs inside the load call, and can remove it by name.
  State().uiObjects.emplace(uiName, entry.get());
  if (isSync) {
    ResMgr::LoadAsset<Template>(cfg->assetPath, cfg->assetName, &OnTemplateLoaded, entry, cfg, true);
  } else {
    ResMgr::LoadAssetAsync<Template>(cfg->assetPath, cfg->assetName, &OnTemplateLoaded, entry, cfg, false);
  }
}

void UIMgr::CreateChildUI(UIBehaviour* parentUI, std::string_view uiName) {
  if (!parentUI || parentUI->isDestroyed()) {
    return Log::Err<UIMgr>("Failed to create child ui[{0}], parent ui is null", uiName);
  }
  if (parentUI->dbase().Get(uiName, false)) {
    return Log::Err<UIMgr>("UI {0}: repeat create child ui {1}", parentUI->uiName(), uiName);
  }
  const UIRow cfg = UICfgMgr::GetByAssetName(uiName);
  if (!cfg) return Log::Err<UIMgr>("Failed to create child ui[{0}], not found ui config", uiName);
  // The window's data doubles as the record of its children; from here on the check above refuses
  // this name.
  parentUI->dbase().Set(uiName, true);
  auto [original, bundle] = ResMgr::TryLoadAsset<Template>(cfg->assetPath, cfg->assetName);
  if (!original) return Log::Err<UIMgr>("Main UI[{0}]: load child ui[{1}] prefab fail", parentUI->name(), uiName);
  // A child gets no entry in the registry, so `GetUI` and `ShowUI` do not find it; it is tied to
  // its parent instead.
  if (UIBehaviour* child = InstantiateWindow(*original, *cfg, uiName)) {
    child->OnChildUILoaded(*parentUI, cfg, std::move(bundle));
  }
}

void UIMgr::ShowUI(std::string_view uiName, bool isSlient, int posX, int posY) {
  const Weak<UIObject> entry = FindEntry(uiName);
  if (!entry) return Log::Err<UIMgr>("Failed to show, ui is not found: name = {0}!", uiName);
  // A window that is still loading has no `ui` yet, so the request is dropped, not queued.
  if (!entry->ui || entry->state == UIState::Showing || entry->state == UIState::Destroy) return;
  PopStack(uiName);
  if (entry->state == UIState::Show) {
    entry->ui->ShowMainUIAgain(posX, posY);
    return;
  }
  const UIState state = entry->state;
  const bool isCuttingClose = state == UIState::Hiding;
  if (isCuttingClose) WindowHooks::Get().stopAnis(*entry->ui);
  // A show that interrupts a close animation plays the open animation even when it is silent.
  // Stopping the old animation may run other code, hence the check of the state first.
  if (!IsIn(entry, state) || ((!isSlient || isCuttingClose) && BeginOpenAnimation(*entry, posX, posY))) return;
  OpenUIImmediate(*entry, posX, posY);
  // `OpenUIImmediate` leaves the state alone, so a changed one means that a nested call has
  // already settled the window.
  if (IsIn(entry, state)) OpenUIFinish(entry);
}

void UIMgr::HideUI(std::string_view uiName, bool isSilent) {
  const Weak<UIObject> entry = FindEntry(uiName);
  if (!entry) return Log::Err<UIMgr>("Failed to hide, ui is not found: name = {0}!", uiName);
  const UIState state = entry->state;
  if (!entry->ui || state == UIState::Hide || state == UIState::Hiding || state == UIState::Destroy) return;
  // Stops the open animation, so that the waiting `OpenWithAnimation` plays nothing later.
  if (state == UIState::Showing) WindowHooks::Get().stopAnis(*entry->ui);
  if (!IsIn(entry, state)) return;
  if (!isSilent) PlaySound(entry->cfg->closeAudio);
  if (isSilent || !BeginCloseAnimation(entry)) HideAtOnce(entry);
}

void UIMgr::DestroyUI(std::string_view uiName) {
  UIObject* entry = FindEntry(uiName);
  if (!entry) return Log::Err<UIMgr>("Failed to destroy, ui is not found: name = {0}!", uiName);
  // Marked first, so that a nested call for the same window returns here and leaves the entry to
  // this one.
  if (std::exchange(entry->state, UIState::Destroy) == UIState::Destroy) return;
  // Runs at both returns below. The name stays taken until then, so a `CreateUI` for it during the
  // teardown changes nothing. It is copied because `RemoveEntry` wipes the entry.
  const ScopeExit freeName([entry, name = entry->uiName] {
    RemoveEntry(*entry);
    WindowHooks::Get().releaseEffects(name);
  });
  PopStack(uiName);
  ReleaseMainCamera(entry->ui);
  UIBehaviour* ui = entry->ui.get();
  // The window was still loading. `OnTemplateLoaded` will find its handle expired.
  if (!ui) return;
  UILayerMgr::RemoveUI(*ui);
  Destroy(ui->object());
  ui->OnWillDestroy();
}

void UIMgr::RemoveFromScreen(std::string_view uiName) {
  UIBehaviour* ui = GetUI(uiName);
  if (!ui || ui->IsTemporaryHide()) return;
  ui->BeginTemporaryHide();
  // The claim stays in the list; the window merely stops counting as a cover, and another visible
  // claimant still keeps the camera off.
  if (ClosesCamera(*ui)) RestoreMainCameraUnlessCovered();
}

void UIMgr::MoveToScreen(std::string_view uiName) {
  UIBehaviour* ui = GetUI(uiName);
  if (!ui || !ui->IsTemporaryHide()) return;
  ui->EndTemporaryHide();
  if (ClosesCamera(*ui)) CameraMgr::SetMainCamEnable(false);
}

void UIMgr::ShowUIByLua(std::string_view uiResName) { LuaMgr::Instance().Call("UI.OpenUI", uiResName); }

void UIMgr::HideUIByLua(std::string_view uiName, bool isSilent) {
  const UIBehaviour* ui = GetUI(uiName);
  if (ui && !ui->isDestroyed() && ui->IsActive()) LuaMgr::Instance().Call("UI.CloseUIAni", uiName, isSilent);
}

void UIMgr::DestroyUIByLua(std::string_view uiName) {
  const UIBehaviour* ui = GetUI(uiName);
  if (ui && !ui->isDestroyed()) LuaMgr::Instance().Call("UI.DestroyUI", ui->uiName());
}

}  // namespace vostrel

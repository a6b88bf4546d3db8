#pragma once

#include <string_view>

#include "engine/base/delegate.h"
#include "ui/base/ui_def.h"

namespace vostrel {

class Canvas;
class RectTransform;
class SceneObject;
class UIAtlasMgr;
class UIAniMgr;
class UIBehaviour;
class UIEffectMgr;
struct UIMaskInfo;

/// The window manager: builds the UI root, keeps the main windows by name and takes each through its states. What
/// needs the scripts' knowledge it hands to them, and they call back. Failures are error lines. Main thread only.
class UIMgr {
 public:
  static void InitRoot();
  /// Only the first call counts.
  static void Init();
  static bool isInit();
  /// Once a frame: ends the animations and the effects that are over.
  static void Update();
  /// These three are defined beside their classes, in the folders above; the windows reach those only through
  /// `WindowHooks`. The atlases are null before `Init`.
  static UIAtlasMgr* uiAtlasMgr();
  static UIAniMgr& uiAniMgr();
  static UIEffectMgr& uiEffectMgr();

  /// These are null before `InitRoot`.
  static SceneObject* uiRoot();
  static RectTransform* uiRootRect();
  static Canvas* uiCanvas();
  /// The parent of the layer panels.
  static RectTransform* uiView();
  /// Where spare objects are parked, out of sight.
  static RectTransform* uiPool();
  /// Another such place, under the root.
  static RectTransform* CreateParkingPlace(std::string_view name);

  /// Screen pixels to one canvas unit.
  static float scaleFactor();
  /// In canvas units.
  static Vector2 GetUIRootSize();
  static float GetRootWidth() { return GetUIRootSize().x; }
  static float GetRootHeight() { return GetUIRootSize().y; }

  /// The screen point of the last click, press or drop.
  static Vector2 lastClickPos();
  static void SetLastClickPos(Vector2 position);
  static bool IsUILastClickScreenLeft();

  /// Makes a hidden window from a row. An empty `uiName` is the row's; one that is taken changes nothing. Throws for a
  /// row whose layer is unknown.
  static void CreateUI(std::string_view uiResName, std::string_view uiName, bool isSync = true);
  /// Loads the row `uiName` as a child window.
  static void CreateChildUI(UIBehaviour* parentUI, std::string_view uiName);
  /// A silent show has no animation. (-1, -1) keeps the position.
  static void ShowUI(std::string_view uiName, bool isSlient, int posX, int posY);
  /// A silent hide has neither animation nor sound.
  static void HideUI(std::string_view uiName, bool isSilent = false);
  static void DestroyUI(std::string_view uiName);

  /// These take a window off the screen and put it back, and leave its state alone.
  static void RemoveFromScreen(std::string_view uiName);
  static void MoveToScreen(std::string_view uiName);

  /// Null for an unknown name, and while the window is loading.
  static UIBehaviour* GetUI(std::string_view uiName);
  /// `None` for an unknown name.
  static UIState GetUIState(std::string_view uiName);
  static bool IsUIExist(std::string_view uiName) { return GetUIState(uiName) != UIState::None; }

  /// These ask the scripts to do it.
  static void ShowUIByLua(std::string_view uiResName);
  static void HideUIByLua(std::string_view uiName, bool isSilent);
  static void DestroyUIByLua(std::string_view uiName);

  /// Claims a mask, unless the window has a claim already. All that are not independent share one mask, which lies
  /// under the topmost of them.
  static void SetUIMask(UIBehaviour& ui, const UIMaskInfo& info, bool isIndependent, Action closeCallBack);
  /// Moves the shared mask to one of its claimants, whoever holds it.
  static void CheckHoldMask(UIBehaviour& ui, Action closeCallBack);
  static void ResetMaskPos(const UIBehaviour& ui);
  static void RemoveUIMask(const UIBehaviour& ui);
};

}  // namespace vostrel

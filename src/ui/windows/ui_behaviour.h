#pragma once

#include "ui/windows/ui_base.h"

namespace vostrel {

/// The component that every window template carries on its root, and that the scripts hold. It makes the script table
/// and the child windows, and asks for the window's mask. The operations on its widgets are in ui/operations/.
class UIBehaviour : public UIBase {
 public:
  void Init(std::string_view uiName) override;
  void AddDynamicUI(UIBase& childUI) override;
  /// `UIMgr::CreateChildUI` may then load it again.
  void DestroyChildUI(std::string_view uiName);

  /// These also start and stop the window's effects.
  void OnShowComplete() override;
  void OnBeginHideUI() override;
  void SetActive(bool visible) override;

  void SetMask() override;
  /// A mask of the window's own, with an alpha of 0..255.
  void SetMask(float alpha, bool isThrough, bool isClose);
  void RemoveMask() override;
  /// Called after a click on the mask has closed the window. It counts from the next time that the mask is set.
  const Action& maskCloseFunc() const { return _maskCloseFunc; }
  void SetMaskCloseFunc(Action func) { _maskCloseFunc = std::move(func); }

  void OnWillDestroy() override;

 private:
  void _OnTriggerEvent(SceneObject& go, UIEventHandler& handler) override;
  void _InitChildUI(Transform& child, int depth);
  void _InitChildUIsBelow(const Transform& parent, int depth);
  bool _CanHaveMask() const;
  void _PlayUIBindEffects();

  Action _maskCloseFunc;
};

}  // namespace vostrel

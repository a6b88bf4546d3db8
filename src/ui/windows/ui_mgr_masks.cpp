// The side of `UIMgr` that decides which window holds which mask.

#include <utility>
#include <vector>

#include "engine/base/immortal.h"
#include "ui/windows/ui_behaviour.h"
#include "ui/windows/ui_black_mask.h"
#include "ui/windows/ui_dbase.h"
#include "ui/windows/ui_depth.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

/// A window that has asked for a mask. The shared one may lie under another claimant.
struct Claim {
  Weak<UIBehaviour> ui;
  Weak<UIBlackMask> mask;
};

struct MaskState {
  /// The shared mask, then spare independent ones.
  std::vector<Weak<UIBlackMask>> uiMasks;
  std::vector<Claim> uiHoldMasks;
};

/// Without what a script has destroyed behind our back.
MaskState& State() {
  auto& state = Immortal<MaskState>();
  // `AllocUIMask` gives the front mask to the sharing windows. A dead one is replaced before the
  // erase below, or a spare would slide into its place.
  if (!state.uiMasks.empty() && !state.uiMasks.front()) state.uiMasks.front() = &UIBlackMask::Create();
  std::erase(state.uiMasks, nullptr);
  // Callers may therefore use both handles of a claim unchecked. Since a call to `State` can erase
  // elements, do not keep iterators across one.
  std::erase_if(state.uiHoldMasks, [](const Claim& claim) { return !claim.ui || !claim.mask; });
  return state;
}

UIBlackMask* MaskClaimedBy(const UIBehaviour& ui) {
  for (const Claim& claim : State().uiHoldMasks) {
    if (claim.ui == &ui) return claim.mask.get();
  }
  return nullptr;
}

// With S, A, B in the list, an independent request takes B and leaves S, A. With S alone it gets a
// new mask, because the front one is kept for sharing.
UIBlackMask& AllocUIMask(bool isIndependent) {
  std::vector<Weak<UIBlackMask>>& masks = State().uiMasks;
  if (!isIndependent) return masks.empty() ? *masks.emplace_back(&UIBlackMask::Create()) : *masks.front();
  if (masks.size() <= 1) return UIBlackMask::Create();
  UIBlackMask& spare = *masks.back();
  masks.pop_back();
  return spare;
}

// The layer decides and the sorting order only breaks ties: layer 2 with order 50 is below layer 3
// with order 10.
bool IsBelow(const UIBehaviour& a, const UIBehaviour& b) {
  const auto place = [](const UIBehaviour& ui) { return std::pair(ui.uiDepth().layerVal(), ui.GetSortingOrder()); };
  return place(a) < place(b);
}

UIBehaviour* TopmostSharingClaimant() {
  UIBehaviour* topmost = nullptr;
  for (const Claim& claim : State().uiHoldMasks) {
    if (!claim.ui->dbase().isIndependentMask && (!topmost || IsBelow(*topmost, *claim.ui))) topmost = claim.ui.get();
  }
  return topmost;
}

void HandOver(UIBlackMask& mask, UIBehaviour& ui, Action closeCallBack) {
  mask.SetMask(ui, ui.dbase().maskInfo().value_or(UIMaskInfo{}), false, false, std::move(closeCallBack));
}

}  // namespace

void UIMgr::SetUIMask(UIBehaviour& ui, const UIMaskInfo& info, bool isIndependent, Action closeCallBack) {
  if (MaskClaimedBy(ui)) return;
  UIBlackMask& mask = AllocUIMask(isIndependent);
  // Recorded even if the mask stays with a higher window, so that `RemoveUIMask` can pass it on to
  // this one later.
  State().uiHoldMasks.push_back({&ui, &mask});
  const UIBehaviour* holder = GetUI(mask.GetHoldUIName());
  // An inactive holder does not keep the mask. The callback is dropped here; a later handover from
  // `RemoveUIMask` asks the window's `maskCloseFunc` instead.
  if (holder && holder->IsActive() && IsBelow(ui, *holder)) return;
  mask.SetMask(ui, info, isIndependent, true, std::move(closeCallBack));
}

void UIMgr::CheckHoldMask(UIBehaviour& ui, Action closeCallBack) {
  UIBlackMask* mask = MaskClaimedBy(ui);
  if (mask && !mask->IsUIHoldMe(ui)) HandOver(*mask, ui, std::move(closeCallBack));
}

void UIMgr::ResetMaskPos(const UIBehaviour& ui) {
  if (const UIBlackMask* mask = MaskClaimedBy(ui)) mask->ResetMaskPos();
}

void UIMgr::RemoveUIMask(const UIBehaviour& ui) {
  UIBlackMask* mask = MaskClaimedBy(ui);
  if (!mask) return;
  // Erased before the search for a successor, or the leaving window could be chosen again.
  std::erase_if(State().uiHoldMasks, [&](const Claim& claim) { return claim.ui == &ui; });
  if (mask->IsIndependent()) {
    State().uiMasks.emplace_back(mask);
    mask->Reuse();
  } else if (mask->IsUIHoldMe(ui)) {
    UIBehaviour* next = TopmostSharingClaimant();
    if (next) return HandOver(*mask, *next, next->maskCloseFunc());
    mask->Reuse();
  }
}

}  // namespace vostrel

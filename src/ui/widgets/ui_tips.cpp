/*
 * Queues short messages by weight and plays them either as rising toasts or as a marquee. `AddTip`
 * stores or merges a tip and then calls `_TryPlayTip`, which takes the next one through `_GetATip`
 * if the widget can show it. From there tween completions drive everything: each finished step
 * starts the next, repeats a tip whose count is not used up, or returns to `_TryPlayTip`. Tips
 * added before `OnWake` stay queued until it has prepared the widget.
 */
#include "ui/widgets/ui_tips.h"

#include <algorithm>

#include "core/scene/engine_ext.h"
#include "engine/canvas/masks.h"
#include "engine/loop/tween.h"
#include "engine/scene/fields.h"
#include "ui/widgets/ui_text.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIErrorTips, UIGameTips> kRegistration{"UIErrorTips", "UIGameTips"};

constexpr float kFadeInShare = 0.8f;
constexpr float kShortestRunSeconds = 0.01f;

// A speed of 0 gives a time of 0 instead of a division by zero; 100 units at speed 300 take a
// third of a second.
float TravelTime(float distance, float speed) { return speed == 0 ? 0 : distance / speed; }

Tween FadeTo(AlphaGroup* group, float alpha, float seconds) {
  return Tween::To<&AlphaGroup::alpha, &AlphaGroup::SetAlpha>(group, alpha, seconds);
}

float LocalX(const Transform& transform) { return transform.localPosition().x; }

void SetLocalX(Transform& transform, float x) {
  const Vector3 position = transform.localPosition();
  transform.SetLocalPosition({x, position.y, position.z});
}

}  // namespace

void UITipsBase::AddTip(int tipId, std::string_view txt, int priority, int weight, float moveTime, int count) {
  _AddTip({tipId, std::string(txt), {}, count, moveTime}, priority, weight);
}

void UITipsBase::AddTip(int tipId, std::string_view txt, std::string_view color, int priority, int weight) {
  // Count and run time keep their defaults here, so the tip is shown once and a marquee uses its
  // own `moveTime`.
  _AddTip({tipId, std::string(txt), std::string(color)}, priority, weight);
}

void UITipsBase::_AddTip(GameTipData tip, int priority, int weight) {
  // May create an empty list, but a new list has no match and so receives the tip below.
  // `IsHasTips` relies on no list staying empty.
  std::deque<GameTipData>& tips = _weightTips[weight];
  const bool merges = priority == kKeepQueued || priority == kReplaceText;
  const auto queued = merges ? std::ranges::find(tips, tip.id, &GameTipData::id) : tips.end();
  if (queued == tips.end()) {
    tips.push_back(std::move(tip));
  } else if (priority == kReplaceText) {
    // Only the text changes: the waiting tip keeps its place, colour, count and run time. A tip
    // already on display is no longer in the queue and is not found.
    queued->content = std::move(tip.content);
  }
  _TryPlayTip();
}

std::optional<GameTipData> UITipsBase::_GetATip() {
  if (!IsHasTips()) return std::nullopt;
  std::deque<GameTipData>& tips = _weightTips.begin()->second;
  GameTipData tip = std::move(tips.front());
  tips.pop_front();
  if (tips.empty()) _weightTips.erase(_weightTips.begin());
  return tip;
}

void UIErrorTips::Fields(FieldList& fields) {
  fields("toasts", toasts);
  fields("toastTexts", toastTexts);
  fields("appearPos", appearPos);
  fields("appearSpeed", appearSpeed);
  fields("appearToPos", appearToPos);
  fields("stayTime", stayTime);
  fields("disappearTime", disappearTime);
  fields("pushSpeed", pushSpeed);
  fields("pushToPos", pushToPos);
}

void UIErrorTips::OnWake() {
  for (size_t i = 0; i < toasts.size(); ++i) {
    if (!toasts[i]) continue;
    UIErrorTipsData& tip = _tipsData.emplace_back();
    tip.toast = toasts[i];
    if (i < toastTexts.size()) tip.toastText = toastTexts[i];
    tip.alphaGroup = tip.toast->object()->GetOrAddComponent<AlphaGroup>();
  }
  const float rise = appearToPos.y - appearPos.y;
  const float height = _tipsData.empty() ? 0 : _tipsData.front().toast->rect().height;
  _appearToTime = TravelTime(rise, appearSpeed);
  _pushTime = TravelTime(pushToPos.y - appearToPos.y, pushSpeed);
  // The time until the newcomer is one toast height short of its place, where it would begin to
  // cover a resting toast of equal height. A rise of 100, a height of 40 and a speed of 300 give
  // 0.2 s.
  _pushDelayTime = TravelTime(rise - height, appearSpeed);
  _TryPlayTip();
}

void UIErrorTips::_TryPlayTip() {
  UIErrorTipsData* free = nullptr;
  for (UIErrorTipsData& tip : _tipsData) {
    if (!tip.toast) continue;
    // One rise at a time: the tip stays queued, even if another toast is free.
    if (tip.state == UITipsState::Appear) return;
    if (tip.state == UITipsState::Free) free = &tip;
  }
  if (!free) return;
  if (std::optional<GameTipData> next = _GetATip()) {
    free->data = std::move(*next);
    _PlayTipsTween(*free);
  }
}

void UIErrorTips::_PlayTipsTween(UIErrorTipsData& tip) {
  // Must come before the cancelling. A tip that repeats is itself still `Staying` here and may be
  // picked for the push, whose tween is then cancelled below. The cancelling also stops a fade
  // left over from a toast that was freed at the end of its push, which would otherwise end the
  // new show early.
  _PushRestingToast();
  Tween::Cancel(tip.moveTweenId);
  Tween::Cancel(tip.alphaTweenId);
  tip.state = UITipsState::Appear;
  --tip.data.count;
  if (tip.toastText) tip.toastText->SetText(tip.data.content);
  tip.alphaGroup->SetAlpha(0);
  tip.toast->SetAnchoredPosition(appearPos);
  tip.toast->object()->SetActive(true);
  const Tween rise = Tween::MoveAnchored(tip.toast.get(), {appearToPos.x, appearToPos.y, 0}, _appearToTime);
  tip.moveTweenId = rise.OnComplete(_Then(&UIErrorTips::_OnArrived, tip)).id();
  tip.alphaTweenId = FadeTo(tip.alphaGroup.get(), 1, kFadeInShare * _appearToTime).id();
}

void UIErrorTips::_PushRestingToast() {
  const auto tip = std::ranges::find(_tipsData, UITipsState::Staying, &UIErrorTipsData::state);
  if (tip == _tipsData.end()) return;
  tip->state = UITipsState::Push;
  const Tween push = Tween::MoveAnchored(tip->toast.get(), {pushToPos.x, pushToPos.y, 0}, _pushTime);
  tip->moveTweenId = push.SetDelay(_pushDelayTime).OnComplete(_Then(&UIErrorTips::_Free, *tip)).id();
}

void UIErrorTips::_OnArrived(UIErrorTipsData& tip) {
  tip.state = UITipsState::Staying;
  const Tween fade = FadeTo(tip.alphaGroup.get(), 0, disappearTime).SetDelay(stayTime);
  tip.alphaTweenId = fade.OnComplete(_Then(&UIErrorTips::_OnFadedOut, tip)).id();
}

void UIErrorTips::_OnFadedOut(UIErrorTipsData& tip) { tip.data.count >= 1 ? _PlayTipsTween(tip) : _Free(tip); }

void UIErrorTips::_Free(UIErrorTipsData& tip) {
  // The state has to change before `_TryPlayTip`, which looks for a free toast and may take this
  // one at once.
  tip.state = UITipsState::Free;
  tip.toast->object()->SetActive(false);
  _TryPlayTip();
}

Action UIErrorTips::_Then(void (UIErrorTips::*step)(UIErrorTipsData&), UIErrorTipsData& tip) {
  return {this, [this, step, &tip] { (this->*step)(tip); }};
}

void UIGameTips::Fields(FieldList& fields) {
  fields("moveTime", moveTime);
  fields("text", text);
  fields("leftOffset", leftOffset);
  fields("rightOffset", rightOffset);
}

void UIGameTips::OnWake() {
  _halfWidth = rectTransform()->rect().width / 2;
  if (text) text->rectTransform()->SetPivot(EngineExt::VECTOR2_CENTER);
  _isInit = true;
  // With nothing queued, `_TryPlayTip` would blank the text and report completion although no tip
  // had run.
  if (IsHasTips()) _TryPlayTip();
}

void UIGameTips::_TryPlayTip() {
  if (!_isInit || _running || !text) return;
  // When the queue is empty this leaves `_running` empty too, so a tip added from the completion
  // callback starts at once.
  _running = _GetATip();
  if (_running) return _Run();
  text->SetText("");
  Action{_onComplete}();
}

void UIGameTips::_Run() {
  --_running->count;
  text->SetText(_running->content);
  // Needs the new text set and the centred pivot from `OnWake`. With a half width of 200 and a
  // text 100 wide, the reach is 250: the text starts with its left edge at 200, and with an offset
  // of 10 ends at -260, its right edge at -210.
  const float reach = _halfWidth + text->preferredWidth() / 2;
  const float seconds = _running->moveTime > kShortestRunSeconds ? _running->moveTime : moveTime;
  SetLocalX(*text->transform(), reach);
  Tween::To<&LocalX, &SetLocalX>(text->transform(), -reach - leftOffset, seconds)
      .OnComplete({this, &UIGameTips::_OnRunDone});
}

void UIGameTips::_OnRunDone() {
  if (text && _running->count > 0) return _Run();
  // Until this is cleared, `_TryPlayTip` takes the marquee for busy and returns.
  _running.reset();
  _TryPlayTip();
}

}  // namespace vostrel

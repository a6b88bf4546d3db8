#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/delegate.h"
#include "ui/widgets/business_ui.h"

namespace vostrel {

class AlphaGroup;
class UIText;

struct GameTipData {
  int id = 0;
  std::string content;
  /// Kept, but not shown.
  std::string color;
  /// How many more times it is to be shown.
  int count = 1;
  /// Seconds of a marquee's run.
  float moveTime = 0;
};

/// A queue of short messages: the highest weight comes first, and within a weight the oldest.
class UITipsBase : public BusinessUI {
 public:
  /// What a `priority` does when a tip of that id already waits under that weight. Any other adds one more.
  static constexpr int kKeepQueued = 1;
  static constexpr int kReplaceText = 2;

  void AddTip(int tipId, std::string_view txt, int priority, int weight, float moveTime = 0, int count = 1);
  void AddTip(int tipId, std::string_view txt, std::string_view color, int priority, int weight);

  bool IsHasTips() const { return !_weightTips.empty(); }
  /// Called when a marquee has run dry.
  void SetOnComplete(Action func) { _onComplete = std::move(func); }

 protected:
  /// Shows the next tip, unless the widget is busy or has yet to wake.
  virtual void _TryPlayTip() = 0;
  std::optional<GameTipData> _GetATip();

  Action _onComplete;

 private:
  void _AddTip(GameTipData tip, int priority, int weight);

  std::map<int, std::deque<GameTipData>, std::greater<>> _weightTips;  // no list is empty
};

enum class UITipsState { Free, Appear, Staying, Push };

/// Toasts: a message rises while it fades in, stays, and fades out. A newer one pushes the resting one further up. A
/// tip that is queued during a rise waits until a toast comes free or another tip is added.
class UIErrorTips : public UITipsBase {
 public:
  void Fields(FieldList& fields) override;

  std::vector<Weak<RectTransform>> toasts;
  std::vector<Weak<UIText>> toastTexts;
  Vector2 appearPos;
  float appearSpeed = 300;
  Vector2 appearToPos{0, 100};
  float stayTime = 2;
  float disappearTime = 1;
  float pushSpeed = 180;
  Vector2 pushToPos;

 private:
  struct UIErrorTipsData {
    UITipsState state = UITipsState::Free;
    GameTipData data;
    int moveTweenId = 0;
    int alphaTweenId = 0;
    Weak<RectTransform> toast;
    Weak<UIText> toastText;
    Weak<AlphaGroup> alphaGroup;
  };

  void OnWake() override;
  void _TryPlayTip() override;
  void _PlayTipsTween(UIErrorTipsData& tip);
  void _PushRestingToast();
  void _OnArrived(UIErrorTipsData& tip);
  void _OnFadedOut(UIErrorTipsData& tip);
  void _Free(UIErrorTipsData& tip);
  Action _Then(void (UIErrorTips::*step)(UIErrorTipsData&), UIErrorTipsData& tip);

  float _appearToTime = 0;
  float _pushTime = 0;
  float _pushDelayTime = 0;
  std::vector<UIErrorTipsData> _tipsData;  // filled once, so the tweens can refer to its items
};

/// A marquee: one line after another runs from the right edge of its rectangle out at the left.
class UIGameTips : public UITipsBase {
 public:
  void Fields(FieldList& fields) override;

  /// Seconds of a run, for a tip without a time of its own.
  float moveTime = 4;
  Weak<UIText> text;
  /// How far beyond the left edge a run ends.
  float leftOffset = 10;
  /// Stored for the templates' sake: a run always begins at the right edge itself.
  float rightOffset = 10;

 private:
  void OnWake() override;
  void _TryPlayTip() override;
  void _Run();
  void _OnRunDone();

  bool _isInit = false;
  float _halfWidth = 0;
  std::optional<GameTipData> _running;
};

}  // namespace vostrel

#pragma once

// Companions of a filled `UIImage`, which sit on its object.

#include "engine/base/delegate.h"
#include "ui/widgets/business_ui.h"

namespace vostrel {

class UIImage;

/// Runs the fill from one amount to another. Disabling it cancels the run.
class UIAutoFillMount : public BusinessUI {
 public:
  /// Times are in server seconds. The fill starts at the share of the span that has passed, and takes the whole span
  /// to end. `isReverse` has no effect.
  int BeginAutoFill(int startTime, int endTime, bool isReverse, Action func);
  /// Replaces a running fill, and gives the tween's id; 0, after an error line, for an image that is neither filled
  /// nor sliced. `func` may start the next fill.
  int AutoFillAmount(float from, float to, float time, Action func);
  /// Also drops the callback.
  void CancelFill();
  void SetOnComplete(Action func) { _onComplete = std::move(func); }

 protected:
  void OnDisable() override { CancelFill(); }
  void OnDestroy() override;

 private:
  void _OnFilled();

  Action _onComplete;
  int _tweenId = 0;
};

/// Makes the fill flicker between two bounds. Throws on waking unless the image is of the filled type.
class UIRandomFillAmount : public Component {
 public:
  static constexpr float MIN_FILLAMOUNT = 0.3f;
  static constexpr float MAX_FILLAMOUNT = 0.7f;

  void Fields(FieldList& fields) override;

  /// Whole fills a second.
  float speed = 1;

 private:
  void OnWake() override;
  void OnUpdate() override;

  Weak<UIImage> _image;
  float _target = 0;
  bool _isFalling = true;
};

/// Keeps a child of the image on the moving edge of its fill.
class FillAmountFitter : public Component {
 public:
  void Fields(FieldList& fields) override;

  Weak<RectTransform> followObject;
  /// Stored, but without effect.
  Vector2 offset;

 private:
  void OnWake() override;
  void _Follow() const;

  Weak<UIImage> _image;
};

}  // namespace vostrel

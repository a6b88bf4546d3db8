/*
 * Works on the fill amount of the `UIImage` on the same object. `UIAutoFillMount` hands the change
 * to a tween and keeps its id, so that a new run, a disable or a destroy can cancel it.
 * `UIRandomFillAmount` moves the amount itself in each update, while `FillAmountFitter` only
 * listens to the image and moves a child along.
 */
#include "ui/widgets/image_fills.h"

#include <stdexcept>
#include <utility>

#include "app/services/time_mgr.h"
#include "core/log/log.h"
#include "core/scene/engine_ext.h"
#include "engine/loop/random.h"
#include "engine/loop/time.h"
#include "engine/loop/tween.h"
#include "engine/scene/fields.h"
#include "ui/widgets/ui_image.h"
#include "ui/windows/ui_behaviour.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIAutoFillMount, UIRandomFillAmount, FillAmountFitter> kRegistration{
    "UIAutoFillMount", "UIRandomFillAmount", "FillAmountFitter"};

}  // namespace

// With start 100, end 200 and server second 150, the fill starts at 50 / 100 = 0.5 and reaches 1
// after 100 seconds. An empty span starts at 1, which avoids a division by zero. The differences
// are taken in 64 bits, so that they cannot overflow an int.
int UIAutoFillMount::BeginAutoFill(int startTime, int endTime, bool /*isReverse*/, Action func) {
  const auto span = static_cast<float>(int64_t{endTime} - startTime);
  const auto passed = static_cast<float>(int64_t{TimeMgr::serverSecond()} - startTime);
  return AutoFillAmount(span == 0 ? 1 : passed / span, 1, span, std::move(func));
}

int UIAutoFillMount::AutoFillAmount(float from, float to, float time, Action func) {
  Image* image = object()->GetComponent<UIImage>();
  if (!image || (image->type() != ImageType::Filled && image->type() != ImageType::Sliced)) {
    Log::Err<UIBehaviour>("{0}", "UIBehaviour[{0}].Image_AutoFillAmount error, image type mast Image.Type.Filled! ");
    return 0;
  }
  image->SetFillAmount(from);
  // This clears `_onComplete` as well, so the new callback has to be stored after it.
  CancelFill();
  _onComplete = std::move(func);
  const Tween tween = Tween::To<&Image::fillAmount, &Image::SetFillAmount>(image, to, time);
  _tweenId = tween.OnComplete({this, &UIAutoFillMount::_OnFilled}).id();
  return _tweenId;
}

void UIAutoFillMount::CancelFill() {
  Tween::Cancel(std::exchange(_tweenId, 0));
  _onComplete = nullptr;
}

// Id and callback are emptied before the call, because the callback may start the next fill, whose
// own id and callback must survive.
void UIAutoFillMount::_OnFilled() {
  _tweenId = 0;
  std::exchange(_onComplete, nullptr)();
}

void UIAutoFillMount::OnDestroy() {
  BusinessUI::OnDestroy();
  CancelFill();
}

void UIRandomFillAmount::Fields(FieldList& fields) { fields("speed", speed); }

void UIRandomFillAmount::OnWake() {
  auto* image = object()->GetComponent<UIImage>();
  if (!image || image->type() != ImageType::Filled) {
    throw std::runtime_error(Format("UIImage type is error：{0}", EngineExt::GetFullPath(transform())));
  }
  _image = image;
  _target = Random::Range(MIN_FILLAMOUNT, MAX_FILLAMOUNT);
  // The first fall starts from a full image, above the upper bound; later turns pick their targets
  // from the bounds and the current fill.
  image->SetFillAmount(1);
}

void UIRandomFillAmount::OnUpdate() {
  if (!_image) return;
  const float step = speed * Time::deltaTime();
  const float fill = _image->fillAmount() + (_isFalling ? -step : step);
  // The fill turns once it reaches or passes the target. Falling from 0.51 to a target of 0.5 in a
  // step of 0.02 gives 0.49, so the next target is drawn between 0.49 and 0.7.
  if (_isFalling ? fill <= _target : fill >= _target) {
    _isFalling = !_isFalling;
    _target = _isFalling ? Random::Range(MIN_FILLAMOUNT, fill) : Random::Range(fill, MAX_FILLAMOUNT);
  }
  _image->SetFillAmount(fill);
}

void FillAmountFitter::Fields(FieldList& fields) {
  fields("followObject", followObject);
  fields("offset", offset);
}

void FillAmountFitter::OnWake() {
  if (!followObject) {
    return Log::Err<FillAmountFitter>("The followObject is null!, Path:{0}", EngineExt::GetFullPath(transform()));
  }
  if (followObject->parent() != transform()) {
    return Log::Err<FillAmountFitter>("The followObject must be child!, Path:{0}", EngineExt::GetFullPath(transform()));
  }
  followObject->SetAnchors(EngineExt::VECTOR2_CENTER, EngineExt::VECTOR2_CENTER);
  _image = object()->GetComponent<UIImage>();
  if (_image) _image->OnFillAmountUpdated.Add({this, &FillAmountFitter::_Follow});
  // Places the child at once, without waiting for the image's next fill update.
  _Follow();
}

void FillAmountFitter::_Follow() const {
  if (_image && followObject) followObject->SetAnchoredPosition(_image->GetFillAmountPos());
}

}  // namespace vostrel

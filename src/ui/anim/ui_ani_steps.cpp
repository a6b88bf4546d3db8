// The twelve types of step, which only the factory at the end of this file names.

#include "app/services/sound_mgr.h"
#include "core/log/log.h"
#include "core/text/string_utility.h"
#include "engine/canvas/image.h"
#include "engine/canvas/masks.h"
#include "ui/anim/base_ui_ani.h"
#include "ui/anim/ui_ani_mgr.h"
#include "ui/effect/ui_effect_mgr.h"
#include "ui/windows/ui_behaviour.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

/// The numbers of "{a,b,...}", of which one that does not convert is 0; none without the braces.
std::vector<float> ParseBracedNumbers(std::string_view text) {
  // Quotes and blanks go first, so a value stored with quotes around its braces still passes the
  // test below.
  text = StringUtility::Trim(text, " \t\"'\n\r");
  if (!text.starts_with('{') || !text.ends_with('}')) return {};
  return StringUtility::SplitArray<float>(text.substr(1, text.size() - 2), ",");
}

// A wrong count gives the whole fallback, never a partly filled vector: "{10,20}" has two parts
// and is dropped, while "{10,x,0}" has three and becomes 10, 0, 0.
Vector3 ParseValue(std::string_view text, Vector3 fallback) {
  const std::vector<float> parts = ParseBracedNumbers(text);
  return parts.size() == 3 ? Vector3{parts[0], parts[1], parts[2]} : fallback;
}

Color ParseValue(std::string_view text, Color fallback) {
  const std::vector<float> parts = ParseBracedNumbers(text);
  return parts.size() == 4 ? Color{parts[0], parts[1], parts[2], parts[3]} : fallback;
}

float ParseValue(std::string_view text, float fallback) { return StringUtility::ToValue(text, fallback); }

}  // namespace

// Turns the template argument into the virtual type query, final so that a step cannot report
// another type than the one it was declared with.
template <UIAniType kType>
class TypedUIAni : public BaseUIAni {
 public:
  UIAniType aniType() const final { return kType; }
};

/// Tweens one property of the target's component `C`: between two authored values, or by an authored offset.
template <UIAniType kType, class C, auto kGet, auto kSet>
class PropertyUIAni : public TypedUIAni<kType> {
 public:
  using Value = std::remove_cvref_t<std::invoke_result_t<decltype(kGet), C&>>;

  Value from() const { return _from; }
  Value to() const { return _to; }

  // With the component cleared, the next OnUpdateTarget looks it up again, since that fetches one
  // only when none is held.
  void OnReset() override { _component = nullptr; }

 protected:
  using BaseUIAni::_setting;
  using BaseUIAni::_target;

  void OnUpdateTarget(UIBehaviour& ui) override {
    BaseUIAni::OnUpdateTarget(ui);
    // A component still held is kept, whatever the base has done to `_target`.
    if (!_component) _TakeComponent();
  }

  bool OnLoad(const UIAnimSettingData& setting) override {
    if (!_TakeComponent()) return false;
    // Read before the step writes anything. This is the fallback for values left out and the
    // resting value of a looping step.
    _orig = std::invoke(kGet, *_component);
    // `value1` is parsed twice, as an offset here and as a start below; `isRelative` decides later
    // which one counts. The product with zero clears each channel even if a default Value is not
    // zero, so an unreadable offset moves nothing.
    _relative = ParseValue(setting.value1, Value{} * 0.0f);
    _from = ParseValue(setting.value1, _DefaultFrom());
    _to = ParseValue(setting.value2, _DefaultTo());
    return true;
  }

  void OnReadyPlay() override {
    // An absolute step shows its start while it waits for its begin time. A relative one must
    // leave the property alone, because its start is whatever the property holds when it plays.
    if (!_setting->isRelative) _Write(_from);
  }

  void OnPlay() override {
    if (_setting->isRelative) {
      // Sampled at each play and not at load. With an offset of {0,10,0} and the target at y 40,
      // the step runs from 40 to 50; played again from 50, it runs to 60. `_orig` moves along, so
      // that a loop comes to rest at this start.
      _orig = _from = std::invoke(kGet, *_component);
      _to = _from + _relative;
    }
    // A step that cannot play settles through OnStop and completes within this call, as no tween
    // will be there to complete it.
    if (!this->_isCanPlay()) {
      OnStop();
      return this->OnComplete();
    }
    // The tween is given only an end and starts from what the property holds, so the start has to
    // be written first. A relative step is at its start already.
    if (!_setting->isRelative && !_StartsInPlace()) _Write(_from);
    this->_StartTween(_Shape(Tween::To<kGet, kSet>(_component.get(), _to, this->_duration())));
  }

  // A looping step rests where it started, and a relative one has no end before it has begun.
  void OnStop() override {
    // For a step from 0 to 1, Once leaves 1. PingPong and Loop write `_orig`, which for an
    // absolute step is the value found at load and not `_from`.
    if (this->_hasBegun || !_setting->isRelative) _Write(_setting->loopType == UIAniLoopType::Once ? _to : _orig);
  }

  bool _HasTarget() const override { return static_cast<bool>(_component); }

  // Both defaults are asked for after `_orig` has been read. A step that names only its start
  // therefore tweens back to the value the target had at load.
  virtual Value _DefaultFrom() const { return _orig; }
  virtual Value _DefaultTo() const { return _orig; }
  virtual bool _StartsInPlace() const { return false; }
  // The last chance to change the tween before it starts.
  virtual Tween _Shape(Tween tween) const { return tween; }

 private:
  bool _TakeComponent() {
    _component = _target ? _target->template GetComponent<C>() : nullptr;
    return _HasTarget();
  }

  void _Write(Value value) { std::invoke(kSet, *_component, value); }

  Weak<C> _component;
  Value _orig{};
  Value _from{};
  Value _to{};
  // Kept apart from `_from` and `_to`, which a relative step overwrites with absolute values at
  // each play.
  Value _relative{};
};

/// Never completes, and so keeps its animation playing until that is stopped.
class UIAni_Dummy final : public TypedUIAni<UIAniType::Dummy> {};

class UIAni_Move final : public PropertyUIAni<UIAniType::Move, RectTransform, &RectTransform::anchoredPosition3D,
                                              &RectTransform::SetAnchoredPosition3D> {
  // A start whose z reaches this limit is a marker: OnPlay does not write it, and the tween begins
  // where the target is at that moment. {0,0,999} does this, {0,0,998} does not.
  static constexpr float kFromSelfPosZ = 999;

  // Unlike the other transform steps, a move without a readable `value2` ends at Vector3{} and not
  // where it stood at load.
  Vector3 _DefaultTo() const override { return {}; }
  bool _StartsInPlace() const override { return from().z >= kFromSelfPosZ; }
};

class UIAni_Scale final
    : public PropertyUIAni<UIAniType::Scale, Transform, &Transform::localScale, &Transform::SetLocalScale> {};

class UIAni_Rotate final : public PropertyUIAni<UIAniType::Rotate, Transform, &Transform::localEulerAngles,
                                                &Transform::SetLocalEulerAngles> {
  // Read back from the transform, -30 would be 330 and the turn would go the long way round.
  Tween _Shape(Tween tween) const override { return tween.SetFrom(from()); }
};

class UIAni_Color final : public PropertyUIAni<UIAniType::Color, Graphic, &Graphic::color, &Graphic::SetColor> {};

class UIAni_Fill final : public PropertyUIAni<UIAniType::Fill, Image, &Image::fillAmount, &Image::SetFillAmount> {
  bool OnLoad(const UIAnimSettingData& setting) override {
    if (PropertyUIAni::OnLoad(setting)) return true;
    Log::Err<UIAni_Fill>("UI[{0}] wnd[{1}] not found <Image> component, could not Do Fill animation!",
                         _bindUI->uiName(), _target->name());
    return false;
  }

  // The image keeps its amount while the step waits; the start is first written by OnPlay.
  void OnReadyPlay() override {}
  // Values left out mean 0 here, not the image's own amount, so a lone `value2` of 1 fills from 0
  // to 1.
  float _DefaultFrom() const override { return 0; }
  float _DefaultTo() const override { return 0; }
  // SetFrom is given three components, of which a single float uses the first.
  Tween _Shape(Tween tween) const override { return tween.SetFrom({from(), 0, 0}); }
};

/// Fades a target with children through an alpha group, and any other through its graphic.
class UIAni_Alpha final : public TypedUIAni<UIAniType::Alpha> {
  // Loading succeeds even when there is nothing to fade, because the component is looked up only
  // at ready and at play. The defaults, 0 and 1, make a step without values a fade in.
  bool OnLoad(const UIAnimSettingData& setting) override {
    _from = ParseValue(setting.value1, 0.0f);
    _to = ParseValue(setting.value2, 1.0f);
    _group = nullptr;
    _graphic = nullptr;
    return true;
  }

  void OnReadyPlay() override {
    _TakeComponent();
    _Write(_from);
  }

  void OnPlay() override {
    _TakeComponent();
    // With neither a group nor a graphic there is nothing to tween, so the step completes at once
    // and _Write does nothing.
    if (!_isCanPlay() || !(_group || _graphic)) {
      OnStop();
      return OnComplete();
    }
    _Write(_from);
    _StartTween(_group ? TweenAlpha(*_group, _to, _duration()) : TweenAlpha(*_graphic, _to, _duration()));
  }

  // Ends at `_to` for each loop type, unlike the property steps.
  void OnStop() override { _Write(_to); }

  void _TakeComponent() {
    // Tested at ready and again at play, since children may be attached in between. Once a group
    // is held, it takes precedence over the graphic in _Write and in the tween.
    if (_target->transform()->childCount() > 0) {
      _group = _target->GetOrAddComponent<AlphaGroup>();
    } else if (!_graphic) {
      _graphic = _target->GetComponent<Graphic>();
    }
  }

  void _Write(float alpha) const {
    if (_group) {
      _group->SetAlpha(alpha);
    } else if (_graphic) {
      SetGraphicAlpha(*_graphic, alpha);
    }
  }

  float _from = 0;
  float _to = 0;
  Weak<AlphaGroup> _group;
  Weak<Graphic> _graphic;
};

template <UIAniType kType, bool kVisible>
class ActivationUIAni final : public TypedUIAni<kType> {
  void OnPlay() override {
    // Completed before the switch, so whatever SetActive sets off meets a step that has reported
    // its end.
    this->OnComplete();
    if (this->_setting->isRoot) {
      this->_bindUI->SetActive(kVisible);
    } else {
      this->_target->SetActive(kVisible);
    }
  }
};
using UIAni_Active = ActivationUIAni<UIAniType::Active, true>;
using UIAni_InActive = ActivationUIAni<UIAniType::InActive, false>;

/// Completes as its sound starts, so a stop never finds a sound of its own to end.
class UIAni_Sound final : public TypedUIAni<UIAniType::Sound> {
  bool OnLoad(const UIAnimSettingData& setting) override { return StringUtility::TryConvert(setting.value1, _soundId); }

  void OnPlay() override {
    OnComplete();
    SoundMgr::PlaySound(_soundId, true);
  }

  int _soundId = 0;
};

class UIAni_Effect final : public TypedUIAni<UIAniType::Effect> {
  bool OnLoad(const UIAnimSettingData& setting) override {
    // An unreadable position falls back to the default one; only an unreadable effect id fails the
    // load.
    _pos = ParseValue(setting.value2, Vector3{});
    return StringUtility::TryConvert(setting.value1, _effectId);
  }

  void OnPlay() override {
    OnComplete();
    UIMgr::uiEffectMgr().PlayUIEffect(*_bindUI, _setting->target, _effectId, _pos, nullptr, nullptr, false);
  }

  // The step completes while its effect plays on, and it keeps no handle. The effect is therefore
  // named by the same window, target and id that it was started with.
  void OnStop() override { UIMgr::uiEffectMgr().StopEffect(_bindUI->uiName(), _setting->target, _effectId); }

  int _effectId = 0;
  Vector3 _pos;
};

class UIAni_ShowMask final : public TypedUIAni<UIAniType::SetMask> {
  void OnPlay() override {
    OnComplete();
    // The mask belongs to the outermost window: for A inside B inside C, it is set on C.
    UIBehaviour* main = _bindUI.get();
    while (main->parentUI()) main = main->parentUI();
    main->SetMask();
  }
};

// The steps come from the object pool. The switch has no default, so a compiler that checks enum
// switches can point out an enumerator without a case.
BaseUIAni* UIAniFactory::Create(UIAniType aniType) {
  switch (aniType) {
    case UIAniType::Dummy:
      return ObjPool::Get<UIAni_Dummy>();
    case UIAniType::Move:
      return ObjPool::Get<UIAni_Move>();
    case UIAniType::Scale:
      return ObjPool::Get<UIAni_Scale>();
    case UIAniType::Rotate:
      return ObjPool::Get<UIAni_Rotate>();
    case UIAniType::Alpha:
      return ObjPool::Get<UIAni_Alpha>();
    case UIAniType::Color:
      return ObjPool::Get<UIAni_Color>();
    case UIAniType::Active:
      return ObjPool::Get<UIAni_Active>();
    case UIAniType::InActive:
      return ObjPool::Get<UIAni_InActive>();
    case UIAniType::Fill:
      return ObjPool::Get<UIAni_Fill>();
    case UIAniType::Sound:
      return ObjPool::Get<UIAni_Sound>();
    case UIAniType::Effect:
      return ObjPool::Get<UIAni_Effect>();
    case UIAniType::SetMask:
      return ObjPool::Get<UIAni_ShowMask>();
  }
  // Stored types may be any number, so a value outside the enum can get here, and callers have to
  // expect null.
  Log::Err<UIAniMgr>("未知UI动画类型：{0}", static_cast<int>(aniType));
  return nullptr;
}

}  // namespace vostrel

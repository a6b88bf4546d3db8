#pragma once

#include <cstdint>
#include <string>

#include "core/pools/obj_pool.h"
#include "engine/base/signal.h"

namespace vostrel {

/// The kinds of pointer event that a window's child can raise. The scripts use the numbers.
struct UIEventType {
  static constexpr int OnClick = 1;
  static constexpr int OnHover = 2;
  static constexpr int OnPress = 3;
  static constexpr int OnLongPress = 4;
  static constexpr int OnBeginDrag = 5;
  static constexpr int OnDrag = 6;
  static constexpr int OnEndDrag = 7;
  static constexpr int OnBeginDragDrop = 8;
  static constexpr int OnEndDragDrop = 9;
  static constexpr int OnUrl = 10;
  static constexpr int OnDoubleClick = 11;
  static constexpr int Count = 12;
};

enum class UISoundEventType {
  None,
  SoundOnClick,
  SoundOnSubmit,
  SoundOnHover,
  SoundOnPress,
  SoundOnLongPress,
  SoundOnSelect,
  SoundOnScroll,
  SoundOnBeginDrag,
  SoundOnDrag,
  SoundOnEndDrag,
  SoundOnDrop,
  SoundOnBeginDragDrop,
  SoundOnEndDragDrop,
  SoundOnInputChanged,
  SoundOnDropDownChanged,
  SoundOnUrl,
  SoundOnDoubleClick,
  SoundOnToggeClick,
};

struct UIDefaultSound {
  /// The sound of an event for which its window names none; 0 is silence.
  static constexpr int GetSound(UISoundEventType type) {
    using enum UISoundEventType;
    return type == SoundOnClick || type == SoundOnPress || type == SoundOnToggeClick ? 1 : 0;
  }
};

/// What the scripts are told of a pointer event. A window has one for each kind and overwrites it with every event, so
/// they read it during the call.
class UIEventHandler final : public IReusableObj, public Tracked {
 public:
  using Callback = Delegate<void(UIEventHandler&)>;

  void AddRegistration(bool isScript, const Callback& callback);
  void RemoveRegistration(bool isScript, const Callback& callback);
  int nativeEventCount() const { return _nativeEventCount; }
  int scriptEventCount() const { return _scriptEventCount; }

  /// Calls the native callbacks. A window's routing calls only the scripts.
  void Invoke() { _handler(*this); }

  void OnReuse() override;

  int eventType = UIEventType::OnClick;
  UISoundEventType soundType = UISoundEventType::None;
  /// The child that raised the event, by the name under which it was registered.
  std::string fromName;
  /// Whether a hover, a press or a long press begins.
  bool isPress = false;
  /// At the end of a drag and drop: the window that holds the drop target, and the target's path in it.
  std::string uiName;
  std::string toName;
  std::string url;

 private:
  Signal<UIEventHandler&> _handler;
  int _nativeEventCount = 0;
  int _scriptEventCount = 0;
};

}  // namespace vostrel

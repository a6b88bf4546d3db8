#pragma once

#include "engine/base/delegate.h"
#include "engine/canvas/pointer_event.h"

namespace vostrel {

/// Hands a pointer event back after a delay, which runs on while the game is paused. It ends with its holder.
class PointerTimer final : public Tracked {
 public:
  using Handler = Delegate<void(const PointerEvent&)>;

  /// Takes the place of a pending call.
  void Start(int milliseconds, Handler handler, const PointerEvent& event);
  /// Also forgets that it has fired.
  void Cancel();

  bool isPending() const { return _timerId != 0; }
  bool hasFired() const { return _hasFired; }

 private:
  void _Fire(Handler handler, PointerEvent event);

  int _timerId = 0;
  bool _hasFired = false;
};

}  // namespace vostrel

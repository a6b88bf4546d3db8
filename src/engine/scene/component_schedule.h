#pragma once

namespace vostrel {

class Component;

/// The calls that the frame makes on components. Only the frame loop needs this.
class ComponentSchedule {
 public:
  static void RunPendingStarts();
  static void RunUpdates();
  static void RunLateUpdates();

  /// These reach every woken component, disabled ones too.
  static void SendPause(bool paused);
  static void SendFocus(bool focused);
  static void SendQuit();

  /// Carries out what `Destroy` was asked for, then frees everything destroyed since the last call.
  static void RunDestruction();

 private:
  friend class Component;
  struct Lists;

  static void Enlist(Component& component);
};

}  // namespace vostrel

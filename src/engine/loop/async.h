#pragma once

#include <vector>

#include "engine/base/delegate.h"

namespace vostrel {

/// Something that finishes in a later frame. Share it by `shared_ptr`, which a routine can `co_await`.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;

  bool isDone() const { return _done; }
  /// From 0 to 1.
  virtual float progress() const { return _done ? 1 : 0; }

  /// Calls back on the main thread once it is done, and never inside this call.
  void WhenDone(Action callback);

  /// For whoever carries the operation out: marks it done and calls those who wait.
  void Complete();

 private:
  std::vector<Action> _waiting;
  bool _done = false;
};

/// Runs `work` on a worker thread and then `report` on the main thread, at the beginning of a later frame; on the fixed
/// clock that is always the next one, in the order of the calls. `work` must touch no scene state and have no owner.
/// An exception from it is logged, and `report` still runs. Both are released on the main thread.
void RunInBackground(Action work, Action report);

/// Runs the action at the beginning of the next frame. Any thread may call this, with an action that has no owner.
void PostToMainThread(Action action);

/// The frame loop's side of the two above. Stopping drops the work that has not begun and joins the workers.
void ReportFinishedWork();
void StopBackgroundWork();

}  // namespace vostrel

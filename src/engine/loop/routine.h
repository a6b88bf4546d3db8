#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "engine/base/weak.h"
#include "engine/loop/async.h"

namespace vostrel {

class Component;
struct RunningRoutine;

/// Work that spans frames, written top to bottom:
///
///     Routine Door::Open() {
///       co_await Seconds{0.2f};
///       co_await Swing();   // a nested routine: it stops with this one, and its exception comes out here
///     }
///
/// It does nothing until it is started or awaited. Take parameters by value, and do not write one as a capturing
/// lambda: references and captures are gone after the first wait. Inside a `co_await` expression let lambdas capture by
/// reference only, since g++ 12 destroys other captures twice.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    static void* operator new(size_t size);
    static void operator delete(void* memory, size_t size);

    RunningRoutine* running = nullptr;
    std::coroutine_handle<promise_type> outer;
    std::exception_ptr exception;
  };
  using Frame = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, nullptr)) {}
  Routine& operator=(Routine other) noexcept {
    std::swap(_frame, other._frame);
    return *this;
  }
  ~Routine() {
    if (_frame) _frame.destroy();
  }

  bool await_ready() const { return !_frame; }
  void await_suspend(Frame outer) const;
  void await_resume() const;

 private:
  friend struct RunningRoutine;

  explicit Routine(Frame frame) : _frame(frame) {}

  Frame _frame;
};

/// Names a started routine, and is true until that ends or is stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit operator bool() const { return static_cast<bool>(_running); }

 private:
  friend RoutineHandle StartRoutine(Component* host, Routine routine);
  friend void StopRoutine(RoutineHandle handle);

  Weak<RunningRoutine> _running;
};

/// Runs the first step before it returns. The routine dies with its host, or when the host's object is deactivated; an
/// inactive object starts none, with an error line. An exception that leaves the routine is logged.
RoutineHandle StartRoutine(Component* host, Routine routine);

/// Works from anywhere, and on a routine that has ended. One that is running goes on to its next wait. Its locals are
/// destroyed, so scope guards in it run.
void StopRoutine(RoutineHandle handle);

/// The frame loop's side: resumes the routines whose wait for this part of the frame is over, oldest first.
enum class RoutinePhase { FixedStep, Update, EndOfFrame };
void ResumeRoutines(RoutinePhase phase);

/// What the things to wait for share. They hold no state, so one can serve many routines at once.
struct RoutineWait {
  bool await_ready() const { return false; }
  void await_resume() const {}

 protected:
  using Condition = bool (*)(const void* context);

  static void Suspend(Routine::Frame frame, RoutinePhase phase, float seconds = 0, Condition condition = nullptr,
                      const void* context = nullptr);
};

struct NextFrame : RoutineWait {
  void await_suspend(Routine::Frame frame) const { Suspend(frame, RoutinePhase::Update); }
};

struct FixedStep : RoutineWait {
  void await_suspend(Routine::Frame frame) const { Suspend(frame, RoutinePhase::FixedStep); }
};

struct EndOfFrame : RoutineWait {
  void await_suspend(Routine::Frame frame) const { Suspend(frame, RoutinePhase::EndOfFrame); }
};

/// Of scaled time, and at least until the next frame.
struct Seconds : RoutineWait {
  constexpr explicit Seconds(float length) : seconds(length) {}
  void await_suspend(Routine::Frame frame) const { Suspend(frame, RoutinePhase::Update, seconds); }

  float seconds;
};

/// Until a condition holds. It is asked now and then once in every later frame.
template <class F>
struct Until : RoutineWait {
  explicit Until(F holds) : condition(std::move(holds)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Frame frame) const {
    const Condition ask = [](const void* self) -> bool { return static_cast<const Until*>(self)->condition(); };
    Suspend(frame, RoutinePhase::Update, 0, ask, this);
  }

  F condition;
};

/// Until the operation is done; not at all for null.
template <class T>
  requires std::is_base_of_v<AsyncOperation, T>
auto operator co_await(const std::shared_ptr<T>& operation) {
  return Until([operation] { return !operation || operation->isDone(); });
}

/// Until a routine that runs by itself has ended or been stopped.
inline auto operator co_await(RoutineHandle other) {
  return Until([other] { return !other; });
}

}  // namespace vostrel

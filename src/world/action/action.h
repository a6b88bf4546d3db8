#pragma once

#include <cstddef>
#include <string_view>

#include "core/pools/obj_pool.h"
#include "engine/base/names.h"
#include "engine/base/weak.h"
#include "world/action/action_data.h"

namespace vostrel {

class ActionSet;
class Actor;

/// One step of a running action set. It is initialised, started, updated in every later frame until it is finished,
/// ended once and released.
///
/// Any call out of `Start` or `Update` may cancel or stop the set, or unload the actor. `End` then runs inside that
/// call, but the action, its set and its actor stay readable until the walk is over (see `ActionWalk`): ask `isEnded`
/// before starting anything that `End` would have stopped.
class IAstAction : public IReusableObj, public Tracked {
 public:
  virtual bool isFinished() const = 0;
  virtual bool isEnded() const = 0;
  virtual bool stopWhenCancel() const = 0;

  virtual void Initialize(Actor& actor, ActionSet& actionSet, const ActionData& data) = 0;
  virtual void Start() = 0;
  virtual void Update(float deltaTime) = 0;
  virtual void End(bool isCancel) = 0;
  virtual void Release() = 0;
  virtual bool IsCanEnd() const = 0;
};

/// The action types by name, and their idle instances.
class ActionPool {
 public:
  using Lender = IAstAction* (*)();
  using Reserver = void (*)(size_t count);

  /// A name that is taken is refused with an error line.
  static void AddActionType(std::string_view typeName, Lender lend, Reserver reserve = nullptr);
  /// Null for a name that is not registered.
  static IAstAction* GetAction(std::string_view typeName);
  static bool IsKnown(std::string_view typeName);
  /// Has the pool of the type own at least `count` actions. A name that is not registered, or that has no pool to
  /// size, is ignored.
  static void Reserve(std::string_view typeName, size_t count);
  /// Runs the action's `OnReuse` and expires its handles, which ends the timers and callbacks that it owns.
  static void Release(IAstAction& action) { ObjPool::Reuse(&action); }
};

/// The base of the action class `T`. An override calls the function that it overrides.
template <class T>
class ActionBase : public IAstAction {
 public:
  static IAstAction* Lend() { return ObjPool::Get<T>(); }
  static void Reserve(size_t count) { ObjPool::Reserve<T>(count); }

  bool isStarted() const { return _isStarted; }
  bool isFinished() const override { return _isFinished; }
  bool isEnded() const override { return _isEnded; }
  bool stopWhenCancel() const override { return _data->stopWhenCancel; }
  bool IsCanEnd() const override { return _isStarted && !_isEnded; }

  void Initialize(Actor& actor, ActionSet& actionSet, const ActionData& data) override {
    _actor = &actor;
    _ast = &actionSet;
    _data = &data;
    _isStarted = _isFinished = _isEnded = false;
  }
  void Start() override { _isStarted = true; }
  void Update(float /*deltaTime*/) override {}
  void End(bool /*isCancel*/) override { _isEnded = true; }
  void Release() override { ActionPool::Release(*this); }
  void OnReuse() override {
    _actor = nullptr;
    _ast = nullptr;
    _data = nullptr;
  }

 protected:
  /// The set ends the action in its next update.
  void Finish() { _isFinished = true; }

  /// All three are good from `Initialize` until the release.
  Actor* _actor = nullptr;
  ActionSet* _ast = nullptr;
  const ActionData* _data = nullptr;

 private:
  bool _isStarted = false;
  bool _isFinished = false;
  bool _isEnded = false;
};

/// Lets action-set files name the types: `const ActionRegistration<ActionSound> kRegistration;` in their source file.
template <class... Types>
struct ActionRegistration {
  ActionRegistration() { (ActionPool::AddActionType(TypeName<Types>(), &Types::Lend, &Types::Reserve), ...); }
};

}  // namespace vostrel

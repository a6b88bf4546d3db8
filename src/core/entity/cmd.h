#pragma once

#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "core/entity/type_hash_code.h"
#include "core/log/log.h"
#include "core/pools/obj_pool.h"
#include "engine/base/delegate.h"
#include "engine/base/format.h"
#include "engine/base/immortal.h"
#include "engine/base/names.h"
#include "engine/base/scope_exit.h"

namespace vostrel {

/// A request on its way from the code that knows what should happen to the one service that knows how.
class ICmd : public IReusableObj {
 public:
  /// The type key of the class whose handler gets the command.
  virtual int cmdId() const = 0;
  virtual void Init() = 0;
};

/// Routes each command class to its one handler. Every result type has a table of its own.
template <class TResult = void>
class CmdHandler {
 public:
  template <class T>
  static void AddHandler(Delegate<TResult(T&)> handler) {
    struct Handler : Delegate<TResult(T&)> {};
    const Route route = [](ICmd& cmd) { return Immortal<Handler>()(dynamic_cast<T&>(cmd)); };
    if (Immortal<Routes>().emplace(TypeHashCode<T>::GetTypeHashCode(), route).second) {
      Immortal<Handler>() = {std::move(handler)};
    } else {
      Logger::Err("Cmd is registered：type = {0}", TypeName<T>());
    }
  }

  static TResult Call(ICmd& cmd) {
    const Routes& routes = Immortal<Routes>();
    if (const auto found = routes.find(cmd.cmdId()); found != routes.end()) return found->second(cmd);
    Logger::Err("Cmd is not registered!");
    return TResult();
  }

 private:
  using Route = TResult (*)(ICmd&);
  struct Routes : std::unordered_map<int, Route> {};
};

/// The base of the pooled command `TCmd`: take it with `CmdUtility::GetCmd`, fill it, call it and touch it no more.
template <class TCmd>
class Cmd : public ICmd {
 public:
  int cmdId() const final { return GetCmdId(); }
  void Init() override {}
  void OnReuse() override {}

  virtual void Call() { Call<void>(); }

  template <class TResult>
  TResult Call() {
    OnPreCall();
    const ScopeExit afterCall([this] { OnAfterCall(); });
    return CmdHandler<TResult>::Call(*this);
  }

  /// Hands the command back to the pool of its class.
  virtual void Recycle() = 0;

 protected:
  virtual void OnPreCall() {}
  /// Runs after a handler that failed, too.
  virtual void OnAfterCall() { Recycle(); }
  /// A derived command goes to the handler of `TCmd` unless it answers with its own key.
  virtual int GetCmdId() const { return TypeHashCode<TCmd>::GetTypeHashCode(); }
};

/// A command with one shared instance, filled and called again and again. Its handler copies the fields first, since
/// whatever it calls may issue the same command.
template <class TCmd>
class SingletonCmd : public Cmd<TCmd> {
 public:
  static TCmd& Instance() {
    TCmd& instance = Immortal<TCmd>();
    if (!std::exchange(instance._isInstance, true)) static_cast<ICmd&>(instance).Init();
    return instance;
  }

  void Recycle() override {
    if (_isInstance) throw std::logic_error(Format("SingletonCmd<{0}> object ban on recycling!", TypeName<TCmd>()));
  }

 protected:
  void OnAfterCall() override {
    if (!_isInstance) Recycle();
  }

 private:
  bool _isInstance = false;
};

struct CmdUtility {
  template <class T>
  static T* GetCmd() {
    T* cmd = ObjPool::Get<T>();
    static_cast<ICmd*>(cmd)->Init();
    return cmd;
  }
};

}  // namespace vostrel

#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/base/delegate.h"
#include "engine/lua/lua_convert.h"

namespace vostrel {

class LuaValue;

/// One protected call on the main Lua thread: push a function and its arguments, then run. It leaves the stack as it
/// found it, whatever happens. While no state is open, nothing can be pushed.
class LuaCall {
 public:
  LuaCall();
  ~LuaCall();
  LuaCall(const LuaCall&) = delete;
  LuaCall& operator=(const LuaCall&) = delete;

  lua_State* lua() const { return _lua; }

  /// False for nil.
  bool PushFunction(const LuaValue& function);
  /// Pushes the value at a path such as "UI.OpenUI" from the globals, or nil.
  LuaType PushGlobal(std::string_view dottedName);

  /// Calls the pushed function with all that was pushed after it. A Lua error is thrown as a LuaError.
  void Run();

  /// Pushes the arguments and runs. Gives the first result, or R() when that is not an R.
  template <class R, class... Args>
  R Finish(Args&&... args) {
    (PushLua(_lua, args), ...);
    Run();
    if constexpr (!std::is_void_v<R>) {
      static_assert(!std::same_as<R, std::string_view>, "The text would not outlive the call.");
      return LuaConvert<R>::Match(_lua, slot()) == LuaMatch::None ? R() : LuaConvert<R>::Read(_lua, slot());
    }
  }

  /// The stack position of the first pushed value, and then of the result.
  int slot() const { return _slot; }

 private:
  lua_State* _lua;
  int _top = 0;
  int _slot = 0;
};

/// A counted reference that keeps a Lua value alive. It is one pointer, cheap to copy, and belongs to the main thread.
/// It is nil when default-constructed and once its state has closed.
class LuaValue {
 public:
  LuaValue() = default;
  LuaValue(std::nullptr_t) {}
  LuaValue(lua_State* lua, int index);
  LuaValue(const LuaValue& other) noexcept;
  LuaValue(LuaValue&& other) noexcept : _slot(std::exchange(other._slot, nullptr)) {}
  LuaValue& operator=(LuaValue other) noexcept {
    std::swap(_slot, other._slot);
    return *this;
  }
  ~LuaValue();

  template <class T>
  static LuaValue From(T&& value) {
    LuaCall scope;
    if (!scope.lua()) return {};
    PushLua(scope.lua(), value);
    return {scope.lua(), scope.slot()};
  }

  /// The value as a T, or T() when it is not one.
  template <class T>
  T As() const {
    LuaCall scope;
    if (!scope.lua()) return T();
    Push(scope.lua());
    const bool suits = LuaConvert<T>::Match(scope.lua(), scope.slot()) != LuaMatch::None;
    return suits ? LuaConvert<T>::Read(scope.lua(), scope.slot()) : T();
  }

  LuaType type() const;
  explicit operator bool() const { return type() != LuaType::Nil; }
  /// Lua's `rawequal`.
  bool operator==(const LuaValue& other) const;
  /// Lua's `tostring`.
  std::string ToString() const;
  void Push(lua_State* lua) const;

 private:
  struct Slot;
  Slot* _slot = nullptr;
};

/// A script's function. Calling a nil one does nothing; a Lua error is thrown as a LuaError. The call may destroy
/// this reference.
class LuaFunction : public LuaValue {
 public:
  using LuaValue::LuaValue;

  template <class... Args>
  void Call(Args&&... args) const {
    Invoke<void>(args...);
  }

  /// Gives the first result, or R() when that is not an R.
  template <class R, class... Args>
  R Invoke(Args&&... args) const {
    LuaCall call;
    return call.PushFunction(*this) ? call.Finish<R>(args...) : R();
  }
};

/// A script's table.
class LuaTable : public LuaValue {
 public:
  using LuaValue::LuaValue;

  /// Reads a field as a script would, inherited ones included.
  LuaValue operator[](std::string_view name) const;
};

/// A function or table parameter takes nil too.
template <class T>
struct LuaReferenceConvert {
  static void Push(lua_State* lua, const T& value) { value.Push(lua); }
  static T Read(lua_State* lua, int index);
  static LuaMatch Match(lua_State* lua, int index);
};

template <>
struct LuaConvert<LuaValue> : LuaReferenceConvert<LuaValue> {};
template <>
struct LuaConvert<LuaFunction> : LuaReferenceConvert<LuaFunction> {};
template <>
struct LuaConvert<LuaTable> : LuaReferenceConvert<LuaTable> {};

/// A native callback without arguments in a script's hands, where it can be called or handed back.
struct LuaCallback : Tracked {
  explicit LuaCallback(Action callback) : callback(std::move(callback)) {}
  Action callback;
};

template <>
struct LuaConvert<Action> {
  static void Push(lua_State* lua, const Action& callback);
  static Action Read(lua_State* lua, int index);
  static LuaMatch Match(lua_State* lua, int index);
};

/// A Lua function inside a delegate. Two of them are equal when they call the same function.
template <class R, class... Args>
struct LuaFunctionCaller {
  LuaFunction function;

  R operator()(Args... args) const { return function.Invoke<R>(args...); }
  bool operator==(const LuaFunctionCaller&) const = default;
};

/// A callback parameter takes a Lua function, or nil for none.
template <class R, class... Args>
struct LuaConvert<Delegate<R(Args...)>> {
  static Delegate<R(Args...)> Read(lua_State* lua, int index) {
    LuaFunction function = LuaConvert<LuaFunction>::Read(lua, index);
    if (!function) return {};
    return LuaFunctionCaller<R, Args...>{std::move(function)};
  }
  static LuaMatch Match(lua_State* lua, int index) { return LuaConvert<LuaFunction>::Match(lua, index); }
};

/// A parameter that takes no argument: the name that the binder registered for the member being called, so that what
/// the member reports names it as the script does.
struct LuaMemberName {
  std::string_view text;

  operator std::string_view() const { return text; }
};

/// As a bound function's last parameter: all the remaining arguments, counted from 0. Valid during the call.
class LuaArgs {
 public:
  LuaArgs(lua_State* lua, int first);

  int size() const { return _size; }
  LuaType type(int i) const { return i < _size ? LuaStack::TypeAt(_lua, _first + i) : LuaType::Nil; }
  template <class T>
  decltype(auto) Get(int i) const {
    return LuaConvert<T>::Read(_lua, _first + i);
  }
  /// Fills a format's placeholders with the arguments from `first` on. Nil is the empty text.
  std::string Format(std::string_view format, int first = 0) const;
  /// The Lua thread that made the call.
  lua_State* lua() const { return _lua; }

 private:
  lua_State* _lua;
  int _first;
  int _size;
};

template <>
struct LuaConvert<LuaArgs> {
  static LuaArgs Read(lua_State* lua, int index) { return {lua, index}; }
  static LuaMatch Match(lua_State*, int) { return LuaMatch::Exact; }
};

}  // namespace vostrel

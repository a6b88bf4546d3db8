#pragma once

#include <array>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/lua/lua_value.h"
#include "engine/math/vector.h"

extern "C" int lua_gettop(lua_State* lua);

namespace vostrel {

struct LuaClassInfo;

/// A function, method or field pointer with its type erased.
struct LuaTarget {
  template <class Pointer>
  static LuaTarget Of(Pointer pointer) {
    static_assert(sizeof(Pointer) <= sizeof(LuaTarget));
    LuaTarget target{};
    __builtin_memcpy(&target, &pointer, sizeof pointer);
    return target;
  }
  template <class Pointer>
  Pointer As() const {
    Pointer pointer;
    __builtin_memcpy(&pointer, this, sizeof pointer);
    return pointer;
  }

  void* words[2];
};

/// What the dispatcher knows of a C++ signature. All members with one signature share it and its code.
struct LuaSignature {
  using Matcher = LuaMatch (*)(lua_State*, int);

  /// Reads the arguments, calls the target and returns the number of results pushed.
  int (*call)(lua_State*, const LuaTarget&);
  /// Pushes the results' default values.
  int (*pushNeutral)(lua_State*);
  const Matcher* parameters;
  int parameterCount;
  int requiredCount;
  bool isVariadic;
};

/// Pushes a function's result. A tuple or pair is several results.
template <class R>
struct LuaResults {
  static int Push(lua_State* lua, const R& result) {
    if constexpr (requires { std::tuple_size<R>::value; }) {
      std::apply([lua](const auto&... values) { (PushLua(lua, values), ...); }, result);
      return std::tuple_size_v<R>;
    } else {
      PushLua(lua, result);
      return 1;
    }
  }
  static int PushNeutral(lua_State* lua) {
    if constexpr (LuaObject<R> || !std::is_default_constructible_v<R>) {
      return 0;
    } else {
      return Push(lua, R());
    }
  }
};

template <>
struct LuaResults<void> {
  static int PushNeutral(lua_State*) { return 0; }
};

template <class T>
inline constexpr bool kLuaOmittable = std::same_as<T, LuaArgs>;
template <class T>
inline constexpr bool kLuaOmittable<std::optional<T>> = true;

/// Reads the name from the member's closure.
std::string_view LuaCallingMember(lua_State* lua);

template <>
struct LuaConvert<LuaMemberName> {
  static LuaMemberName Read(lua_State* lua, int /*index*/) { return {LuaCallingMember(lua)}; }
  /// Never asked: the name is no argument.
  static LuaMatch Match(lua_State*, int) { return LuaMatch::Exact; }
};

template <class T>
inline constexpr bool kLuaFromStack = !std::same_as<T, LuaMemberName>;

/// Where each parameter's argument lies on the stack, from 0; a parameter that takes none gets the next one's place.
template <class... Params>
constexpr auto kLuaStackPositions = [] {
  std::array<int, sizeof...(Params)> positions{};
  int next = 0;
  size_t i = 0;
  ((positions[i++] = kLuaFromStack<Params> ? next++ : next), ...);
  return positions;
}();

template <class... Params, size_t... kIndex>
auto LuaPositionsOf(std::index_sequence<kIndex...>)
    -> std::integer_sequence<int, kLuaStackPositions<Params...>[kIndex]...>;

template <class... Params>
using LuaPositions = decltype(LuaPositionsOf<Params...>(std::index_sequence_for<Params...>()));

/// The code behind every target of type Pointer, whose parameters (the object first, for a method) are Params.
template <class Pointer, class R, class Positions, class... Params>
struct LuaThunk;

template <class Pointer, class R, int... kAt, class... Params>
struct LuaThunk<Pointer, R, std::integer_sequence<int, kAt...>, Params...> {
  template <class Self, class... Args>
  static R CallMember(Pointer member, Self& self, Args&&... args) {
    return (self.*member)(static_cast<Args&&>(args)...);
  }

  [[gnu::always_inline]] static R Invoke([[maybe_unused]] lua_State* lua, Pointer pointer) {
    if constexpr (std::is_member_pointer_v<Pointer>) {
      return CallMember(pointer, LuaConvert<Params>::Read(lua, kAt + 1)...);
    } else {
      return pointer(LuaConvert<Params>::Read(lua, kAt + 1)...);
    }
  }

  static int Call(lua_State* lua, const LuaTarget& target) {
    if constexpr (std::is_void_v<R>) {
      Invoke(lua, target.As<Pointer>());
      return 0;
    } else {
      return LuaResults<std::remove_cvref_t<R>>::Push(lua, Invoke(lua, target.As<Pointer>()));
    }
  }

  /// The same for one known target, which is then called directly.
  template <Pointer kPointer>
  static int CallFixed(lua_State* lua) {
    if constexpr (std::is_void_v<R>) {
      Invoke(lua, kPointer);
      return 0;
    } else {
      return LuaResults<std::remove_cvref_t<R>>::Push(lua, Invoke(lua, kPointer));
    }
  }

  static constexpr int RequiredCount() {
    int count = 0;
    ((count = kLuaOmittable<Params> || !kLuaFromStack<Params> ? count : kAt + 1), ...);
    return count;
  }

  static constexpr int kStackCount = (0 + ... + int{kLuaFromStack<Params>});

  static constexpr auto kParameters = [] {
    std::array<LuaSignature::Matcher, kStackCount + 1> matchers{};
    size_t i = 0;
    ((kLuaFromStack<Params> ? void(matchers[i++] = &LuaConvert<Params>::Match) : void()), ...);
    return matchers;
  }();
  static constexpr LuaSignature kSignature{&Call,
                                           &LuaResults<std::remove_cvref_t<R>>::PushNeutral,
                                           kParameters.data(),
                                           kStackCount,
                                           RequiredCount(),
                                           (std::same_as<Params, LuaArgs> || ...)};
};

template <class R, class... Params>
auto LuaThunkFor(R (*)(Params...))
    -> LuaThunk<R (*)(Params...), R, LuaPositions<std::remove_cvref_t<Params>...>, std::remove_cvref_t<Params>...>;
template <class R, class Self, class... Params>
auto LuaThunkFor(R (Self::*)(Params...))
    -> LuaThunk<R (Self::*)(Params...), R, LuaPositions<Self, std::remove_cvref_t<Params>...>, Self,
                std::remove_cvref_t<Params>...>;
template <class R, class Self, class... Params>
auto LuaThunkFor(R (Self::*)(Params...) const)
    -> LuaThunk<R (Self::*)(Params...) const, R, LuaPositions<Self, std::remove_cvref_t<Params>...>, Self,
                std::remove_cvref_t<Params>...>;

/// The same target with its last parameter, a vector, given as its numbers instead.
template <auto kTarget, class Vector, class Front, class Axes>
struct LuaSpreadVector;

template <auto kTarget, class Vector, class... Front, size_t... kAxis>
struct LuaSpreadVector<kTarget, Vector, std::tuple<Front...>, std::index_sequence<kAxis...>> {
  template <size_t>
  using Number = float;

  static decltype(auto) Call(Front... front, Number<kAxis>... axes) {
    return std::invoke(kTarget, static_cast<Front&&>(front)..., Vector{axes...});
  }
};

template <class Tuple, size_t... kIndex>
auto LuaTake(std::index_sequence<kIndex...>) -> std::tuple<std::tuple_element_t<kIndex, Tuple>...>;

template <auto kTarget, class... Params>
auto LuaSpreadLast() {
  using All = std::tuple<Params...>;
  using Vector = std::remove_cvref_t<std::tuple_element_t<sizeof...(Params) - 1, All>>;
  static_assert(std::same_as<Vector, Vector2> || std::same_as<Vector, Vector3>, "The last parameter is no vector.");
  using Front = decltype(LuaTake<All>(std::make_index_sequence<sizeof...(Params) - 1>()));
  return LuaSpreadVector<kTarget, Vector, Front, std::make_index_sequence<std::same_as<Vector, Vector2> ? 2 : 3>>();
}

template <auto kTarget, class R, class... Params>
auto LuaSpreadFor(R (*)(Params...)) -> decltype(LuaSpreadLast<kTarget, Params...>());
template <auto kTarget, class R, class Self, class... Params>
auto LuaSpreadFor(R (Self::*)(Params...)) -> decltype(LuaSpreadLast<kTarget, Self&, Params...>());

/// The dispatcher of every member, which reads its member from its upvalue.
int LuaDispatch(lua_State* lua);
/// Answers what a direct call raised, as the dispatcher would have for the member's only overload.
int LuaAnswerDirectFault(lua_State* lua, int count, std::exception_ptr fault);

/// A member with one overload and nothing to fill in, called with exactly its required arguments, skips the
/// dispatcher's look-ups and indirect calls; any other call is the dispatcher's.
template <auto kTarget, class Thunk>
int LuaCallDirect(lua_State* lua) {
  constexpr int kCount = Thunk::kSignature.requiredCount;
  if (lua_gettop(lua) != kCount) return LuaDispatch(lua);
  std::exception_ptr fault;
  // Only C++ exceptions: a Lua error unwinds through here too, and must pass untouched.
  try {
    return Thunk::template CallFixed<kTarget>(lua);
  } catch (const std::exception&) {
    fault = std::current_exception();
  }
  return LuaAnswerDirectFault(lua, kCount, std::move(fault));
}

/// Something that a script can call.
struct LuaCallable {
  template <class R, class... Params>
  static LuaCallable Of(R (*function)(Params...)) {
    return _Make<R, Params...>(function);
  }
  template <class R, class Self, class... Params>
  static LuaCallable Of(R (Self::*method)(Params...)) {
    return _Make<R, Self, Params...>(method);
  }
  template <class R, class Self, class... Params>
  static LuaCallable Of(R (Self::*method)(Params...) const) {
    return _Make<R, Self, Params...>(method);
  }
  template <class Lambda>
    requires std::is_class_v<Lambda>
  static LuaCallable Of(Lambda lambda) {
    return Of(+lambda);
  }

  /// A callable with code of its own as well, for a direct call.
  template <auto kTarget>
  static LuaCallable Fixed() {
    using Thunk = decltype(LuaThunkFor(kTarget));
    LuaCallable callable = Of(kTarget);
    callable.direct = &LuaCallDirect<kTarget, Thunk>;
    return callable;
  }

  const LuaSignature* signature;
  LuaTarget target;
  /// Null but for a callable made by `Fixed`.
  int (*direct)(lua_State*) = nullptr;

 private:
  template <class R, class... Params, class Pointer>
  static LuaCallable _Make(Pointer pointer) {
    using Positions = LuaPositions<std::remove_cvref_t<Params>...>;
    return {&LuaThunk<Pointer, R, Positions, std::remove_cvref_t<Params>...>::kSignature, LuaTarget::Of(pointer)};
  }
};

/// Picks one of several functions or methods with one name: `Overload<void(int)>(&Window::Show)`.
template <class Signature>
constexpr auto Overload(Signature* function) {
  return function;
}
template <class Signature, class Self>
constexpr auto Overload(Signature Self::*method) {
  return method;
}

/// Declares the members of an exported class. Declaring a name again adds an overload. A target is a function, a
/// method, or a lambda without captures; where an object is needed, it is the first parameter, by reference.
class LuaClass {
 public:
  /// Told of a call on a dead object, with the member's name and the arguments after the object.
  using DeadHandler = void (*)(std::string_view member, LuaArgs args);

  explicit LuaClass(LuaClassInfo& info) : _info(info) {}

  /// `Class.Name(...)`. The defaults are those of the last parameters.
  template <auto kTarget, class... Defaults>
  LuaClass& Function(const char* name, const Defaults&... defaults) {
    return _Add(Kind::Function, name, _Callable<kTarget, sizeof...(Defaults)>(), {LuaValue::From(defaults)...});
  }
  template <class Lambda>
  LuaClass& Function(const char* name, Lambda lambda) {
    return _Add(Kind::Function, name, LuaCallable::Of(lambda));
  }

  /// `object:Name(...)`.
  template <auto kTarget, class... Defaults>
  LuaClass& Method(const char* name, const Defaults&... defaults) {
    return _Add(Kind::Method, name, _Callable<kTarget, sizeof...(Defaults)>(), {LuaValue::From(defaults)...});
  }
  template <class Lambda>
  LuaClass& Method(const char* name, Lambda lambda) {
    return _Add(Kind::Method, name, LuaCallable::Of(lambda));
  }

  /// `object:Name(...)`, whose last parameter, a vector, may also be given as its two or three numbers.
  template <auto kTarget>
  LuaClass& VectorMethod(const char* name) {
    using Spread = decltype(LuaSpreadFor<kTarget>(kTarget));
    return Method<kTarget>(name).template Method<&Spread::Call>(name);
  }

  /// `object.name`, read-only without a setter.
  template <auto kGetter, auto... kSetter>
  LuaClass& Property(const char* name) {
    (_Add(Kind::Setter, name, LuaCallable::Of(kSetter)), ...);
    return _Add(Kind::Getter, name, LuaCallable::Of(kGetter));
  }
  template <class Getter, class... Setter>
  LuaClass& Property(const char* name, Getter getter, Setter... setter) {
    (_Add(Kind::Setter, name, LuaCallable::Of(setter)), ...);
    return _Add(Kind::Getter, name, LuaCallable::Of(getter));
  }

  /// `object.name` for a public data member, read and write.
  template <auto kField>
  LuaClass& Field(const char* name) {
    return _Field<kField>(name, kField);
  }

  /// `Class.name`, read-only without a setter.
  template <auto kGetter, auto... kSetter>
  LuaClass& StaticProperty(const char* name) {
    (_Add(Kind::StaticSetter, name, LuaCallable::Of(kSetter)), ...);
    return _Add(Kind::StaticGetter, name, LuaCallable::Of(kGetter));
  }
  template <class Getter, class... Setter>
  LuaClass& StaticProperty(const char* name, Getter getter, Setter... setter) {
    (_Add(Kind::StaticSetter, name, LuaCallable::Of(setter)), ...);
    return _Add(Kind::StaticGetter, name, LuaCallable::Of(getter));
  }

  /// `Class.name` for a value that never changes.
  template <class T>
  LuaClass& Constant(const char* name, const T& value) {
    return _AddConstant(name, LuaValue::From(value));
  }

  /// `Class.New(...)`, and `Class(...)`: an object that the script owns.
  template <LuaObject T, class... Params>
  LuaClass& Constructor(const char* name = "New") {
    return Function(name, [](Params... args) { return std::make_shared<T>(args...); });
  }

  /// Using a dead object of this class, or of one derived from it, is no longer a Lua error: the handler is told, and
  /// the member gives its result type's default value.
  LuaClass& WhenDead(DeadHandler handler);
  /// What the member declared last gives for a dead object instead of that default.
  template <class T>
  LuaClass& DeadResult(const T& value) {
    return _SetDeadResult(LuaValue::From(value));
  }

  enum class Kind : uint8_t { Function, Method, Getter, Setter, StaticGetter, StaticSetter };

 private:
  /// Only a target without defaults can be called directly.
  template <auto kTarget, size_t kDefaults>
  static LuaCallable _Callable() {
    if constexpr (kDefaults == 0) {
      return LuaCallable::Fixed<kTarget>();
    } else {
      return LuaCallable::Of(kTarget);
    }
  }

  template <auto kField, class Self, class T>
  LuaClass& _Field(const char* name, T Self::*) {
    return Property(
        name, [](Self& self) -> const T& { return self.*kField; },
        [](Self& self, T value) { self.*kField = std::move(value); });
  }

  LuaClass& _Add(Kind kind, const char* name, const LuaCallable& callable,
                 std::initializer_list<LuaValue> defaults = {});
  LuaClass& _AddConstant(const char* name, LuaValue value);
  LuaClass& _SetDeadResult(LuaValue value);

  LuaClassInfo& _info;
};

/// Collects what the scripts may see. Declarations come in any order, and a class may be declared in several places.
class LuaBinder {
 public:
  /// A class with static members only.
  LuaClass Class(const char* name) { return _Class(name, nullptr, nullptr); }

  /// A class with objects. Base is its nearest exported base class, whose members it inherits.
  template <LuaObject T, class Base = void>
  LuaClass Class(const char* name) {
    static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, T>);
    return _Class(name, &kLuaObjectType<T>, std::is_void_v<Base> ? nullptr : &typeid(Base));
  }

  /// A global table of an enumeration's values.
  template <class E>
  void Enum(const char* name) {
    _Enum(name, typeid(E), EnumEntries<E>());
  }

  /// Makes the global tables of everything declared. Call it once for a state.
  void Install();

  /// Whether an object is of the exported class with this name, or of one derived from it.
  static bool IsInstance(Tracked& object, std::string_view className);

 private:
  LuaClass _Class(const char* name, const LuaStack::ObjectType* type, const std::type_info* base);
  void _Enum(const char* name, const std::type_info& type, std::span<const EnumEntry> entries);
};

/// A part of the scripting API. Define one at namespace scope in a source file, and every state gets it.
class LuaBinding {
 public:
  explicit LuaBinding(void (*declare)(LuaBinder& lua));

  /// Declares and installs every part in the open state.
  static void InstallAll();
};

}  // namespace vostrel

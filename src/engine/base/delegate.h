#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/base/weak.h"

namespace vostrel {

/// What delegates of every signature share: the stored callable, its owner and its identity.
class DelegateBase {
 public:
  DelegateBase() = default;
  DelegateBase(const DelegateBase& other) { CopyFrom(other); }
  DelegateBase(DelegateBase&& other) noexcept { TakeFrom(other); }
  DelegateBase& operator=(DelegateBase other) noexcept;
  ~DelegateBase() {
    if (_ops && _ops->destroy) _ops->destroy(_storage);
  }

  /// False when empty, and once the owner is gone.
  explicit operator bool() const { return _ops && (!_owned || _owner.alive()); }

  /// The stored callable if it is an `F`, else null.
  template <class F>
  const F* target() const {
    return _ops == &kOps<F> ? &Stored<F>(_storage) : nullptr;
  }

 protected:
  static constexpr size_t kInlineSize = 48;

  template <class F>
  static constexpr bool kFitsInline =
      sizeof(F) <= kInlineSize && std::alignment_of_v<F> <= alignof(void*) && std::is_nothrow_move_constructible_v<F>;

  template <class F>
  static F& Stored(void* storage) {
    if constexpr (kFitsInline<F>) {
      return *std::launder(static_cast<F*>(storage));
    } else {
      return **static_cast<F**>(storage);
    }
  }

  template <class F>
  void Store(F callable) {
    Construct<F>(_storage, std::move(callable));
    _ops = &kOps<F>;
    if (!_ops->equal) _serial = NextSerial();
  }

  template <class T>
  void OwnedBy(const T* owner) {
    if constexpr (std::is_base_of_v<Tracked, T>) {
      _owned = true;
      if (owner) _owner = owner->life();
    }
  }

  bool Equals(const DelegateBase& other) const;

  alignas(void*) mutable unsigned char _storage[kInlineSize] = {};
  /// Its real type is the derived class's. It lies here so that an assignment is whole before the old callable goes.
  void (*_invoke)() = nullptr;

 private:
  /// A null `copy`, `relocate` or `destroy` means that the bytes are all there is to it.
  struct Ops {
    void (*copy)(void* to, void* from) = nullptr;
    void (*relocate)(void* to, void* from) = nullptr;
    void (*destroy)(void* storage) = nullptr;
    bool (*equal)(void* a, void* b) = nullptr;
  };

  template <class F, class From>
  static void Construct(void* storage, From&& from) {
    if constexpr (kFitsInline<F>) {
      new (storage) F(std::forward<From>(from));
    } else {
      *static_cast<F**>(storage) = new F(std::forward<From>(from));
    }
  }

  template <class F>
  static constexpr Ops MakeOps() {
    Ops ops;
    if constexpr (!kFitsInline<F>) {
      ops.copy = [](void* to, void* from) { Construct<F>(to, std::as_const(Stored<F>(from))); };
      ops.destroy = [](void* storage) { delete &Stored<F>(storage); };
    } else if constexpr (!std::is_trivially_copyable_v<F>) {
      ops.copy = [](void* to, void* from) { Construct<F>(to, std::as_const(Stored<F>(from))); };
      ops.relocate = [](void* to, void* from) {
        Construct<F>(to, std::move(Stored<F>(from)));
        Stored<F>(from).~F();
      };
      ops.destroy = [](void* storage) { Stored<F>(storage).~F(); };
    }
    if constexpr (std::is_empty_v<F>) {
      ops.equal = [](void*, void*) { return true; };
    } else if constexpr (requires(const F& f) { bool{f == f}; }) {
      ops.equal = [](void* a, void* b) { return Stored<F>(a) == Stored<F>(b); };
    }
    return ops;
  }

  // Not const: the address is the type's identity, and a linker may fold equal constants.
  template <class F>
  static inline constinit Ops kOps = MakeOps<F>();

  static uint32_t NextSerial();
  void CopyFrom(const DelegateBase& other);
  void TakeFrom(DelegateBase& other) noexcept;

  const Ops* _ops = nullptr;
  LifeToken _owner;
  uint32_t _serial = 0;
  bool _owned = false;
};

template <class Signature>
class Delegate;

/// The one callback type. Up to 48 bytes of captures cost no allocation.
///
///     Delegate<void(int)> a = &FreeFunction;                // equal to any other made from that function
///     Delegate<void(int)> b{this, &Window::OnScore};        // equal by object and method
///     Delegate<void(int)> c{this, [this](int n) { ... }};   // equal only to its own copies
///
/// When the first argument is `Tracked` it is the owner: once it is gone the delegate reads as empty. Calling an empty
/// delegate does nothing and gives `R()`. Copy a delegate before calling it if the call may replace it.
template <class R, class... Args>
class Delegate<R(Args...)> : public DelegateBase {
 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  template <class F>
    requires(!std::is_same_v<F, Delegate> && !std::is_member_pointer_v<F> && std::is_invocable_r_v<R, F&, Args...>)
  Delegate(F callable) {
    Bind(std::move(callable));
  }

  template <class T, class Method, class Class>
    requires std::is_invocable_r_v<R, Method Class::*, T*, Args...>
  Delegate(T* object, Method Class::*method) {
    using Object = std::conditional_t<std::is_const_v<T>, const Class, Class>;
    Bind(BoundMethod<Object, Method Class::*>{object, method});
    OwnedBy(object);
  }

  template <class F>
    requires(!std::is_member_pointer_v<F> && std::is_invocable_r_v<R, F&, Args...>)
  Delegate(const Tracked* owner, F callable) {
    Bind(std::move(callable));
    OwnedBy(owner);
  }

  R operator()(Args... args) const {
    if (!*this) return R();
    return reinterpret_cast<Invoker>(_invoke)(_storage, std::forward<Args>(args)...);
  }

  bool operator==(const Delegate& other) const { return Equals(other); }

 private:
  using Invoker = R (*)(void* storage, Args&&...);

  template <class Object, class Method>
  struct BoundMethod {
    Object* object;
    Method method;
    decltype(auto) operator()(Args&&... args) const { return (object->*method)(std::forward<Args>(args)...); }
    bool operator==(const BoundMethod&) const = default;
  };

  template <class F>
  void Bind(F callable) {
    if constexpr (std::is_pointer_v<F> || std::is_base_of_v<DelegateBase, F>) {
      if (!callable) return;
    }
    Store(std::move(callable));
    const Invoker invoke = [](void* storage, Args&&... args) -> R {
      return static_cast<R>(Stored<F>(storage)(std::forward<Args>(args)...));
    };
    _invoke = reinterpret_cast<void (*)()>(invoke);
  }
};

namespace detail {
template <class R, class Class, class... Args>
std::type_identity<R(Args...)> SignatureOf(R (Class::*)(Args...));
template <class R, class Class, class... Args>
std::type_identity<R(Args...)> SignatureOf(R (Class::*)(Args...) const);
template <class Method>
using MethodSignature = typename decltype(SignatureOf(std::declval<Method>()))::type;
}  // namespace detail

template <class R, class... Args>
Delegate(R (*)(Args...)) -> Delegate<R(Args...)>;
template <class F>
Delegate(F) -> Delegate<detail::MethodSignature<decltype(&F::operator())>>;
template <class T, class Method, class Class>
Delegate(T*, Method Class::*) -> Delegate<detail::MethodSignature<Method Class::*>>;
template <class T, class F>
Delegate(T*, F) -> Delegate<detail::MethodSignature<decltype(&F::operator())>>;

using Action = Delegate<void()>;

}  // namespace vostrel

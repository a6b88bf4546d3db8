#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/base/immortal.h"
#include "engine/base/weak.h"

namespace vostrel {

class ObjPoolBase;

/// The base of every pooled class. Derive from it publicly and not virtually.
class IReusableObj {
 public:
  IReusableObj() = default;
  // An object's place in its pool is not part of its value, so `*this = {}` is a fair way to clear one.
  IReusableObj(const IReusableObj&) {}
  // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): it copies nothing.
  IReusableObj& operator=(const IReusableObj&) { return *this; }
  virtual ~IReusableObj() = default;

  /// Clears the object's state when it is handed back.
  virtual void OnReuse() = 0;

 private:
  friend class ObjPoolBase;
  ObjPoolBase* _lender = nullptr;
};

/// The part of a pool that does not depend on the pooled class. A pool owns its objects and never frees them.
class ObjPoolBase {
 public:
  enum class Kind { Plain, ThreadSafe };
  class Shelf;

  /// Returns a lent object to the pool that lent it. Null, or an object that is not on loan, is ignored.
  static void HandBack(IReusableObj* obj);

  /// Makes objects until the pool owns `count`, lent or not, so that as many loans at once need nothing new, and
  /// gives it room for all that it owns to be handed back.
  void Reserve(size_t count);

 protected:
  explicit ObjPoolBase(Kind kind);
  virtual ~ObjPoolBase();
  IReusableObj* Lend();

 private:
  virtual std::unique_ptr<IReusableObj> Make() = 0;
  virtual void ExpireHandles(IReusableObj& obj) = 0;

  std::unique_ptr<Shelf> _shelf;
};

template <class T, ObjPoolBase::Kind kKind>
class TypedObjPool final : public ObjPoolBase {
 public:
  TypedObjPool() : ObjPoolBase(kKind) {}
  static TypedObjPool& Instance() { return Immortal<TypedObjPool>(); }

  T* Get() { return static_cast<T*>(Lend()); }

 private:
  std::unique_ptr<IReusableObj> Make() override { return std::make_unique<T>(); }
  void ExpireHandles([[maybe_unused]] IReusableObj& obj) override {
    if constexpr (std::is_base_of_v<Tracked, T>) static_cast<T&>(obj).Tracked::ExpireHandles();
  }
};

/// A stack, for the main thread.
template <class T>
using SgltonObjPool = TypedObjPool<T, ObjPoolBase::Kind::Plain>;
/// A queue, for objects that cross threads.
template <class T>
using SafetySgltonObjPool = TypedObjPool<T, ObjPoolBase::Kind::ThreadSafe>;

/// Lends objects from one pool per class. The pointers stay valid for the life of the process.
class ObjPool {
 public:
  /// The object handed back last, as its `OnReuse` left it, or a new one.
  template <class T>
  static T* Get() {
    return SgltonObjPool<T>::Instance().Get();
  }

  /// Calls `OnReuse`, expires the handles of a `Tracked` object and stores it, through whichever base it is given.
  /// Null and a second hand-back do nothing.
  static void Reuse(IReusableObj* obj) { ObjPoolBase::HandBack(obj); }
  /// As above; a pointer variable is left null.
  template <class T>
  static void Reuse(T*& obj) {
    ObjPoolBase::HandBack(std::exchange(obj, nullptr));
  }

  /// Has the pool of `T` own at least `count` objects.
  template <class T>
  static void Reserve(size_t count) {
    SgltonObjPool<T>::Instance().Reserve(count);
  }

  /// The same from any thread, out of a separate pool.
  template <class T>
  static T* GetSafety() {
    return SafetySgltonObjPool<T>::Instance().Get();
  }
  static void ReuseSafety(IReusableObj* obj) { ObjPoolBase::HandBack(obj); }
};

}  // namespace vostrel

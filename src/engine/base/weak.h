#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace vostrel {

/// Names one life of a `Tracked` object. The default token names none. Main thread only.
class LifeToken {
 public:
  bool alive() const { return _generations[_slot] == _generation; }
  /// The same for every token of one life, and different for any other life.
  uint64_t key() const { return uint64_t{_slot} << 32 | _generation; }
  bool operator==(const LifeToken&) const = default;

  /// Room for `count` more lives at once than there are now, so that as many objects that begin to be tracked
  /// together need no memory.
  static void Reserve(size_t count);

 private:
  friend class Tracked;

  static LifeToken Begin();
  void End();

  static const uint32_t* _generations;
  uint32_t _slot = 0;
  uint32_t _generation = 0;
};

/// The base of everything that can be held weakly. A copy is a new object with a life of its own.
class Tracked {
 public:
  LifeToken life() const {
    if (_life._slot == 0 && !_retired) _life = LifeToken::Begin();
    return _life;
  }

  /// Makes the handles taken so far read as absent. Later ones are valid again: this is for reuse from a pool.
  void ExpireHandles() {
    if (_life._slot != 0) _life.End();
  }

 protected:
  Tracked() = default;
  Tracked(const Tracked&) {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() { ExpireHandles(); }

  /// Makes every handle read as absent, later ones too: the object is gone though its memory is not yet.
  void Retire() {
    ExpireHandles();
    _retired = true;
  }

 private:
  mutable LifeToken _life;
  bool _retired = false;
};

/// A handle that reads as absent once its object is destroyed or reused. Keep one of these, never a pointer, beyond
/// the current call. It is trivially copyable, and `T` may be incomplete except where a handle is made.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(std::nullptr_t) {}
  Weak(T* object) : _object(object), _life(object ? object->life() : LifeToken{}) {}
  template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
  Weak(const Weak<U>& other) : _object(other.get()), _life(other.life()) {}

  T* get() const { return _life.alive() ? _object : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return _life.alive(); }
  LifeToken life() const { return _life; }

  /// Handles compare by what they read as, so all absent ones are equal.
  friend bool operator==(const Weak& a, const Weak& b) { return a.get() == b.get(); }
  friend bool operator==(const Weak& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Weak& a, std::nullptr_t) { return !a; }

 private:
  T* _object = nullptr;
  LifeToken _life;
};

}  // namespace vostrel

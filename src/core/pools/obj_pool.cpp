/*
 * Lends reusable objects and takes them back through a shelf that owns every object made and holds
 * the idle ones. A loan takes an idle object or makes one, and marks it with its lender. The
 * hand-back reads that mark, so it needs no pool from the caller.
 */
#include "core/pools/obj_pool.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include <concurrentqueue/concurrentqueue.h>

#include "engine/base/scope_exit.h"

namespace vostrel {

class ObjPoolBase::Shelf {
 public:
  virtual ~Shelf() = default;

  /// Null when no object is stored.
  virtual IReusableObj* Take() = 0;
  virtual void Store(IReusableObj* obj) = 0;
  /// Room for `count` objects owned, and as many idle at once.
  virtual void Reserve(size_t count) {
    std::scoped_lock lock(_ownedMutex);
    _owned.reserve(count);
  }

  IReusableObj* Own(std::unique_ptr<IReusableObj> obj) {
    std::scoped_lock lock(_ownedMutex);
    // The vector may move its pointers as it grows, but the objects stay where they are, so the
    // raw pointer outlasts the lock.
    return _owned.emplace_back(std::move(obj)).get();
  }

  size_t ownedCount() {
    std::scoped_lock lock(_ownedMutex);
    return _owned.size();
  }

 private:
  std::mutex _ownedMutex;
  std::vector<std::unique_ptr<IReusableObj>> _owned;
};

namespace {

// The idle stack has no lock of its own; only the list of owned objects has one.
class StackShelf final : public ObjPoolBase::Shelf {
 public:
  StackShelf() { _pool.reserve(16); }

  IReusableObj* Take() override {
    if (_pool.empty()) return nullptr;
    IReusableObj* obj = _pool.back();
    _pool.pop_back();
    return obj;
  }
  void Store(IReusableObj* obj) override { _pool.push_back(obj); }
  void Reserve(size_t count) override {
    Shelf::Reserve(count);
    _pool.reserve(count);
  }

 private:
  std::vector<IReusableObj*> _pool;
};

class QueueShelf final : public ObjPoolBase::Shelf {
 public:
  IReusableObj* Take() override {
    IReusableObj* obj = nullptr;
    _pool.try_dequeue(obj);
    return obj;
  }
  void Store(IReusableObj* obj) override { _pool.enqueue(obj); }

 private:
  moodycamel::ConcurrentQueue<IReusableObj*> _pool;
};

std::unique_ptr<ObjPoolBase::Shelf> MakeShelf(ObjPoolBase::Kind kind) {
  if (kind == ObjPoolBase::Kind::Plain) return std::make_unique<StackShelf>();
  return std::make_unique<QueueShelf>();
}

}  // namespace

ObjPoolBase::ObjPoolBase(Kind kind) : _shelf(MakeShelf(kind)) {}

ObjPoolBase::~ObjPoolBase() = default;

IReusableObj* ObjPoolBase::Lend() {
  IReusableObj* obj = _shelf->Take();
  if (!obj) obj = _shelf->Own(Make());
  obj->_lender = this;
  return obj;
}

// A pool that owns 5 makes nothing for a count of 3 and still gets room for 5; for a count of 8 it
// makes three more, which wait idle.
void ObjPoolBase::Reserve(size_t count) {
  // Every object that the pool owns may be idle at once.
  _shelf->Reserve(std::max(count, _shelf->ownedCount()));
  while (_shelf->ownedCount() < count) _shelf->Store(_shelf->Own(Make()));
}

void ObjPoolBase::HandBack(IReusableObj* obj) {
  // The loan ends first, because clearing an object can lead to another hand-back of it.
  ObjPoolBase* pool = obj ? std::exchange(obj->_lender, nullptr) : nullptr;
  if (!pool) return;
  {
    // Handles expire even if `OnReuse` throws, and before the object is stored, since another
    // thread may borrow it from a queue at once. After a throw it is not stored, so it stays owned
    // but is not lent again.
    ScopeExit expire([&] { pool->ExpireHandles(*obj); });
    obj->OnReuse();
  }
  pool->_shelf->Store(obj);
}

}  // namespace vostrel

#pragma once

#include <memory>

#include "core/pools/obj_pool.h"

namespace vostrel {

struct HandBackToPool {
  void operator()(IReusableObj* obj) const { ObjPool::Reuse(obj); }
};

/// The sole holder of an object from `ObjPool`, which goes back when the holder lets go.
template <class T>
using Pooled = std::unique_ptr<T, HandBackToPool>;

template <class T>
Pooled<T> TakePooled() {
  return Pooled<T>(ObjPool::Get<T>());
}

}  // namespace vostrel

#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace vostrel {

/// Whether memory that is made and freed again and again is kept for its next use. Not under the address sanitizer,
/// which must see it freed.
#ifdef __SANITIZE_ADDRESS__
inline constexpr bool kKeepsSpareMemory = false;
#else
inline constexpr bool kKeepsSpareMemory = true;
#endif

/// Frees whatever memory the stores below keep for reuse, so that what is left on the heap is what is in use. A
/// count of the heap needs this: kept memory rises to the busiest moment so far, and its objects look alive. Main
/// thread only; the stores fill up again as they are used.
void ReleaseSpareMemory();

/// Adds a store of kept memory to those that `ReleaseSpareMemory` empties. The store must live to the program's end.
void AddSpareStore(void (*release)(void* store), void* store);

/// Keeps freed blocks by size for the next request of that size, so that what is made and destroyed in every frame
/// allocates nothing once warm. Sizes go up in steps of `kStep`; larger blocks than `kLargest` are not kept. Main
/// thread only.
template <size_t kStep, size_t kLargest>
class SpareBlocks {
 public:
  /// An `Immortal`, as a store of kept memory must be.
  SpareBlocks() : _spare(kKeepsSpareMemory ? kLargest / kStep + 1 : 0) {
    if (kKeepsSpareMemory) AddSpareStore([](void* self) { static_cast<SpareBlocks*>(self)->_Release(); }, this);
  }

  void* Take(size_t size) {
    std::vector<void*>* spare = SpareFor(size);
    if (!spare) return ::operator new(size);
    if (spare->empty()) return ::operator new(Rounded(size));
    void* memory = spare->back();
    spare->pop_back();
    return memory;
  }

  /// Keeps `count` more blocks of `size` for the next requests, as if as many had been freed. Nothing where memory is
  /// not kept.
  void Add(size_t size, size_t count) {
    std::vector<void*>* spare = SpareFor(size);
    if (!spare) return;
    spare->reserve(spare->size() + count);
    for (size_t i = 0; i < count; ++i) spare->push_back(::operator new(Rounded(size)));
  }

  /// `size` is the one that the block was taken for.
  void Keep(void* memory, size_t size) {
    std::vector<void*>* spare = SpareFor(size);
    spare ? spare->push_back(memory) : ::operator delete(memory);
  }

 private:
  void _Release() {
    for (std::vector<void*>& spare : _spare) {
      for (void* memory : spare) ::operator delete(memory);
      spare.clear();
    }
  }

  static constexpr size_t Rounded(size_t size) { return (size + kStep - 1) / kStep * kStep; }

  std::vector<void*>* SpareFor(size_t size) {
    const size_t index = Rounded(size) / kStep;
    return index < _spare.size() ? &_spare[index] : nullptr;
  }

  std::vector<std::vector<void*>> _spare;
};

}  // namespace vostrel

#pragma once

#include <cstddef>
#include <new>
#include <span>
#include <utility>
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
  SpareBlocks() : _spare(kKeepsSpareMemory ? kLargest / kStep + 1 : 0), _blocks(_spare.size()) {
    if (kKeepsSpareMemory) AddSpareStore([](void* self) { static_cast<SpareBlocks*>(self)->_Release(); }, this);
  }

  void* Take(size_t size) {
    std::vector<void*>* spare = SpareFor(size);
    if (!spare) return ::operator new(size);
    if (spare->empty()) return _Make(Rounded(size));
    void* memory = spare->back();
    spare->pop_back();
    return memory;
  }

  /// Makes blocks ahead until as many wait as the counts of the pairs of size and count ask for, where sizes that
  /// round alike add up, with room for every block of those sizes to wait at once. Nothing where memory is not kept.
  void KeepAtLeast(std::span<const std::pair<size_t, size_t>> wanted) {
    std::vector<size_t> counts(_spare.size());
    for (const auto& [size, count] : wanted) {
      if (const size_t index = Rounded(size) / kStep; index < counts.size()) counts[index] += count;
    }
    for (size_t index = 0; index < counts.size(); ++index) {
      if (counts[index] == 0) continue;
      std::vector<void*>& spare = _spare[index];
      const size_t blockSize = kStep * index;
      spare.reserve(_blocks[index] + (counts[index] > spare.size() ? counts[index] - spare.size() : 0));
      while (spare.size() < counts[index]) spare.push_back(_Make(blockSize));
    }
  }

  /// `size` is the one that the block was taken for.
  void Keep(void* memory, size_t size) {
    std::vector<void*>* spare = SpareFor(size);
    spare ? spare->push_back(memory) : ::operator delete(memory);
  }

 private:
  void _Release() {
    for (size_t index = 0; index < _spare.size(); ++index) {
      for (void* memory : _spare[index]) ::operator delete(memory);
      _blocks[index] -= _spare[index].size();
      _spare[index].clear();
    }
  }

  void* _Make(size_t blockSize) {
    ++_blocks[blockSize / kStep];
    return ::operator new(blockSize);
  }

  static constexpr size_t Rounded(size_t size) { return (size + kStep - 1) / kStep * kStep; }

  std::vector<void*>* SpareFor(size_t size) {
    const size_t index = Rounded(size) / kStep;
    return index < _spare.size() ? &_spare[index] : nullptr;
  }

  std::vector<std::vector<void*>> _spare;
  std::vector<size_t> _blocks;  // by size, those made and not yet released, in use or waiting
};

}  // namespace vostrel

#include "long_play/heap.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include <link.h>

namespace vostrel {
namespace {

/// Lies before each allocation, in a ring of all that are alive.
struct alignas(std::max_align_t) Block {
  Block* previous;
  Block* next;
  size_t size;
};

// An object begins its block, or follows the counts that `make_shared` puts before it.
constexpr size_t kObjectOffsets[] = {0, 16};
constexpr size_t kInspectedBytes = 24;

constinit std::recursive_mutex ringMutex;
constinit Block ring{&ring, &ring, 0};

void* Allocate(size_t size) noexcept {
  auto* block = static_cast<Block*>(std::malloc(sizeof(Block) + size));
  if (!block) return nullptr;
  // What an earlier object left here would pass for a living one.
  std::memset(block + 1, 0, std::min(size, kInspectedBytes));
  const std::scoped_lock lock(ringMutex);
  *block = {&ring, ring.next, size};
  ring.next = ring.next->previous = block;
  return block + 1;
}

void Free(void* memory) noexcept {
  if (!memory) return;
  Block* block = static_cast<Block*>(memory) - 1;
  const std::scoped_lock lock(ringMutex);
  block->previous->next = block->next;
  block->next->previous = block->previous;
  std::free(block);
}

/// The part of the program where virtual tables and type descriptions are.
struct RelocatedConstants {
  RelocatedConstants() {
    dl_iterate_phdr(
        [](dl_phdr_info* program, size_t, void* self) {
          const auto* part = std::ranges::find(program->dlpi_phdr, program->dlpi_phdr + program->dlpi_phnum,
                                               uint32_t{PT_GNU_RELRO}, &ElfW(Phdr)::p_type);
          static_cast<RelocatedConstants*>(self)->begin = program->dlpi_addr + part->p_vaddr;
          static_cast<RelocatedConstants*>(self)->size = part->p_memsz;
          return 1;
        },
        this);
  }

  /// The word at that address; null when it lies elsewhere.
  [[gnu::no_sanitize_address]] const void* Read(const void* address, ptrdiff_t words = 0) const {
    const uintptr_t at = reinterpret_cast<uintptr_t>(address) + static_cast<uintptr_t>(words) * sizeof(void*);
    return at - begin < size && at % sizeof(void*) == 0 ? static_cast<const void* const*>(address)[words] : nullptr;
  }

  /// The class whose whole objects begin with this pointer, or null.
  const std::type_info* ClassOf(const void* virtualTable) const {
    struct Plain {};
    struct Single : Plain {};
    struct Multiple : std::exception, Plain {};
    const void* description = Read(virtualTable, -1);
    const void* kind = Read(description);
    const bool isClass =
        kind == Read(&typeid(Plain)) || kind == Read(&typeid(Single)) || kind == Read(&typeid(Multiple));
    const bool isWhole = Read(virtualTable, -2) == nullptr;
    return isClass && isWhole ? static_cast<const std::type_info*>(description) : nullptr;
  }

  uintptr_t begin = 0;
  size_t size = 0;
};

[[gnu::no_sanitize_address]] const void* WordAt(const Block& block, size_t offset) {
  return offset + sizeof(void*) <= block.size ? reinterpret_cast<const void* const*>(&block + 1)[offset / sizeof(void*)]
                                              : nullptr;
}

}  // namespace

HeapContents HeapContents::Take() {
  const RelocatedConstants constants;
  HeapContents contents;
  const std::scoped_lock lock(ringMutex);
  // The map's own nodes join the ring behind the walk.
  for (const Block* block = ring.next; block != &ring; block = block->next) {
    ++contents.blocks;
    contents.bytes += static_cast<int64_t>(block->size);
    for (const size_t offset : kObjectOffsets) {
      if (const std::type_info* type = constants.ClassOf(WordAt(*block, offset))) ++contents.objects[type];
    }
  }
  return contents;
}

int64_t HeapContents::CountOf(const std::type_info& base) const {
  int64_t total = 0;
  for (const auto& [type, count] : objects) {
    void* noObject = nullptr;
    if (base.__do_catch(type, &noObject, 1)) total += count;
  }
  return total;
}

}  // namespace vostrel

void* operator new(size_t size) {
  if (void* memory = vostrel::Allocate(size)) return memory;
  throw std::bad_alloc();
}
// The address sanitizer has its own of every form, so none can be left to the library's defaults.
void* operator new(size_t size, const std::nothrow_t&) noexcept { return vostrel::Allocate(size); }
void* operator new[](size_t size) { return operator new(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return vostrel::Allocate(size); }
void operator delete(void* memory) noexcept { vostrel::Free(memory); }
void operator delete(void* memory, size_t) noexcept { vostrel::Free(memory); }
void operator delete[](void* memory) noexcept { vostrel::Free(memory); }
void operator delete[](void* memory, size_t) noexcept { vostrel::Free(memory); }

#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/render/drawable.h"

namespace vostrel {

/// Parents before their children, and siblings in order; roots by age.
std::strong_ordering CompareInHierarchy(const Transform* a, const Transform* b);

/// Works out what a camera draws, and in what order. It keeps its lists, so that a steady scene allocates nothing.
class DrawOrder {
 public:
  struct Entry {
    Drawable* drawable = nullptr;
    /// That of its outermost sorting group, or else its own.
    SortingKey sorting;
    std::size_t firstRank = 0;
    std::size_t rankCount = 0;
  };

  /// Back to front; good until the next call.
  std::span<const Entry> Sort(const Camera& camera);

 private:
  /// An entry has a rank for each sorting group around it, outermost first, and one of its own.
  struct Rank {
    DrawPlace place;
    float distance = 0;
  };

  void Add(Drawable& drawable, const DrawPlace& place, const Camera& camera);
  bool ComesBefore(const Entry& a, const Entry& b) const;

  std::vector<Entry> _entries;
  std::vector<Rank> _ranks;
};

}  // namespace vostrel

#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/string_map.h"
#include "engine/base/weak.h"

namespace vostrel {

class Transform;

/// The names by which a window knows its children, both ways. A child may have several, and goes by one of them.
class UIChildCache {
 public:
  /// Null for an unknown name, and for a child that is destroyed or about to be.
  Transform* Find(std::string_view name) const;
  /// The name that the child goes by, or null.
  const std::string* NameOf(const Transform& child) const;

  /// Gives the name to the child, taking it from any other. A child without one then goes by it.
  void Add(std::string_view name, Transform& child);
  /// Has the child with this name go by it.
  void Prefer(std::string_view name);
  /// False for an unknown name.
  bool Remove(std::string_view name);
  /// Returns the names that the child had.
  std::vector<std::string> Remove(const Transform& child);

 private:
  struct Entry {
    Weak<Transform> child;
    int childId = 0;
  };

  StringMap<Entry> _name2Trans;
  std::unordered_map<int, std::vector<std::string>> _trans2Name;  // never empty; a child goes by its first
};

}  // namespace vostrel

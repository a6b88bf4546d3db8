#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/immortal.h"

namespace vostrel {

/// Lets the objects of the class `T`, which derives from this, join and leave one list in constant time: the cameras
/// that are on, the animators that run. The list has no particular order.
template <class T>
class Rostered {
 public:
  Rostered(const Rostered&) = delete;
  Rostered& operator=(const Rostered&) = delete;

  /// Room for `count` more members than the list has now.
  static void ReserveRoster(std::size_t count) {
    auto& members = Immortal<List>().members;
    members.reserve(members.size() + count);
  }

  /// A member that leaves during the walk may cost another its turn.
  template <class Visit>
  static void ForEachOnRoster(Visit visit) {
    const auto& members = Immortal<List>().members;
    // NOLINTNEXTLINE(modernize-loop-convert): the visit may change the list.
    for (std::size_t index = 0; index < members.size(); ++index) visit(static_cast<T&>(*members[index]));
  }

 protected:
  Rostered() = default;
  ~Rostered() { SetOnRoster(false); }

  void SetOnRoster(bool on) {
    if (on == (_index != kOff)) return;
    auto& members = Immortal<List>().members;
    if (on) {
      _index = members.size();
      members.push_back(this);
    } else {
      members.back()->_index = _index;
      members[_index] = members.back();
      members.pop_back();
      _index = kOff;
    }
  }

 private:
  struct List {
    std::vector<Rostered*> members;
  };
  static constexpr auto kOff = static_cast<std::size_t>(-1);

  std::size_t _index = kOff;
};

}  // namespace vostrel

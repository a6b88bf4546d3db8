#include "world/entity/attacked_target.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/immortal.h"
#include "engine/scene/scene_object.h"

namespace vostrel {
namespace {

constexpr float kCellSize = 2;
/// Cells share these lists by a hash of their place, so the grid needs no bounds.
constexpr int kLists = 1 << 12;
/// The list of the bodies that every search looks at.
constexpr int kEverywhere = kLists;
/// A body without a transform overlaps nothing and is in no list.
constexpr int kNowhere = -1;
/// Past this many cells a search walks every body instead.
constexpr int64_t kMostCells = 256;
/// Keeps far-off coordinates within an int; the cells out there merely grow.
constexpr float kFarthestCell = 1e6f;

/// Each list runs through its bodies, so that filing never allocates.
struct Grid {
  Grid() : lists(kLists + 1), walks(kLists + 1) {}

  std::vector<AttackedTarget*> lists;
  /// The search that last walked each list: cells may share a list, which a search must walk once.
  std::vector<uint32_t> walks;
  uint32_t search = 0;
  int unfiled = 0;
  /// Those whose transforms told of a change since they were filed.
  std::vector<AttackedTarget*> moved;
  float reach = 0;
};

Grid& TheGrid() { return Immortal<Grid>(); }

int CellCoordinate(float value) {
  return static_cast<int>(std::floor(std::clamp(value / kCellSize, -kFarthestCell, kFarthestCell)));
}

int ListOf(int x, int z) {
  return static_cast<int>((static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u) & (kLists - 1));
}

}  // namespace

/// Sits on the object that a body follows and passes on what the object hears of its pose. A plain transform tells
/// only of the first change after its pose was last read, which the filing reads; and it tells nothing while its object
/// is inactive, so then the body is searched everywhere.
class BodyWatch final : public Component {
 public:
  Weak<AttackedTarget> target;

 private:
  void Tell() const {
    if (AttackedTarget* body = target.get()) body->_MarkMoved();
  }
  void OnPoseChanged() override { Tell(); }
  void OnEnable() override { Tell(); }
  void OnDisable() override { Tell(); }
  void OnParentChanged() override { Tell(); }
};

size_t AttackedTarget::watchSize() { return sizeof(BodyWatch); }

bool AttackedTarget::AppendNear(const GroundBox& box, std::vector<const AttackedTarget*>& found) {
  if (!std::isfinite(box.minX) || !std::isfinite(box.maxX) || !std::isfinite(box.minZ) || !std::isfinite(box.maxZ)) {
    return false;
  }
  const int x0 = CellCoordinate(box.minX), x1 = CellCoordinate(box.maxX);
  const int z0 = CellCoordinate(box.minZ), z1 = CellCoordinate(box.maxZ);
  if ((int64_t{x1} - x0 + 1) * (int64_t{z1} - z0 + 1) > kMostCells) return false;

  Grid& grid = TheGrid();
  for (size_t i = 0; i < grid.moved.size(); ++i) {
    if (std::exchange(grid.moved[i]->_isMoved, false)) grid.moved[i]->_File();
  }
  grid.moved.clear();

  if (++grid.search == 0) {
    std::ranges::fill(grid.walks, 0);
    grid.search = 1;
  }
  const auto walk = [&](int list) {
    if (std::exchange(grid.walks[list], grid.search) == grid.search) return;
    for (const AttackedTarget* body = grid.lists[list]; body; body = body->_next) found.push_back(body);
  };
  for (int x = x0; x <= x1; ++x) {
    for (int z = z0; z <= z1; ++z) walk(ListOf(x, z));
  }
  walk(kEverywhere);
  return true;
}

float AttackedTarget::bodyReach() { return TheGrid().reach; }

int AttackedTarget::unfiledCount() { return TheGrid().unfiled; }

void AttackedTarget::_Register() {
  if (_slot >= 0) return;
  RegisterComponent();
  _slot = static_cast<int>(all().size()) - 1;
  ++TheGrid().unfiled;
  if (std::vector<AttackedTarget*>& moved = TheGrid().moved; moved.capacity() < all().size()) {
    moved.reserve(2 * all().size());
  }
  const SquareRange& body = range();
  TheGrid().reach = std::max(TheGrid().reach, std::abs(body.width) + std::abs(body.height));
  // A second body on the same object would take the watch from the first, so it goes unwatched instead.
  if (Transform* transform = body.transform()) {
    if (BodyWatch* watch = transform->object()->GetOrAddComponent<BodyWatch>(); !watch->target) {
      watch->target = this;
      _watch = watch;
    }
  }
  _MarkMoved();
}

void AttackedTarget::_UnRegister() {
  if (_slot < 0) return;
  _MoveTo(kNowhere);
  --TheGrid().unfiled;
  UnRegisterComponent();
  // The registry has moved its last into the gap.
  if (const auto list = all(); _slot < std::ssize(list)) static_cast<AttackedTarget*>(list[_slot])->_slot = _slot;
  _slot = -1;
  _isMoved = false;
  if (BodyWatch* watch = _watch.get(); watch && watch->target.get() == this) watch->target = nullptr;
  _watch = nullptr;
}

void AttackedTarget::_MarkMoved() {
  if (_slot < 0 || std::exchange(_isMoved, true)) return;
  TheGrid().moved.push_back(this);
}

void AttackedTarget::_File() {
  const SquareRange& body = range();
  const BodyWatch* watch = _watch.get();
  if (!body.transform()) return _MoveTo(kNowhere);
  if (!watch || !watch->isActiveAndEnabled() || !watch->object()->activeInHierarchy() ||
      watch->transform() != body.transform()) {
    return _MoveTo(kEverywhere);
  }
  // A pose that overflowed is no place on the ground, though the exact test may still take it.
  const Vector3 point = body.GetRealPosition();
  if (!std::isfinite(point.x) || !std::isfinite(point.z)) return _MoveTo(kEverywhere);
  _MoveTo(ListOf(CellCoordinate(point.x), CellCoordinate(point.z)));
}

void AttackedTarget::_MoveTo(int list) {
  if (list == _list) return;
  Grid& grid = TheGrid();
  if (_list != kNowhere) {
    (_previous ? _previous->_next : grid.lists[_list]) = _next;
    if (_next) _next->_previous = _previous;
  } else {
    --grid.unfiled;
  }
  _list = list;
  _previous = _next = nullptr;
  if (list == kNowhere) {
    ++grid.unfiled;
    return;
  }
  _next = std::exchange(grid.lists[list], this);
  if (_next) _next->_previous = this;
}

}  // namespace vostrel

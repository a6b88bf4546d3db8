/*
 * Builds a grid from a component's fields while it is enabled and lists it for `active()`. Fields
 * are checked on filling, so `OnEnable` can rely on even rows.
 */
#include "engine/navigation/walk_grid.h"

#include "engine/base/immortal.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<WalkGrid> kRegistration{"WalkGrid"};

struct EnabledGrids : std::vector<std::shared_ptr<const CellGrid>> {};

}  // namespace

std::shared_ptr<const CellGrid> WalkGrid::active() {
  const auto& grids = Immortal<EnabledGrids>();
  return grids.empty() ? nullptr : grids.front();
}

void WalkGrid::Fields(FieldList& fields) {
  fields("cellSize", _cellSize);
  fields("rows", _rows);
}

void WalkGrid::OnFieldsFilled() {
  // Written as a negation so that NaN is refused too.
  if (!(_cellSize > 0)) throw DataError("WalkGrid: cellSize must be above 0");
  for (const std::string& row : _rows) {
    if (row.empty() || row.size() != _rows.front().size() || row.find_first_not_of(".#") != std::string::npos) {
      throw DataError("WalkGrid: the rows must be equally long and made of '.' and '#'");
    }
  }
}

void WalkGrid::OnEnable() {
  // No rows pass the checks, but `CellGrid` reads the first one.
  if (_rows.empty()) return;
  _grid = std::make_shared<CellGrid>(transform()->position(), _cellSize, _rows);
  Immortal<EnabledGrids>().push_back(_grid);
}

void WalkGrid::OnDisable() {
  // Removes this grid alone; whoever still shares it keeps it alive.
  std::erase(Immortal<EnabledGrids>(), _grid);
  _grid.reset();
}

}  // namespace vostrel

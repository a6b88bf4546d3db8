/*
 * Maps between world points and square cells, and tests cells and straight lines for being
 * walkable. Points are first turned into cell units from the origin, where the whole part is the
 * cell index. Height is ignored on the way in, and `CenterOf` gives the origin's height back.
 */
#include "engine/navigation/cell_grid.h"

#include <cmath>

namespace vostrel {

CellGrid::CellGrid(Vector3 origin, float cellSize, std::span<const std::string> rows)
    : _origin(origin),
      _cellSize(cellSize),
      _width(static_cast<int>(rows.front().size())),
      _depth(static_cast<int>(rows.size())) {
  // Rows are stored last to first, so that z grows with the index `z * _width + x`.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    for (const char mark : *row) _walkable.push_back(mark == kWalkable);
  }
}

Vector2 CellGrid::_ToLocal(Vector3 point) const {
  // The `y` of the result holds the world's z.
  return Vector2{point.x - _origin.x, point.z - _origin.z} / _cellSize;
}

Cell CellGrid::CellAt(Vector3 point) const {
  const Vector2 local = _ToLocal(point);
  return {Clamp(FloorToInt(local.x), 0, _width - 1), Clamp(FloorToInt(local.y), 0, _depth - 1)};
}

Vector3 CellGrid::CenterOf(Cell cell) const {
  return _origin + Vector3{static_cast<float>(cell.x) + 0.5f, 0, static_cast<float>(cell.z) + 0.5f} * _cellSize;
}

bool CellGrid::IsWalkable(Cell cell) const {
  return cell.x >= 0 && cell.x < _width && cell.z >= 0 && cell.z < _depth && _walkable[cell.z * _width + cell.x];
}

bool CellGrid::IsWalkableAt(Vector3 point) const {
  const Vector2 local = _ToLocal(point);
  // The far rim counts as inside, because `CellAt` clamps it into the last cell.
  return local.x >= 0 && local.x <= static_cast<float>(_width) && local.y >= 0 &&
         local.y <= static_cast<float>(_depth) && IsWalkable(CellAt(point));
}

bool CellGrid::IsClearLine(Vector3 from, Vector3 to) const {
  constexpr float kCornerTolerance = 1e-4f;
  const Vector2 start = _ToLocal(from);
  const Vector2 run = _ToLocal(to) - start;
  const Cell last = CellAt(to);
  // How far along the line, from 0 to 1, it leaves the cell on one axis.
  const auto exitAt = [&](int axis, int at, int end) {
    // An axis that has arrived leaves at infinity, so the other one is stepped.
    return at == end ? INFINITY : (static_cast<float>(at < end ? at + 1 : at) - start[axis]) / run[axis];
  };
  for (Cell at = CellAt(from); at != last;) {
    const Cell alongX{at.x < last.x ? at.x + 1 : at.x - 1, at.z};
    const Cell alongZ{at.x, at.z < last.z ? at.z + 1 : at.z - 1};
    const float lead = exitAt(1, at.z, last.z) - exitAt(0, at.x, last.x);
    // Both exits at once means the line passes through a corner, so both cells beside it must be
    // walkable.
    if (std::abs(lead) < kCornerTolerance && !(IsWalkable(alongX) && IsWalkable(alongZ))) return false;
    at = at.z == last.z || (at.x != last.x && lead > 0) ? alongX : alongZ;
    if (!IsWalkable(at)) return false;
  }
  return true;
}

}  // namespace vostrel

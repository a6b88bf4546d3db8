#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace vostrel {

struct Cell {
  int x = 0;
  int z = 0;

  bool operator==(const Cell&) const = default;
};

/// A level piece of ground in square cells, each walkable or not. It never changes, so any thread may read it.
class CellGrid {
 public:
  static constexpr char kWalkable = '.';

  /// `rows` reads like a map: the first is the farthest along +z, and each runs along +x. They are equally long and
  /// not empty. `origin` is the outer corner of cell (0, 0).
  CellGrid(Vector3 origin, float cellSize, std::span<const std::string> rows);

  int width() const { return _width; }
  int depth() const { return _depth; }
  float cellSize() const { return _cellSize; }

  /// The cell under the point, or the nearest one on the rim.
  Cell CellAt(Vector3 point) const;
  Vector3 CenterOf(Cell cell) const;

  /// False outside the grid.
  bool IsWalkable(Cell cell) const;
  bool IsWalkableAt(Vector3 point) const;
  /// Whether the line crosses only walkable cells after the one that it starts in, and cuts no blocked corner.
  bool IsClearLine(Vector3 from, Vector3 to) const;

 private:
  /// x and z in cells from the origin.
  Vector2 _ToLocal(Vector3 point) const;

  Vector3 _origin;
  float _cellSize;
  int _width;
  int _depth;
  std::vector<bool> _walkable;
};

}  // namespace vostrel

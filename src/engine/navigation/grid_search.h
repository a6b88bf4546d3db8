#pragma once

#include <vector>

#include "engine/navigation/cell_grid.h"

namespace vostrel {

/// The centres of the cells of a shortest way, both ends included, in eight directions and never across a blocked
/// corner. A blocked start can be left; a blocked goal gives way to the nearest cell that can be reached. Empty when
/// there is no way.
std::vector<Vector3> FindGridPath(const CellGrid& grid, Cell start, Cell goal);

/// Drops the points that a straight line over walkable ground can skip. The ends stay.
void SmoothGridPath(const CellGrid& grid, std::vector<Vector3>& points);

}  // namespace vostrel

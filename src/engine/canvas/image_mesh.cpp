#include "engine/canvas/image_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vostrel {
namespace {

/// Beyond this many along one axis, the tiles grow instead.
constexpr float kMaxTiles = 128;

/// One axis of a picture that is cut into two borders and a middle.
struct Cut {
  std::array<float, 4> positions;
  std::array<float, 4> uvs;
  float tileLength;
};

Cut CutAxis(int axis, const Rect& area, const SpriteShape& shape) {
  const float size = shape.size[axis];
  const float low = axis == 0 ? shape.border.x : shape.border.y;
  const float high = axis == 0 ? shape.border.z : shape.border.w;
  const float room = std::max(area.size()[axis], 0.0f);
  const float squeeze = low + high > room ? room / (low + high) : 1;
  const float start = area.min()[axis];
  const float uvPerUnit = size > 0 ? shape.uv.size()[axis] / size : 0;
  const float uvStart = shape.uv.min()[axis];
  const float uvEnd = shape.uv.max()[axis];
  return {{start, start + low * squeeze, start + room - high * squeeze, start + room},
          {uvStart, uvStart + low * uvPerUnit, uvEnd - high * uvPerUnit, uvEnd},
          size - low - high};
}

struct Strip {
  float start, end, uvStart, uvEnd;
};

void ForEachStrip(const Cut& cut, bool tiled, auto visit) {
  for (size_t i = 0; i < 3; ++i) {
    const Strip strip{cut.positions[i], cut.positions[i + 1], cut.uvs[i], cut.uvs[i + 1]};
    const float length = strip.end - strip.start;
    if (!(length > 0)) continue;
    if (i != 1 || !tiled || !(cut.tileLength > 0)) {
      visit(strip);
      continue;
    }
    const float tile = std::max(cut.tileLength, length / kMaxTiles);
    for (int n = 0; static_cast<float>(n) * tile < length; ++n) {
      const float start = strip.start + static_cast<float>(n) * tile;
      const float end = std::min(strip.start + static_cast<float>(n + 1) * tile, strip.end);
      visit(Strip{start, end, strip.uvStart, std::lerp(strip.uvStart, strip.uvEnd, (end - start) / tile)});
    }
  }
}

void AddCutPicture(CanvasMesh& mesh, const Rect& area, const SpriteShape& shape, Color32 color, bool tiled) {
  const Cut columns = CutAxis(0, area, shape);
  ForEachStrip(CutAxis(1, area, shape), tiled, [&](const Strip& y) {
    ForEachStrip(columns, tiled, [&](const Strip& x) {
      AddQuad(mesh, Rect::Between({x.start, y.start}, {x.end, y.end}),
              Rect::Between({x.uvStart, y.uvStart}, {x.uvEnd, y.uvEnd}), color);
    });
  });
}

/// Up, right, down, left.
constexpr std::array<Vector2, 4> kClockwise{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};

/// A radial fill in the unit square: so many quarter turns about a centre, starting in one of `kClockwise`.
struct Sweep {
  Vector2 centre;
  int quarters;
  int clockwiseStart;
};

Sweep SweepOf(const Fill& fill) {
  constexpr std::array<Vector2, 4> kCorners{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
  constexpr std::array<Vector2, 4> kEdges{{{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}}};
  const int origin = fill.origin & 3;
  if (fill.method == FillMethod::Radial90) return {kCorners[origin], 1, origin};
  if (fill.method == FillMethod::Radial180) return {kEdges[origin], 2, (origin + 3) & 3};
  return {{0.5f, 0.5f}, 4, (6 - origin) & 3};
}

/// From a point of the unit square to its edge.
Vector2 ReachToEdge(Vector2 from, int direction) {
  const Vector2 step = kClockwise[direction & 3];
  const auto reach = [](float at, float sign) { return sign > 0 ? 1 - at : sign * at; };
  return {reach(from.x, step.x), reach(from.y, step.y)};
}

void ForEachRadialQuad(const Fill& fill, auto visit) {
  const Sweep sweep = SweepOf(fill);
  const int turn = fill.clockwise ? 1 : 3;
  const int start = sweep.clockwiseStart + (fill.clockwise ? 0 : sweep.quarters);
  for (int quarter = 0; quarter < sweep.quarters; ++quarter) {
    const float share = fill.amount * static_cast<float>(sweep.quarters) - static_cast<float>(quarter);
    if (share <= 0) break;
    const Vector2 first = ReachToEdge(sweep.centre, start + quarter * turn);
    const Vector2 last = ReachToEdge(sweep.centre, start + (quarter + 1) * turn);
    const float angle = share * kPi / 2;
    Vector2 end = last;
    if (share < 1)
      end = (first * std::cos(angle) + last * std::sin(angle)) / std::max(std::cos(angle), std::sin(angle));
    const Vector2 corner = share > 0.5f ? first + last : end;
    visit(sweep.centre, sweep.centre + first, sweep.centre + corner, sweep.centre + end);
  }
}

}  // namespace

void AddSlicedPicture(CanvasMesh& mesh, const Rect& area, const SpriteShape& shape, Color32 color) {
  AddCutPicture(mesh, area, shape, color, false);
}

void AddTiledPicture(CanvasMesh& mesh, const Rect& area, const SpriteShape& shape, Color32 color) {
  AddCutPicture(mesh, area, shape, color, true);
}

void AddFilledPicture(CanvasMesh& mesh, const Rect& area, const SpriteShape& shape, const Fill& fill, Color32 color) {
  if (!(fill.amount > 0)) return;
  const auto vertexAt = [&](Vector2 unit) {
    const Rect& uv = shape.uv;
    return Vertex2D{{area.x + unit.x * area.width, area.y + unit.y * area.height, 0},
                    color,
                    {uv.x + unit.x * uv.width, uv.y + unit.y * uv.height},
                    {},
                    {}};
  };
  const auto addQuad = [&](Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    AddQuad(mesh, vertexAt(a), vertexAt(b), vertexAt(c), vertexAt(d));
  };
  const bool isStraight = fill.method == FillMethod::Horizontal || fill.method == FillMethod::Vertical;
  if (!isStraight && fill.amount < 1) {
    ForEachRadialQuad(fill, addQuad);
    return;
  }
  Vector2 low{0, 0};
  Vector2 high{1, 1};
  if (fill.amount < 1) {
    const int axis = fill.method == FillMethod::Horizontal ? 0 : 1;
    if (fill.origin == 1) {
      low[axis] = 1 - fill.amount;
    } else {
      high[axis] = fill.amount;
    }
  }
  addQuad({low.x, high.y}, high, {high.x, low.y}, low);
}

}  // namespace vostrel

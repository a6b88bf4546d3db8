/*
 * Records where the object has been and draws that path as a ribbon. Each late update ages the
 * points, drops the expired ones and adds one if the object has moved far enough; drawing lays an
 * edge across each point and joins neighbouring edges with two triangles. Disabling clears the
 * path, so enabling again starts a fresh ribbon.
 */
#include "engine/render/trail_renderer.h"

#include <array>

#include "engine/loop/time.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"

namespace vostrel {
namespace {

const ComponentRegistration<TrailRenderer> kRegistration{"TrailRenderer"};

}  // namespace

void TrailRenderer::Draw(Painter& painter) {
  const Vector3 viewAxis = painter.camera().transform()->forward();
  const auto edgeAt = [&](const Point& point, Vector3 along) {
    // At age 0.25 of a 0.5 lifetime the share is 0.5; widths of 0.2 and 0 then give 0.1, or 0.05
    // to either side.
    const float share = InverseLerp(0, _lifetime, point.age);
    const Vector3 side = Cross(viewAxis, along).normalized() * (Lerp(_startWidth, _endWidth, share) / 2);
    const Color32 color = ToColor32(Lerp(_startColor, _endColor, share));
    return std::array{Vertex2D{point.position - side, color, {share, 0}},
                      Vertex2D{point.position + side, color, {share, 1}}};
  };

  // The ribbon ends at the object itself, which may have moved on since the last point.
  const Point head{transform()->position()};
  const bool headIsPoint = _points.empty() || _points.back().position == head.position;
  const std::size_t count = _points.size() + (headIsPoint ? 0 : 1);
  const auto pointAt = [&](std::size_t index) -> const Point& {
    return index < _points.size() ? _points[index] : head;
  };
  std::array<Vertex2D, 2> last;
  for (std::size_t index = 0; index < count; ++index) {
    // The direction runs from the previous point to the next, so the edge at a bend is set by both
    // of its segments. The first and last edges use their own point in place of the missing
    // neighbour.
    const Vector3 along = pointAt(index + 1).position - pointAt(index > 0 ? index - 1 : 0).position;
    const std::array<Vertex2D, 2> edge = edgeAt(pointAt(index), along);
    const std::array triangles{last[0], last[1], edge[1], edge[1], edge[0], last[0]};
    if (index > 0) painter.DrawTriangles({sharedMaterial().get()}, triangles, {});
    last = edge;
  }
}

void TrailRenderer::Fields(FieldList& fields) {
  Renderer::Fields(fields);
  fields("lifetime", _lifetime);
  fields("minDistance", _minDistance);
  fields("startWidth", _startWidth);
  fields("endWidth", _endWidth);
  fields("startColor", _startColor);
  fields("endColor", _endColor);
}

void TrailRenderer::OnLateUpdate() {
  // Ageing goes before adding, so a point laid in this frame still has age 0 when it is drawn.
  for (Point& point : _points) point.age += Time::deltaTime();
  std::erase_if(_points, [this](const Point& point) { return point.age > _lifetime; });
  const Vector3 position = transform()->position();
  if (_points.empty() || Distance(_points.back().position, position) > _minDistance) _points.push_back({position});
}

void TrailRenderer::OnDisable() {
  Renderer::OnDisable();
  Clear();
}

}  // namespace vostrel

/*
 * Turns the scene into a Frame, one pass per camera plus a shadow map pass where something casts a
 * shadow. Build orders the cameras, and AddCamera has each sorted drawable call back into the Draw
 * and Add methods, which append to shared lists of calls, vertices and bones. Passes refer to runs
 * of those lists by index, so a pass must finish its calls before another begins. Shadow casters
 * and ground shadows wait in lists of their own until their turn.
 */
#include "engine/render/frame_builder.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/assets/material.h"
#include "engine/loop/time.h"
#include "engine/render/light.h"
#include "engine/render/render_texture.h"
#include "engine/scene/transform.h"

namespace vostrel {
namespace {

Vector3 Channels(Color color) { return {color.r, color.g, color.b}; }

bool SameMatrix(const Matrix4& a, const Matrix4& b) { return std::equal(a.data(), a.data() + 16, b.data()); }

Lighting LightingOf(const Light* light) {
  // With no light, the defaults of Lighting stand, with their full ambient.
  if (!light) return {};
  return {-light->transform()->forward(), Channels(light->color()), Channels(light->ambient())};
}

/// Aims the shadow map at a ball around all that the camera sees within the shadow distance.
void AimShadowMap(const Camera& camera, const Light& light, Lighting& lighting) {
  const float reach = std::min(camera.farClip(), Light::shadowDistance());
  const Vector3 center = camera.ViewportToWorldPoint({0.5f, 0.5f, (camera.nearClip() + reach) / 2});
  // Measured to a far corner of the view. Rounding up keeps the texel size from wavering as the
  // camera turns, and the minimum of 1 keeps it above zero for the divisions below. A radius of
  // 23.4 becomes 24, and the texel 48 / 2048, about 0.023.
  const float radius = std::max(std::ceil(Distance(center, camera.ViewportToWorldPoint({1, 1, reach}))), 1.0f);
  lighting.shadowTexel = 2 * radius / kShadowMapSize;

  // Moving in whole texels keeps the edges of shadows still while the camera moves.
  const Quaternion toLight = light.transform()->rotation().inverse();
  // Moves the ball's center to the origin of the light's space.
  Vector3 offset = toLight * -center;
  offset.x = std::round(offset.x / lighting.shadowTexel) * lighting.shadowTexel;
  offset.y = std::round(offset.y / lighting.shadowTexel) * lighting.shadowTexel;
  // The depth starts three radii before the center, on the light's side, so that casters outside
  // the ball can still throw shadows into it.
  lighting.worldToShadow =
      Matrix4::Orthographic(radius, radius, -3 * radius, radius) * Matrix4::Pose(offset, toLight, Vector3::kOne);
}

bool HasGroundShadow(const Material& material) {
  static const int kShadowColor = Shader::PropertyId("_ShadowColor");
  return material.HasProperty(kShadowColor) && material.GetColor(kShadowColor).a > 0;
}

}  // namespace

const Frame& FrameBuilder::Build() {
  _frame.passes.clear();
  _frame.calls.clear();
  // Only the count restarts. The old vertices stay, because DrawKeptTriangles may find its own
  // still in place.
  _vertexCount = 0;
  // The copies made for the last frame become the record to compare with.
  _lastCopies.swap(_copies);
  _copies.clear();
  _frame.bones.clear();
  _shadowCasters.clear();
  _groundShadows.clear();
  _frame.time = static_cast<float>(Time::time());
  _light = Light::current();

  _cameras.clear();
  Camera::ForEachOnRoster([this](const Camera& camera) { _cameras.push_back(&camera); });
  // False sorts before true, so cameras with a target texture come first; the id settles equal
  // depths.
  std::ranges::sort(_cameras, {}, [](const Camera* camera) {
    return std::tuple(camera->targetTexture() == nullptr, camera->depth(), camera->instanceId());
  });
  for (const Camera* camera : _cameras) AddCamera(*camera);
  // Drops what a larger earlier frame left past the end.
  _frame.vertices.resize(_vertexCount);
  return _frame;
}

void FrameBuilder::AddCamera(const Camera& camera) {
  _camera = &camera;
  // The shadow distance must reach past the near plane, or there would be no stretch of view to
  // aim the map at.
  _hasShadows = _light && Light::shadowsEnabled() && Light::shadowDistance() > camera.nearClip();
  _pass = {.target = camera.targetTexture().get(),
           .clearMode = camera.clearMode(),
           .backgroundColor = camera.backgroundColor(),
           .worldToClip = camera.worldToClipMatrix(),
           .lighting = LightingOf(_light),
           .firstCall = _frame.calls.size()};

  SortingKey sorting;
  for (const DrawOrder::Entry& entry : _order.Sort(camera)) {
    // A ground shadow waits for all that shares its model's place in the order, since that may be the ground.
    if (std::exchange(sorting, entry.sorting) != entry.sorting) AddCalls(_groundShadows);
    entry.drawable->Draw(*this);
  }
  // The last sorting key has no successor to release its shadows.
  AddCalls(_groundShadows);
  // Must be counted before AddShadowPass, which appends its own calls to the same list.
  _pass.callCount = _frame.calls.size() - _pass.firstCall;
  // Pushes its pass ahead of this one, which reads the map.
  AddShadowPass();
  _frame.passes.push_back(_pass);
}

void FrameBuilder::AddShadowPass() {
  if (_shadowCasters.empty()) return;
  for (DrawCall& call : std::span(_frame.calls).subspan(_pass.firstCall)) {
    // Waits until here because only now is it known that there is a caster. Ground shadows are not
    // Plain and keep their pass.
    if (call.inLight && call.meshPass == MeshPass::Plain) call.meshPass = MeshPass::ReceiveShadows;
  }
  AimShadowMap(*_camera, *_light, _pass.lighting);
  _frame.passes.push_back({.makesShadowMap = true,
                           .clearMode = ClearMode::Depth,
                           .worldToClip = _pass.lighting.worldToShadow,
                           .firstCall = _frame.calls.size(),
                           .callCount = _shadowCasters.size()});
  AddCalls(_shadowCasters);
}

void FrameBuilder::AddCalls(std::vector<DrawCall>& waiting) {
  _frame.calls.insert(_frame.calls.end(), waiting.begin(), waiting.end());
  waiting.clear();
}

// Reserves room for the caller to fill, extending the last call if state and matrix match. The
// room may hold old vertices, and the next call can move it by growing the list.
std::span<Vertex2D> FrameBuilder::AddTriangles(const DrawState& state, std::size_t vertexCount,
                                               const Matrix4& localToWorld) {
  // Leaves out an unfinished triangle: 7 vertices become 6.
  vertexCount -= vertexCount % 3;
  if (vertexCount == 0 || !CanDrawWith(state)) return {};
  // Calls before firstCall belong to an earlier pass and must not be extended.
  const DrawCall* last = _frame.calls.size() > _pass.firstCall ? &_frame.calls.back() : nullptr;
  if (!last || last->mesh || last->state != state || !SameMatrix(last->localToWorld, localToWorld)) {
    _frame.calls.push_back({.state = state, .localToWorld = localToWorld, .first = _vertexCount});
  }
  _frame.calls.back().count += vertexCount;
  _vertexCount += vertexCount;
  if (_frame.vertices.size() < _vertexCount) _frame.vertices.resize(_vertexCount);
  return std::span(_frame.vertices).subspan(_vertexCount - vertexCount, vertexCount);
}

void FrameBuilder::DrawTriangles(const DrawState& state, std::span<const Vertex2D> vertices,
                                 const Matrix4& localToWorld) {
  const std::span<Vertex2D> room = AddTriangles(state, vertices.size(), localToWorld);
  // Goes by the room's size, which is zero for a refused state and may be short of the input by
  // one or two.
  std::copy_n(vertices.begin(), room.size(), room.begin());
}

void FrameBuilder::DrawKeptTriangles(const DrawState& state, std::span<const Vertex2D> vertices,
                                     std::uint64_t revision) {
  // Taken before AddTriangles moves _vertexCount, so it holds where the copy will start.
  const KeptCopy copy{vertices.data(), revision, _vertexCount};
  const std::span<Vertex2D> room = AddTriangles(state, vertices.size(), {});
  if (room.empty()) return;
  // Compares with the last frame's copy of the same turn: source, revision and start must all
  // match. If an earlier drawing grows from 6 to 9 vertices, later starts shift by 3 and those
  // vertices are copied again.
  const bool isInPlace = _copies.size() < _lastCopies.size() && _lastCopies[_copies.size()] == copy;
  if (!isInPlace) std::copy_n(vertices.begin(), room.size(), room.begin());
  _copies.push_back(copy);
}

void FrameBuilder::DrawMesh(const MeshDraw& draw) {
  const MeshPart& part = draw.mesh->parts[draw.part];
  DrawCall call{.state = {draw.material},
                .localToWorld = draw.localToWorld,
                .mesh = draw.mesh,
                .first = part.first,
                .count = part.count,
                .firstBone = _frame.bones.size(),
                .boneCount = draw.bones.size(),
                .inLight = _light && _light->Reaches(draw.layer)};
  // Also ensures a material before HasGroundShadow reads it below.
  if (!CanDrawWith(call.state)) return;
  // Stored even when the mesh is out of view, since the copies of this call made for shadows use
  // the same run.
  _frame.bones.insert(_frame.bones.end(), draw.bones.begin(), draw.bones.end());
  if (MaySee(draw.worldBounds)) _frame.calls.push_back(call);
  // Shadows can fall into the picture from outside it.
  if (_hasShadows && call.inLight && draw.castsShadows) {
    _shadowCasters.emplace_back(call).meshPass = MeshPass::ShadowCaster;
  }
  if (HasGroundShadow(*draw.material)) _groundShadows.emplace_back(call).meshPass = MeshPass::GroundShadow;
}

bool FrameBuilder::MaySee(const Bounds& bounds) const {
  // A box is out of the picture when all its corners lie beyond one and the same side of the view.
  unsigned beyondAll = ~0U;
  for (int corner = 0; corner < 8 && beyondAll != 0; ++corner) {
    Vector4 point{0, 0, 0, 1};
    // The bits of the corner number pick the maximum for x, y and z: corner 5, binary 101, takes
    // max x, min y and max z.
    for (int axis = 0; axis < 3; ++axis) point[axis] = ((corner >> axis) & 1 ? bounds.max() : bounds.min())[axis];
    const Vector4 clip = _pass.worldToClip * point;
    unsigned beyond = 0;
    // Two bits for each axis, one per side. A corner at clip (2, 0, 0.5) with w 1 is beyond +x
    // only, which gives binary 010000.
    for (int axis = 0; axis < 3; ++axis) beyond = beyond << 2 | (clip[axis] < -clip.w) << 1 | (clip[axis] > clip.w);
    // A bit survives only if every corner so far has it. A box past a corner of the view may share
    // no side and be kept, which costs a draw but loses nothing.
    beyondAll &= beyond;
  }
  return beyondAll == 0;
}

bool FrameBuilder::CanDrawWith(const DrawState& state) const {
  // A texture cannot be read while it is being drawn into.
  const bool readsTarget = _pass.target && state.texture == _pass.target;
  // The target is tested for null first; otherwise an untextured draw to the screen would match
  // null with null and be refused.
  return state.material && state.material->shader() && !readsTarget;
}

}  // namespace vostrel

/*
 * Builds pose and projection matrices and inverts them, going through GLM for the orthographic
 * projection and the inverse.
 */
#include "engine/math/matrix.h"

#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/matrix.hpp>

namespace vostrel {
namespace {

// Both types are indexed by column and then row, so nothing is transposed. Values are narrowed to
// float only on the way to a Matrix4.
template <class To, class From>
To Converted(const From& from) {
  To to;
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      if constexpr (std::is_same_v<To, Matrix4>) {
        to.columns[column][row] = static_cast<float>(from[column][row]);
      } else {
        to[column][row] = from.columns[column][row];
      }
    }
  }
  return to;
}

}  // namespace

// The first three columns are the turned axes, each stretched by its own scale; the last is the
// position.
Matrix4 Matrix4::Pose(Vector3 position, Quaternion rotation, Vector3 scale) {
  const Vector3 x = rotation * Vector3::kRight * scale.x;
  const Vector3 y = rotation * Vector3::kUp * scale.y;
  const Vector3 z = rotation * Vector3::kForward * scale.z;
  return {{{x.x, x.y, x.z, 0}, {y.x, y.y, y.z, 0}, {z.x, z.y, z.z, 0}, {position.x, position.y, position.z, 1}}};
}

// Depth runs from -1 to 1 after the division by w, which is the view-space z. With planes at 1 and
// 3 the third row gives 2z - 3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
Matrix4 Matrix4::Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
  const float halfHeight = nearPlane * std::tan(fieldOfView * kDegToRad / 2);
  const float halfWidth = halfHeight * aspect;
  const float depth = farPlane - nearPlane;
  return {{{nearPlane / halfWidth, 0, 0, 0},
           {0, nearPlane / halfHeight, 0, 0},
           {0, 0, (farPlane + nearPlane) / depth, 1},
           {0, 0, -2 * farPlane * nearPlane / depth, 0}}};
}

Matrix4 Matrix4::Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane) {
  return Converted<Matrix4>(glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane));
}

Matrix4 Matrix4::inverse() const {
  const auto matrix = Converted<glm::dmat4>(*this);
  // A scale of 0 on an axis makes the determinant 0. `isnormal` also turns away subnormal,
  // infinite and NaN determinants.
  return Converted<Matrix4>(std::isnormal(glm::determinant(matrix)) ? glm::inverse(matrix) : glm::dmat4(0));
}

}  // namespace vostrel

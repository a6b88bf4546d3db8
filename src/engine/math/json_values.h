#pragma once

#include "engine/base/json.h"
#include "engine/base/names.h"
#include "engine/math/color.h"
#include "engine/math/shapes.h"
#include "engine/math/vector.h"

namespace vostrel {

// How authored JSON writes the engine's plain values. Each throws `DataError` for any other shape.

Vector2 ReadVector2(const JsonView& json);
Vector4 ReadVector4(const JsonView& json);
/// [x, y, width, height]
Rect ReadRect(const JsonView& json);
/// "#RRGGBB[AA]", or three or four numbers.
Color ReadColor(const JsonView& json);

template <class E>
E ReadEnum(const JsonView& json) {
  const std::optional<E> value = EnumFromName<E>(json.AsString());
  if (!value) json.Fail("\"" + json.AsString() + "\" is no " + std::string(TypeName<E>()));
  return *value;
}

}  // namespace vostrel

#pragma once

#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/scene/instancing.h"
#include "engine/scene/scene_object.h"

namespace vostrel {

/// Puts a walk grid into the scene as a scene's file does. Throws `DataError` for a faulty one.
inline SceneObject* AddWalkGrid(Vector3 corner, float cellSize, const std::vector<std::string>& rows) {
  std::string text =
      R"({"components": [{"type": "WalkGrid", "cellSize": )" + std::to_string(cellSize) + R"(, "rows": [)";
  for (const std::string& row : rows) text += (&row == &rows.front() ? "\"" : ", \"") + row + '"';
  SceneObject* original = LoadTemplate(JsonDocument(text + "]}]}").root());
  original->transform()->SetPosition(corner);
  return Instantiate(*original);
}

}  // namespace vostrel

#pragma once

#include <gtest/gtest.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_pass.h"
#include "engine/canvas/image.h"
#include "engine/canvas/raycaster.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "support/printers.h"

namespace vostrel {

/// A root canvas with its scaler, camera and raycaster, on a screen of 750 x 1334 where a canvas unit is a pixel.
class Stage : public testing::Test {
 protected:
  Stage() {
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(1);
    camera.SetNearClip(-10);
    camera.SetFarClip(10);
    root.AddComponent<ScreenScaler>();
    root.AddComponent<Raycaster>();
    canvas.SetCamera(&camera);
  }

  /// Anchored to the middle of its parent.
  static SceneObject& AddRect(SceneObject& parent, Vector2 position, Vector2 size, std::string name = "Rect") {
    SceneObject& object = *SceneObject::Create(std::move(name), parent.transform());
    object.MakeRect()->SetSizeDelta(size);
    object.MakeRect()->SetAnchoredPosition(position);
    return object;
  }

  template <class T = Image>
  static T& Add(SceneObject& parent, Vector2 position = {}, Vector2 size = {100, 100}, std::string name = "Rect") {
    return *AddRect(parent, position, size, std::move(name)).AddComponent<T>();
  }

  static Canvas& SortAt(SceneObject& object, std::string_view layer, int order) {
    auto& nested = *object.AddComponent<Canvas>();
    nested.SetOverrideSorting(true);
    nested.SetSortingLayerName(layer);
    nested.SetSortingOrder(order);
    object.AddComponent<Raycaster>();
    return nested;
  }

  /// The screen point of a point of the root canvas.
  static Vector2 At(float x, float y) { return Screen::size() / 2 + Vector2{x, y}; }

  SceneObject& root = *SceneObject::Create("Root");
  Canvas& canvas = *root.AddComponent<Canvas>();
  Camera& camera = *SceneObject::Create("Camera", root.transform())->AddComponent<Camera>();
};

}  // namespace vostrel

#pragma once

#include "engine/canvas/graphic.h"
#include "engine/canvas/raycaster.h"
#include "ui/base/ui_def.h"

namespace vostrel {

/// A graphic that draws nothing and only takes pointer hits.
class Empty4Raycast : public Graphic {
 public:
  void MarkLayoutDirty() override {}
  void MarkVerticesDirty() override {}
  void MarkMaterialDirty() override {}

 protected:
  void OnStart() override { SetRaycastTarget(true); }
  void PopulateMesh(CanvasMesh&) override {}
};

/// The raycaster of a window's canvas. It can be told to answer no pointer, or none that is dragging.
class UIGraphicRaycaster : public Raycaster {
 public:
  using EventType = UIRaycastMode;

  UIGraphicRaycaster() { SetIgnoresReversed(false); }

  EventType eventType() const { return _eventType; }
  void SetEventType(EventType type) { _eventType = type; }
  /// A bit for each object layer. It is only kept: nothing in the world blocks a window.
  int blockingMask() const { return _blockingMask; }
  void SetBlockingMask(int mask) { _blockingMask = mask; }

  void Raycast(const PointerEvent& event, std::vector<RaycastHit>& hits) override;

  void Fields(FieldList& fields) override;

 protected:
  bool Covers(const Graphic& graphic, Vector2 screenPoint) const override;

 private:
  EventType _eventType = EventType::NotDragging;
  int _blockingMask = -1;
};

struct GUIHelper {
  /// Holds the layer "UI" alone.
  static int UI_LAYER_MASK();
  /// The object's raycaster, added when missing; null for an absent object.
  static UIGraphicRaycaster* AddGraphicRaycaster(SceneObject* target);
  /// The object's graphic, or a new `Empty4Raycast`, takes pointer hits from now on.
  static void MakeRaycastTarget(SceneObject& target);
};

}  // namespace vostrel

#pragma once

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/canvas_mesh.h"

namespace vostrel {

class Graphic;

/// Changes the mesh of the graphic on its object. The enabled effects run in the order of the components.
class MeshEffect : public CanvasElement {
 public:
  Graphic* graphic() const;

  /// Called for the graphic's mesh and for each extra layer.
  virtual void ModifyMesh(CanvasMesh& mesh) = 0;

 protected:
  void MarkGraphicDirty() const;

  void OnEnable() override { MarkGraphicDirty(); }
  void OnDisable() override { MarkGraphicDirty(); }
};

/// Draws a copy of the graphic in one colour behind it, moved by a distance.
class ShadowEffect : public MeshEffect {
 public:
  void SetEffectColor(Color color);

  Vector2 distance() const { return _distance; }
  void SetDistance(Vector2 distance);

  void ModifyMesh(CanvasMesh& mesh) override;

  void Fields(FieldList& fields) override;

 protected:
  void PutCopiesBehind(CanvasMesh& mesh, std::span<const Vector2> offsets) const;

 private:
  Color _color{0, 0, 0, 0.5f};
  Vector2 _distance{1, -1};
};

/// A shadow towards each of the four corners.
class OutlineEffect : public ShadowEffect {
 public:
  void ModifyMesh(CanvasMesh& mesh) override;
};

}  // namespace vostrel

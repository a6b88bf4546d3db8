#pragma once

#include "engine/canvas/mesh_effect.h"

namespace vostrel {

enum class MirrorType { Horizontal, Vertical, Quarter };

/// Draws a whole symmetric picture from its left half, its upper half or its upper left quarter. A filled image, and a
/// very large mesh, are left as they are.
class Mirror : public MeshEffect {
 public:
  MirrorType mirrorType() const { return _mirrorType; }
  void SetMirrorType(MirrorType type);

  /// Gives an image the size of the whole picture.
  void SetNativeSize();

  void ModifyMesh(CanvasMesh& mesh) override;

  void Fields(FieldList& fields) override;

 private:
  bool _MirrorsX() const { return _mirrorType != MirrorType::Vertical; }
  bool _MirrorsY() const { return _mirrorType != MirrorType::Horizontal; }

  void _Move(CanvasMesh& mesh, auto moveX, auto moveY) const;
  void _AppendReflections(CanvasMesh& mesh, Vector2 centre) const;
  void _DrawSimple(CanvasMesh& mesh, const Rect& area) const;
  void _DrawSliced(CanvasMesh& mesh, const Rect& area, Vector4 border) const;
  void _DrawTiled(CanvasMesh& mesh, const Rect& area) const;

  MirrorType _mirrorType = MirrorType::Horizontal;
};

}  // namespace vostrel

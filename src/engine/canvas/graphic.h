#pragma once

#include <memory>
#include <vector>

#include "engine/base/weak.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/canvas_mesh.h"

namespace vostrel {

class AlphaGroup;
class Canvas;
class ClipRect;

/// Something that a canvas draws in its object's rectangle and that pointers can hit. A change marks it dirty, and the
/// next canvas pass rebuilds that much of it. By itself it is a rectangle of plain colour.
class Graphic : public CanvasElement {
 public:
  Color color() const { return _color; }
  void SetColor(Color color);

  /// Multiplies the colour without a rebuild of the mesh. Controls show their state with it.
  Color tint() const { return _tint; }
  /// Over `seconds` of unscaled time; at once for 0, or while the graphic is not shown.
  void FadeTint(Color target, float seconds);

  bool raycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool raycastTarget) { _raycastTarget = raycastTarget; }

  /// Whether the masks and clip rectangles above it apply.
  bool maskable() const { return _maskable; }
  void SetMaskable(bool maskable);

  /// The material that was set, or else the default one. Setting null returns to the default.
  virtual std::shared_ptr<Material> material();
  void SetMaterial(std::shared_ptr<Material> material);
  /// Null stands for the material's own texture, or white.
  virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }
  /// The texture whose red channel holds the alpha, where that is split off.
  virtual std::shared_ptr<Texture> alphaTexture() const { return nullptr; }

  /// The nearest canvas at or above it, or null.
  Canvas* canvas() const;
  /// Its place in the drawing order of the canvas that sorts it; -1 until a canvas pass has seen it shown.
  int depth() const { return _depth; }
  /// Whether it lay wholly outside its clip rectangle at the last canvas pass.
  bool culled() const { return _culled; }
  /// Its triangles as of the last canvas pass, mesh effects included.
  const CanvasMesh& mesh() const { return _main.mesh; }

  /// False where a mask or clip rectangle above it hides the screen point. Its own rectangle is not tested.
  virtual bool AcceptsPoint(Vector2 screenPoint) const;

  /// Gives the rectangle the size of the picture, for graphics that have one.
  virtual void SetNativeSize() {}

  virtual void MarkLayoutDirty();
  virtual void MarkVerticesDirty();
  virtual void MarkMaterialDirty();
  void MarkAllDirty();

  /// Two words of flags for derived widgets, the second stored with the template. A bit is named by its number, or by
  /// an enumeration value of that number, modulo 32.
  bool IsFlag(auto bit) const { return (_flags & Mask(bit)) != 0; }
  void SetFlag(auto bit, bool isSet = true) { _flags = WithBit(_flags, Mask(bit), isSet); }
  bool IsSerializeFlag(auto bit) const { return (_serializeFlags & Mask(bit)) != 0; }
  void SetSerializeFlag(auto bit, bool isSet = true) { _serializeFlags = WithBit(_serializeFlags, Mask(bit), isSet); }

  void Fields(FieldList& fields) override;

 protected:
  /// Appends the triangles to the empty `mesh`. The material and the textures are asked for afterwards.
  virtual void PopulateMesh(CanvasMesh& mesh);
  /// Called after `PopulateMesh`, to append triangles that need another texture or material. They are drawn after the
  /// mesh, and clipped and culled with it; a layer without a material takes the graphic's.
  virtual void PopulateExtraLayers(std::vector<MeshLayer>&) {}
  /// "UI/Default", which also serves split alpha.
  virtual std::shared_ptr<Material> defaultMaterial() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnRectChanged() override;
  void OnPoseChanged() override;
  void OnParentChanged() override;

 private:
  friend class AlphaGroup;
  friend class Canvas;
  friend class CanvasPass;
  friend class ClipRect;

  enum Dirt {
    kVertices = 1,
    kMaterial = 2,
    kAncestry = 4,   // which group and clip rectangle apply
    kPlacement = 8,  // pose, tint, group alpha or clip area
  };

  static int Mask(auto bit) { return static_cast<int>(1U << (static_cast<unsigned>(bit) & 31U)); }
  static int WithBit(int word, int mask, bool isSet) { return isSet ? word | mask : word & ~mask; }

  static void MarkBelow(const Transform* top, Dirt dirt);

  void Mark(Dirt dirt);
  void MarkOrderDirty();
  void Rebuild();
  void RebuildMesh();
  void SetTint(Color tint);
  void StepFade();
  void Place();
  void Draw(Painter& painter, DrawState state) const;

  Color _color = Color::kWhite;
  std::shared_ptr<Material> _material;
  bool _raycastTarget = true;
  bool _maskable = true;
  int _flags = 0;
  int _serializeFlags = 0;

  Color _tint = Color::kWhite;
  Color _fadeFrom;
  Color _fadeTo;
  double _fadeStart = 0;
  float _fadeSeconds = 0;
  bool _isFading = false;

  int _dirt = 0;
  bool _isQueued = false;
  int _depth = -1;
  int _drawnAt = -1;  // in the items of `_drawnBy`, which keeps it while the graphic is hidden until the next pass
  bool _culled = false;
  Weak<Canvas> _drawnBy;
  Weak<AlphaGroup> _group;
  Weak<ClipRect> _clip;

  MeshLayer _main;
  std::vector<MeshLayer> _extraLayers;
  CanvasMesh _placed;  // the layers one after another, in world space and final colours
  uint64_t _placedRevision = 0;
};

}  // namespace vostrel

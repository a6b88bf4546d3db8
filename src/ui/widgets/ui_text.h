#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/canvas/text/text.h"
#include "ui/base/ui_def.h"

namespace vostrel {

/// A plain text that can name a text of the language table and fit its rectangle to what it shows. Its outline is the
/// `OutlineEffect` on its object, if there is one.
class UIText : public PlainText {
 public:
  /// Shown when the text is first enabled, unless `SetText` came before.
  const std::string& txtId() const { return _txtId; }
  void SetTxtId(std::string_view txtId) { _txtId = txtId; }

  /// Whether it makes itself a raycast target when it starts.
  bool isSetRaycast() const { return IsSerializeFlag(UISerializeFlag::IsAutoSetRaycast); }
  void SetIsSetRaycast(bool isSet) { SetSerializeFlag(UISerializeFlag::IsAutoSetRaycast, isSet); }

  void SetText(std::string_view text) override;
  void SetOutlineEnabled(bool enabled) override;
  void SetOutlineColor(Color color) override;

  /// Fits the height, or else the width, where the flags ask for it and the text may overflow that way.
  void UpdateSize();
  void AssignDefaultFont();

  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override;
  void OnStart() override;

 private:
  std::string _txtId;
};

/// The widths are those of `GameText::SetOutlineWidths`.
enum class TextOutlineType { None, Least, Middle, Bigger };

/// A distance-field text with a language text, an outline, and inline sprites whose ids are rows of the resource table.
class UIMeshText : public MeshText {
 public:
  /// Shown when the text is first enabled, unless `SetText` came before.
  const std::string& txtId() const { return _txtId; }
  void SetTxtId(std::string_view txtId) { _txtId = txtId; }

  void SetText(std::string_view text) override;

  /// The type's width is drawn whenever the text is enabled; a width that is set holds until then.
  TextOutlineType outlineType() const { return _outlineType; }
  void SetOutlineType(TextOutlineType type);
  float outlineWidth() const { return _outlineWidth; }
  void SetOutlineWidth(float width);
  /// Always opaque.
  Color32 outlineColor() const { return {_outlineColor.r, _outlineColor.g, _outlineColor.b, 255}; }
  void SetOutlineColor(Color color) override;
  /// Switches `outlineWidth` to 0 and back, so an outline that has only a type stays.
  void SetOutlineEnabled(bool enabled) override;

  /// Whether a text that does not wrap takes its preferred width before it is drawn.
  bool isAutoWidth() const { return _isAutoWidth; }
  void SetIsAutoWidth(bool isAutoWidth);

  void Fields(FieldList& fields) override;

 protected:
  Vector2 outlineVec() const override;
  std::shared_ptr<Sprite> FindSprite(int id) const override;
  void OnPreRender() override;
  void OnEnable() override;

 private:
  void _DrawOutline(float width);

  std::string _txtId;
  TextOutlineType _outlineType = TextOutlineType::None;
  Color32 _outlineColor{0, 0, 0, 255};
  float _outlineWidth = 0;
  float _drawnWidth = 0;
  bool _isAutoWidth = false;
  /// Has a value while the outline is switched off.
  std::optional<float> _orgWidth;
};

}  // namespace vostrel

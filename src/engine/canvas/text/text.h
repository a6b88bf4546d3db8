#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas/text/game_text.h"
#include "engine/canvas/text/text_format.h"

namespace vostrel {

class Font;
class Sprite;
class TextLayout;
struct PlacedGlyph;

/// A text in its object's rectangle: what `PlainText` and `MeshText` share, which is all but the drawing of a glyph.
/// Its preferred sizes are right straight after any change, on an inactive object too.
class TextGraphic : public GameText {
 public:
  /// More characters than any window shows at once, even in small print. A text is laid out and drawn up to this many
  /// characters, tags not counted; its `text()` stays whole.
  static constexpr std::size_t kLongestText = 16384;
  /// A text up to this many characters is built whole, wherever the screen lies. Of a longer one, only the glyphs near
  /// the screen are drawn, and it is built again when a move brings it further.
  static constexpr std::size_t kBuiltWhole = 512;

  TextGraphic();
  ~TextGraphic() override;

  const std::string& text() const { return _text; }
  void SetText(std::string_view text) override;

  /// Null stands for the font of the text settings.
  const std::shared_ptr<Font>& font() const { return _font; }
  void SetFont(std::shared_ptr<Font> font);
  float fontSize() const { return _fontSize; }
  void SetFontSize(float size);
  /// Whether tags are read.
  bool richText() const { return _richText; }
  void SetRichText(bool richText);

  TextAlignment alignment() const { return _format.alignment; }
  void SetAlignment(TextAlignment alignment);
  HorizontalOverflow horizontalOverflow() const { return _format.horizontalOverflow; }
  void SetHorizontalOverflow(HorizontalOverflow overflow);
  VerticalOverflow verticalOverflow() const { return _format.verticalOverflow; }
  void SetVerticalOverflow(VerticalOverflow overflow);

  /// The width at which no line wraps.
  float preferredWidth() const;
  /// The height of all lines at the rectangle's present width.
  float preferredHeight() const;

  /// The room that a character takes on its line. Characters are counted without the tags.
  float CharacterAdvance(std::size_t character) const;
  /// The caret before a character, in the rectangle's space and without width.
  Rect CaretRect(std::size_t character) const;

  /// The glyph page of the last canvas pass.
  std::shared_ptr<Texture> mainTexture() const override { return _page; }

  void Fields(FieldList& fields) override;

 protected:
  /// The picture for <sprite=id>. Without one the tag takes no room.
  virtual std::shared_ptr<Sprite> FindSprite(int /*id*/) const { return nullptr; }
  /// Called before each rebuild of the mesh; it may resize the rectangle.
  virtual void OnPreRender() {}

  /// Adds the glyphs' quads, each to `MeshOfPage` of its page.
  virtual void AddGlyphs(std::span<const PlacedGlyph> glyphs) = 0;
  CanvasMesh& MeshOfPage(const std::shared_ptr<Texture>& page);
  Color32 ColorOf(const PlacedGlyph& glyph) const;

  void PopulateMesh(CanvasMesh& mesh) override;
  void PopulateExtraLayers(std::vector<MeshLayer>& layers) override;
  void OnPoseChanged() override;

 private:
  struct Shaped;

  /// Null while there is no font.
  const TextLayout* layout() const;
  void Reshape();
  MeshLayer& LayerOf(const std::shared_ptr<Texture>& texture);
  void AddSprite(const PlacedGlyph& placed);
  /// The screen in this rectangle's space, or nothing while no root canvas shows it.
  std::optional<Rect> screenRect() const;

  std::string _text;
  std::shared_ptr<Font> _font;
  float _fontSize = 24;
  bool _richText = true;
  TextFormat _format;

  mutable std::unique_ptr<Shaped> _shaped;
  std::shared_ptr<Texture> _page;
  std::vector<MeshLayer> _layers;  // filled only during a rebuild
  // Glyphs far off the screen are left out of the mesh until a move brings the screen out of `_builtView`.
  Rect _builtView;
  bool _isCutToView = false;
  mutable bool _isLengthReported = false;
};

/// Text whose glyphs are drawn for the screen's own pixels: the sharpest, as long as it is not scaled.
class PlainText : public TextGraphic {
 protected:
  void AddGlyphs(std::span<const PlacedGlyph> glyphs) override;
  void OnParentChanged() override;

 private:
  float pixelsPerUnit() const;

  float _builtPixelsPerUnit = 0;
};

/// Text drawn from distance fields: sharp at any scale, and outlined by its shader.
class MeshText : public TextGraphic {
 protected:
  /// Goes into every vertex's third texture coordinates: the outline's width in canvas units, which shows up to about
  /// a seventh of the font size, and its colour as r + 256 g + 65536 b.
  virtual Vector2 outlineVec() const { return {}; }

  void AddGlyphs(std::span<const PlacedGlyph> glyphs) override;
  std::shared_ptr<Material> defaultMaterial() const override;

 private:
  void AddQuads(std::span<const PlacedGlyph> glyphs, bool asOutline);
};

}  // namespace vostrel

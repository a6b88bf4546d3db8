/*
 * Turns a text's string into meshes for its canvas. Setters only mark what is stale; `layout`
 * shapes the text when it is next asked for and keeps the result until `Reshape` drops it.
 * `PopulateMesh` arranges that layout in the current rectangle, lets the concrete kind of text add
 * its glyph quads, and sorts them into one layer per texture. The first glyph page becomes the
 * graphic's own mesh, and the other layers leave through `PopulateExtraLayers`, which therefore
 * has to run after it.
 */
#include "engine/canvas/text/text.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/assets/material.h"
#include "engine/assets/sprite.h"
#include "engine/base/engine_log.h"
#include "engine/base/format.h"
#include "engine/base/immortal.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text/glyph_cache.h"
#include "engine/canvas/text/text_layout.h"
#include "engine/canvas/text/text_settings.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<PlainText, MeshText> kRegistration{"PlainText", "MeshText"};

constexpr int kFieldSize = GlyphCache::kFieldPixelSize;

struct FieldMaterial {
  std::shared_ptr<Material> material = std::make_shared<Material>(Shader::Find("UI/DistanceFieldText"));
};

Rect Placed(const Rect& bounds, Vector2 origin, float scale) {
  return {origin.x + bounds.x * scale, origin.y + bounds.y * scale, bounds.width * scale, bounds.height * scale};
}

// A missing sprite has an aspect of 0, so it takes no width in the line.
float AspectOf(const Sprite* sprite) { return sprite ? DivideOrZero(sprite->rect.width, sprite->rect.height) : 0; }

}  // namespace

// The layout works with plain font pointers, so the fonts that it was shaped with are owned here
// beside it and live as long as it does.
struct TextGraphic::Shaped {
  std::vector<std::shared_ptr<Font>> fonts;
  std::map<int, std::shared_ptr<Sprite>> sprites;
  TextLayout layout;
};

TextGraphic::TextGraphic() = default;

TextGraphic::~TextGraphic() = default;

void TextGraphic::Fields(FieldList& fields) {
  GameText::Fields(fields);
  fields("text", _text);
  fields("font", _font);
  fields("fontSize", _fontSize);
  fields("richText", _richText);
  fields("alignment", _format.alignment);
  fields("horizontalOverflow", _format.horizontalOverflow);
  fields("verticalOverflow", _format.verticalOverflow);
  fields("lineSpacing", _format.lineSpacing);
}

void TextGraphic::SetText(std::string_view text) {
  if (text == _text) return;
  _text = text;
  // A new text that is too long deserves its own warning.
  _isLengthReported = false;
  Reshape();
}

void TextGraphic::SetFont(std::shared_ptr<Font> font) {
  // The exchange stores the new value and yields the old one, so setting the same font again costs
  // no shaping.
  if (std::exchange(_font, font) != font) Reshape();
}

void TextGraphic::SetFontSize(float size) {
  if (std::exchange(_fontSize, size) != size) Reshape();
}

void TextGraphic::SetRichText(bool richText) {
  if (std::exchange(_richText, richText) != richText) Reshape();
}

void TextGraphic::SetAlignment(TextAlignment alignment) {
  // Alignment matters only when glyphs are arranged, so the shaped layout is kept and just the
  // mesh is built again.
  if (std::exchange(_format.alignment, alignment) != alignment) MarkVerticesDirty();
}

void TextGraphic::SetHorizontalOverflow(HorizontalOverflow overflow) {
  if (std::exchange(_format.horizontalOverflow, overflow) != overflow) MarkVerticesDirty();
}

void TextGraphic::SetVerticalOverflow(VerticalOverflow overflow) {
  if (std::exchange(_format.verticalOverflow, overflow) != overflow) MarkVerticesDirty();
}

void TextGraphic::Reshape() {
  // Nothing is shaped here, so several setters in a row cost a single shaping at the next call of
  // `layout`.
  _shaped.reset();
  MarkVerticesDirty();
  MarkLayoutDirty();
}

const TextLayout* TextGraphic::layout() const {
  if (_shaped) return &_shaped->layout;
  auto shaped = std::make_unique<Shaped>(TextSettings::FontsFor(_font));
  // Nothing is stored in this case, so the next call looks for fonts again. Callers must expect
  // null.
  if (shaped->fonts.empty()) return nullptr;
  std::vector<Font*> fonts;
  for (const auto& font : shaped->fonts) fonts.push_back(font.get());

  // One character more than is shown, which is enough to tell that a text is too long without
  // decoding the rest of it.
  const std::size_t limit = kLongestText + 1;
  StyledText styled = _richText ? ParseRichText(_text, _fontSize, limit) : PlainStyledText(_text, _fontSize, limit);
  if (styled.characters.size() > kLongestText) {
    styled.characters.resize(kLongestText);
    styled.styles.resize(kLongestText);
    if (!std::exchange(_isLengthReported, true)) {
      EngineLog::Warning(Format("{0}: a text of {1} bytes is shown up to its first {2} characters", textPath(),
                                _text.size(), kLongestText));
    }
  }
  std::vector<float> spriteAspects;
  for (const CharacterStyle& style : styled.styles) {
    if (!style.spriteId) continue;
    const auto& sprite = shaped->sprites[*style.spriteId] = FindSprite(*style.spriteId);
    // One entry for each sprite character in text order, repeats included, whereas the map holds
    // each sprite once.
    spriteAspects.push_back(AspectOf(sprite.get()));
  }
  shaped->layout = TextLayout(std::move(styled), _fontSize, fonts, spriteAspects);
  _shaped = std::move(shaped);
  return &_shaped->layout;
}

float TextGraphic::preferredWidth() const { return layout() ? layout()->PreferredWidth() : 0; }

float TextGraphic::preferredHeight() const {
  return layout() ? layout()->PreferredHeight(rectTransform()->rect().width, _format) : 0;
}

float TextGraphic::CharacterAdvance(std::size_t character) const { return layout() ? layout()->Advance(character) : 0; }

Rect TextGraphic::CaretRect(std::size_t character) const {
  return layout() ? layout()->CaretRect(character, rectTransform()->rect(), _format) : Rect{};
}

Color32 TextGraphic::ColorOf(const PlacedGlyph& glyph) const {
  if (!glyph.style->color) return ToColor32(color());
  // A tag's colour replaces the text's own but is still multiplied by the text's alpha, so fading
  // a text to 0.5 fades its tagged parts too.
  return ToColor32(*glyph.style->color * Color::kWhite.WithAlpha(color().a));
}

MeshLayer& TextGraphic::LayerOf(const std::shared_ptr<Texture>& texture) {
  const auto found =
      std::find_if(_layers.begin(), _layers.end(), [&](auto& layer) { return layer.texture == texture; });
  // New layers go to the end, so the glyph page used first stays in front, where `PopulateMesh`
  // looks for the main one.
  return found != _layers.end() ? *found : _layers.emplace_back(MeshLayer{.texture = texture});
}

CanvasMesh& TextGraphic::MeshOfPage(const std::shared_ptr<Texture>& page) { return LayerOf(page).mesh; }

void TextGraphic::AddSprite(const PlacedGlyph& placed) {
  const std::shared_ptr<Sprite>& sprite = _shaped->sprites[*placed.style->spriteId];
  if (!sprite) return;
  MeshLayer& layer = LayerOf(sprite->texture);
  layer.alphaTexture = sprite->alphaTexture;
  // The call is qualified because `MeshText` overrides it with the distance-field material, which
  // is meant for glyph pages and not for pictures.
  layer.material = Graphic::defaultMaterial();
  // In parts of the font size, like the glyph's lengths; `Placed` scales it up. The picture begins
  // a little below the baseline.
  const Rect bounds{0, -TextLayout::kSpriteDrop, TextLayout::kSpriteHeight * AspectOf(sprite.get()),
                    TextLayout::kSpriteHeight};
  AddQuad(layer.mesh, Placed(bounds, placed.origin, placed.style->size), sprite->uvRect(),
          ToColor32(Color::kWhite.WithAlpha(color().a)));
}

void TextGraphic::PopulateMesh(CanvasMesh& mesh) {
  // Cleared before the early return, so that an empty text does not answer pose changes with
  // rebuilds.
  _isCutToView = false;
  OnPreRender();
  _layers.clear();
  _page = nullptr;
  if (_text.empty() || !layout()) return;
  // Only a text of more than `kBuiltWhole` characters is cut to the view. A screen of 800 by 600
  // at the origin gives a view of 1600 by 1200 that starts at (-400, -300).
  const std::optional<Rect> screen = layout()->characterCount() > kBuiltWhole ? screenRect() : std::optional<Rect>{};
  // Half a screen on every side, so that a list scrolls a good way before the text is built again.
  _builtView = screen ? Rect{screen->x - screen->width / 2, screen->y - screen->height / 2, 2 * screen->width,
                             2 * screen->height}
                      : TextLayout::kEverywhere;
  std::vector<PlacedGlyph> placed = layout()->Arrange(rectTransform()->rect(), _format, _builtView, &_isCutToView);
  // Glyphs without a font are sprites. Moving them behind the others gives `AddGlyphs` one
  // unbroken span in which every font can be dereferenced, and the stable order keeps the drawing
  // order within each group.
  const auto sprites = std::stable_partition(placed.begin(), placed.end(), [](auto& glyph) { return glyph.font; });
  AddGlyphs({placed.begin(), sprites});
  // This has to happen before sprites are added, or a text of sprites alone would have a sprite's
  // layer taken as its main mesh. Such a text leaves the main mesh without quads and `_page` null.
  if (!_layers.empty()) {
    mesh.swap(_layers.front().mesh);
    _page = _layers.front().texture;
    _layers.erase(_layers.begin());
  }
  std::for_each(sprites, placed.end(), [&](const PlacedGlyph& sprite) { AddSprite(sprite); });
}

std::optional<Rect> TextGraphic::screenRect() const {
  const Canvas* canvas = this->canvas();
  if (!canvas || !canvas->root().rectTransform()) return std::nullopt;
  const Canvas& root = canvas->root();
  const Rect screen = root.rectTransform()->rect();
  Vector2 low{TextLayout::kHuge, TextLayout::kHuge};
  Vector2 high = -low;
  // All four corners are needed, because a text that is rotated against the canvas sees the screen
  // turned. At 45 degrees, a screen of 100 by 100 needs a box about 141 wide.
  for (const Vector2 corner :
       {screen.min(), screen.max(), Vector2{screen.x, screen.yMax()}, Vector2{screen.xMax(), screen.y}}) {
    const Vector3 world = root.transform()->TransformPoint({corner.x, corner.y, 0});
    const Vector3 local = transform()->InverseTransformPoint(world);
    low = {std::min(low.x, local.x), std::min(low.y, local.y)};
    high = {std::max(high.x, local.x), std::max(high.y, local.y)};
  }
  // A pose that is not finite tells nothing of where the screen lies, so nothing is left out.
  if (!(high.x - low.x < TextLayout::kHuge && high.y - low.y < TextLayout::kHuge)) return std::nullopt;
  return Rect::Between(low, high);
}

void TextGraphic::OnPoseChanged() {
  Graphic::OnPoseChanged();
  // A text that was built whole has nothing to add when it moves.
  if (!_isCutToView) return;
  const std::optional<Rect> screen = screenRect();
  // While the screen stays inside the built view the mesh still serves: with a screen 800 wide,
  // the text can move 400 units sideways first. If the screen can no longer be found, the text is
  // built again, whole.
  const bool isInside = screen && screen->x >= _builtView.x && screen->y >= _builtView.y &&
                        screen->xMax() <= _builtView.xMax() && screen->yMax() <= _builtView.yMax();
  if (!isInside) MarkVerticesDirty();
}

void TextGraphic::PopulateExtraLayers(std::vector<MeshLayer>& layers) {
  for (MeshLayer& layer : _layers) layers.push_back(std::move(layer));
  _layers.clear();
}

float PlainText::pixelsPerUnit() const { return canvas() ? canvas()->scaleFactor() : 1; }

void PlainText::OnParentChanged() {
  TextGraphic::OnParentChanged();
  // A new parent may belong to a canvas of another scale, for which the glyph pictures would have
  // the wrong size.
  if (pixelsPerUnit() != _builtPixelsPerUnit) MarkVerticesDirty();
}

void PlainText::AddGlyphs(std::span<const PlacedGlyph> glyphs) {
  const float scale = _builtPixelsPerUnit = pixelsPerUnit();
  // Rounds to whole screen pixels, since coverage pictures blur between them. At a scale of 2,
  // 10.3 becomes 21 pixels, which is 10.5 units.
  const auto snapped = [&](float length) { return std::round(length * scale) / scale; };
  for (const PlacedGlyph& glyph : glyphs) {
    const int wantedSize = RoundToInt(glyph.style->size * scale);
    const int pixelSize = Clamp(wantedSize, 1, GlyphCache::kLargestPixelSize);
    const CachedGlyph cached = GlyphCache::Of(GlyphKind::Coverage).Get(*glyph.font, glyph.index, pixelSize);
    if (!cached.page) continue;
    const Vector2 origin{snapped(glyph.origin.x), snapped(glyph.origin.y)};
    // Normally one texel covers one screen pixel. Beyond the largest size the picture is
    // stretched: 600 wanted pixels come from 256, so at a scale of 2 each texel covers about 1.17
    // units.
    const float unitsPerTexel = static_cast<float>(wantedSize) / static_cast<float>(pixelSize) / scale;
    AddQuad(MeshOfPage(cached.page), Placed(cached.bounds, origin, unitsPerTexel), cached.uv, ColorOf(glyph));
  }
}

std::shared_ptr<Material> MeshText::defaultMaterial() const { return Immortal<FieldMaterial>().material; }

void MeshText::AddGlyphs(std::span<const PlacedGlyph> glyphs) {
  // All outlines go first, or a wide one would cover the glyph before it.
  if (outlineVec().x > 0) AddQuads(glyphs, true);
  AddQuads(glyphs, false);
}

void MeshText::AddQuads(std::span<const PlacedGlyph> glyphs, bool asOutline) {
  const Vector2 outline = outlineVec();
  for (const PlacedGlyph& glyph : glyphs) {
    const CachedGlyph cached = GlyphCache::Of(GlyphKind::DistanceField).Get(*glyph.font, glyph.index, kFieldSize);
    if (!cached.page) continue;
    // Every size shares the one field, so a glyph of size 24 is drawn from the picture of size 48
    // at half a unit per texel.
    const float unitsPerTexel = glyph.style->size / kFieldSize;
    CanvasMesh& mesh = MeshOfPage(cached.page);
    // The page's mesh already holds earlier glyphs, so only the vertices from here on belong to
    // this quad.
    const std::size_t first = mesh.size();
    AddQuad(mesh, Placed(cached.bounds, glyph.origin, unitsPerTexel), cached.uv, ColorOf(glyph));
    for (Vertex2D& vertex : std::span(mesh).subspan(first)) {
      // The share of the field's full range that one canvas unit spans: at size 48 the range is 16
      // units, giving 0.0625, and at size 24 it is 8, giving 0.125. Outline data travels in the
      // vertices because the default material is shared between texts.
      vertex.uv1 = {DivideOrZero(1, 2 * Font::kFieldSpread * unitsPerTexel), asOutline ? 1.0f : 0.0f};
      vertex.uv2 = outline;
    }
  }
}

}  // namespace vostrel

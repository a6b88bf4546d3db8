#include "engine/canvas/text/font.h"

#include <algorithm>
#include <atomic>

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftmodapi.h>
#include <raqm.h>

#include "engine/assets/asset_loader.h"
#include "engine/base/json.h"

namespace vostrel {
namespace {

template <auto Release>
struct Releaser {
  void operator()(auto* handle) const { Release(handle); }
};

using LibraryHandle = std::unique_ptr<FT_LibraryRec_, Releaser<FT_Done_FreeType>>;
using FaceHandle = std::unique_ptr<FT_FaceRec_, Releaser<FT_Done_Face>>;
using ShaperHandle = std::unique_ptr<raqm_t, Releaser<raqm_destroy>>;

/// Shaping happens once, at this size and unhinted, and the result is scaled.
constexpr int kShapingSize = 1024;
constexpr float kShapingUnit = 1.0f / (64 * kShapingSize);

LibraryHandle OpenLibrary() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw std::bad_alloc();
  const FT_Int spread = Font::kFieldSpread;
  FT_Property_Set(library, "bsdf", "spread", &spread);
  return LibraryHandle(library);
}

FaceHandle OpenFace(FT_Library library, const std::string& bytes) {
  FT_Face face = nullptr;
  FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()), std::ssize(bytes), 0, &face);
  FaceHandle handle(face);
  if (!face || !FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, kShapingSize) != 0) {
    throw DataError("not a scalable font");
  }
  return handle;
}

std::uint32_t NextId() {
  static std::atomic<std::uint32_t> lastId;
  return ++lastId;
}

AssetBuilder LoadFont(AssetFile& file) {
  return [font = std::make_shared<Font>(std::move(file.bytes))](AssetLinks&) { return font; };
}

const AssetLoaderRegistration kLoaders[] = {{".ttf", &LoadFont}, {".ttc", &LoadFont}, {".otf", &LoadFont}};

}  // namespace

/// A library of its own lets a font be opened on any thread. Two faces, because a face has one size at a time.
struct Font::Faces {
  std::string bytes;
  LibraryHandle library = OpenLibrary();
  FaceHandle shaping = OpenFace(library.get(), bytes);
  FaceHandle drawing = OpenFace(library.get(), bytes);
};

Font::Font(std::string fileBytes) : _faces(std::make_unique<Faces>(std::move(fileBytes))), _id(NextId()) {}

Font::~Font() = default;

float Font::ascent() const { return static_cast<float>(_faces->shaping->ascender) / _faces->shaping->units_per_EM; }

float Font::descent() const { return static_cast<float>(-_faces->shaping->descender) / _faces->shaping->units_per_EM; }

Font& Font::Choose(char32_t character, std::span<Font* const> fonts) {
  for (Font* font : fonts) {
    if (FT_Get_Char_Index(font->_faces->shaping.get(), character) != 0) return *font;
  }
  return *fonts.front();
}

ShapedGlyph Font::GlyphFor(char32_t character, std::span<Font* const> fonts) {
  Font& font = Choose(character, fonts);
  FT_Face face = font._faces->shaping.get();
  const unsigned index = FT_Get_Char_Index(face, character);
  FT_Fixed advance = 0;
  FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance);
  return {.font = &font, .index = index, .advance = static_cast<float>(advance) / face->units_per_EM};
}

std::vector<ShapedGlyph> Font::Shape(std::u32string_view paragraph, std::span<Font* const> fonts) {
  if (paragraph.empty()) return {};
  const std::vector<std::uint32_t> characters(paragraph.begin(), paragraph.end());
  const ShaperHandle shaper(raqm_create());
  raqm_set_text(shaper.get(), characters.data(), characters.size());
  raqm_set_freetype_load_flags(shaper.get(), FT_LOAD_NO_HINTING);
  std::vector<Font*> chosen;
  for (const char32_t character : paragraph) {
    chosen.push_back(&Choose(character, fonts));
    raqm_set_freetype_face_range(shaper.get(), chosen.back()->_faces->shaping.get(), chosen.size() - 1, 1);
  }
  if (!raqm_layout(shaper.get())) return {};

  std::size_t count = 0;
  const raqm_glyph_t* first = raqm_get_glyphs(shaper.get(), &count);
  std::vector<ShapedGlyph> glyphs;
  glyphs.reserve(count);
  for (const raqm_glyph_t& glyph : std::span(first, count)) {
    glyphs.push_back({chosen[glyph.cluster], glyph.index, glyph.cluster, glyph.x_advance * kShapingUnit,
                      Vector2{glyph.x_offset * kShapingUnit, glyph.y_offset * kShapingUnit}});
  }
  return glyphs;
}

GlyphBitmap Font::Rasterize(unsigned glyph, int pixelSize, GlyphKind kind) {
  FT_Face face = _faces->drawing.get();
  const bool isField = kind == GlyphKind::DistanceField;
  const FT_Int32 flags = FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | (isField ? FT_LOAD_NO_HINTING : FT_LOAD_TARGET_LIGHT);
  if (FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0 || FT_Load_Glyph(face, glyph, flags) != 0) return {};
  if (face->glyph->bitmap.width == 0 || face->glyph->bitmap.rows == 0) return {};
  // A field made from the picture, unlike one made from the outline, is right where strokes overlap.
  if (isField && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0) return {};

  const FT_Bitmap& source = face->glyph->bitmap;
  GlyphBitmap bitmap{.width = static_cast<int>(source.width), .height = static_cast<int>(source.rows)};
  bitmap.left = face->glyph->bitmap_left;
  bitmap.bottom = face->glyph->bitmap_top - bitmap.height;
  for (int row = bitmap.height - 1; row >= 0; --row) {
    const unsigned char* pixels = source.buffer + static_cast<std::ptrdiff_t>(row) * source.pitch;
    bitmap.pixels.insert(bitmap.pixels.end(), pixels, pixels + bitmap.width);
  }
  return bitmap;
}

}  // namespace vostrel

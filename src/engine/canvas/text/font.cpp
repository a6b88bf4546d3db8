#include "engine/canvas/text/font.h"

#include <algorithm>
#include <atomic>
#include <cmath>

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
  return LibraryHandle(library);
}

constexpr float kFar = 1e20f;

/// Squared distances along one row or column to the nearest point of value 0, in time linear in its length: the lower
/// envelope of the parabolas rooted at each point (Felzenszwalb and Huttenlocher).
/// `halves` holds 1 / (2 d) for each distance d that the line can have, which spares a division at each step.
void TransformLine(float* values, std::ptrdiff_t stride, int length, std::vector<float>& f, std::vector<int>& roots,
                   std::vector<float>& bounds, const std::vector<float>& halves) {
  bool isFlat = true;
  for (int q = 0; q < length; ++q) {
    f[q] = values[q * stride];
    isFlat = isFlat && f[q] == f[0];
  }
  // Far from everything, or on it everywhere: the line stays as it is.
  if (isFlat && (f[0] == 0 || f[0] >= kFar)) return;
  const auto meeting = [&](int q, int r) {
    return ((f[q] + static_cast<float>(q * q)) - (f[r] + static_cast<float>(r * r))) * halves[q - r];
  };
  // A point that is far from everything roots no parabola that could be the lowest.
  int k = -1;
  for (int q = 0; q < length; ++q) {
    if (f[q] >= kFar) continue;
    float s = -kFar;  // the first parabola is the lowest from the far left
    if (k >= 0) {
      s = meeting(q, roots[k]);
      while (k > 0 && s <= bounds[k]) s = meeting(q, roots[--k]);
    }
    roots[++k] = q;
    bounds[k] = s;
    bounds[k + 1] = kFar;
  }
  if (k < 0) return;
  k = 0;
  for (int q = 0; q < length; ++q) {
    while (bounds[k + 1] < static_cast<float>(q)) ++k;
    const auto offset = static_cast<float>(q - roots[k]);
    values[q * stride] = f[roots[k]] + offset * offset;
  }
}

void TransformGrid(std::vector<float>& grid, int width, int height) {
  const int longest = std::max(width, height);
  std::vector<float> f(longest), bounds(longest + 1);
  std::vector<int> roots(longest);
  std::vector<float> halves(longest, 0);
  for (int d = 1; d < longest; ++d) halves[d] = 1 / static_cast<float>(2 * d);
  for (int x = 0; x < width; ++x) TransformLine(grid.data() + x, width, height, f, roots, bounds, halves);
  for (int y = 0; y < height; ++y) {
    TransformLine(grid.data() + std::ptrdiff_t{y} * width, 1, width, f, roots, bounds, halves);
  }
}

/// A coverage picture, one byte a pixel and top row first, to a distance field `Font::kFieldSpread` pixels wider on
/// every side, bottom row first. A partly covered pixel puts the edge within itself, by how much it is covered.
std::vector<std::uint8_t> DistanceField(const FT_Bitmap& coverage) {
  constexpr int kSpread = Font::kFieldSpread;
  const int width = static_cast<int>(coverage.width) + 2 * kSpread;
  const int height = static_cast<int>(coverage.rows) + 2 * kSpread;
  std::vector<float> outside(static_cast<std::size_t>(width) * height, kFar);
  std::vector<float> inside(outside.size(), 0);
  for (int row = 0; row < static_cast<int>(coverage.rows); ++row) {
    const unsigned char* source = coverage.buffer + static_cast<std::ptrdiff_t>(row) * coverage.pitch;
    for (int column = 0; column < static_cast<int>(coverage.width); ++column) {
      const float share = static_cast<float>(source[column]) / 255;
      const std::size_t at = static_cast<std::size_t>(height - 1 - kSpread - row) * width + column + kSpread;
      if (share >= 1) {
        outside[at] = 0;
        inside[at] = kFar;
      } else if (share > 0) {
        const float out = std::max(0.0f, 0.5f - share);
        const float in = std::max(0.0f, share - 0.5f);
        outside[at] = out * out;
        inside[at] = in * in;
      }
    }
  }
  TransformGrid(outside, width, height);
  TransformGrid(inside, width, height);
  std::vector<std::uint8_t> field(outside.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    const float distance = std::sqrt(inside[i]) - std::sqrt(outside[i]);
    field[i] = static_cast<std::uint8_t>(std::clamp(128.5f + distance * (128.0f / kSpread), 0.0f, 255.0f));
  }
  return field;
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

  const FT_Bitmap& source = face->glyph->bitmap;
  if (isField) {
    // A field made from the picture, unlike one made from the outline, is right where strokes overlap.
    const int spread = kFieldSpread;
    return {.width = static_cast<int>(source.width) + 2 * spread,
            .height = static_cast<int>(source.rows) + 2 * spread,
            .left = face->glyph->bitmap_left - spread,
            .bottom = face->glyph->bitmap_top - static_cast<int>(source.rows) - spread,
            .pixels = DistanceField(source)};
  }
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

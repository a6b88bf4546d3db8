/*
 * Makes each glyph's picture on first request and packs it into a shared page, in rows from the
 * bottom up. `Get` looks the glyph up, and on a miss `Store` asks `MakeRoom` for a place and
 * copies the picture there. Coverage and distance-field glyphs have separate caches, so the two
 * kinds never share a page.
 */
#include "engine/canvas/text/glyph_cache.h"

#include <algorithm>

#include "engine/assets/texture.h"
#include "engine/base/immortal.h"

namespace vostrel {
namespace {

/// A clear pixel on each side belongs to the glyph's quad, so that filtering neither cuts it nor picks up a neighbour.
constexpr int kMargin = 1;

struct Caches {
  GlyphCache coverage{GlyphKind::Coverage};
  GlyphCache distanceField{GlyphKind::DistanceField};
};

}  // namespace

GlyphCache& GlyphCache::Of(GlyphKind kind) {
  Caches& caches = Immortal<Caches>();
  return kind == GlyphKind::Coverage ? caches.coverage : caches.distanceField;
}

CachedGlyph GlyphCache::Get(Font& font, unsigned glyph, int pixelSize) {
  // The font's id fills the top 32 bits, the size the next 16 and the glyph the lowest 16, so a
  // glyph index must stay below 65536 or it would run into the size.
  const std::uint64_t key = std::uint64_t{font.id()} << 32 | static_cast<std::uint64_t>(pixelSize) << 16 | glyph;
  if (const auto found = _glyphs.find(key); found != _glyphs.end()) return found->second;
  CachedGlyph stored = Store(font.Rasterize(glyph, pixelSize, _kind));
  ++_madeCount;
  // This must follow `Store`, which may begin a new page and clear the map. Glyphs without a
  // picture are kept as well, so they are not rasterized again.
  _glyphs.emplace(key, stored);
  return stored;
}

CachedGlyph GlyphCache::Store(const GlyphBitmap& bitmap) {
  const int width = bitmap.width + 2 * kMargin;
  const int height = bitmap.height + 2 * kMargin;
  if (bitmap.pixels.empty() || width > kPageSize || height > kPageSize) return {};
  MakeRoom(width, height);

  Bitmap& page = _page->EditBitmap();
  for (int y = 0; y < bitmap.height; ++y) {
    std::copy_n(bitmap.pixels.begin() + y * bitmap.width, bitmap.width,
                page.at(_x + kMargin, _rowBottom + kMargin + y));
  }
  const auto rect = [&](int x, int y, float unit) { return Rect{x * unit, y * unit, width * unit, height * unit}; };
  CachedGlyph glyph{_page, rect(bitmap.left - kMargin, bitmap.bottom - kMargin, 1),
                    rect(_x, _rowBottom, 1.0f / kPageSize)};
  _x += width;
  _rowHeight = std::max(_rowHeight, height);
  return glyph;
}

std::size_t GlyphCache::pageCount() const {
  const auto old = std::count_if(_oldPages.begin(), _oldPages.end(), [](auto& page) { return !page.expired(); });
  return static_cast<std::size_t>(old) + (_page ? 1 : 0);
}

void GlyphCache::MakeRoom(int width, int height) {
  // With 1000 pixels of the row used, a glyph 30 wide starts a new row, above the tallest glyph of
  // the last one.
  if (_x + width > kPageSize) {
    _rowBottom += _rowHeight;
    _x = _rowHeight = 0;
  }
  if (_page && _rowBottom + height <= kPageSize) return;
  std::erase_if(_oldPages, [](auto& page) { return page.expired(); });
  if (_page) _oldPages.push_back(_page);
  _page = std::make_shared<Texture>(Bitmap::Blank(kPageSize, kPageSize, PixelFormat::Alpha));
  // These entries own the old page too; once they go, only its users keep it alive.
  _glyphs.clear();
  _x = _rowBottom = _rowHeight = 0;
}

}  // namespace vostrel

#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/canvas/text/font.h"
#include "engine/math/shapes.h"

namespace vostrel {

class Texture;

struct CachedGlyph {
  std::shared_ptr<Texture> page;  ///< None for a glyph that shows nothing.
  Rect bounds;                    ///< In pixels from the glyph's origin.
  Rect uv;
};

/// Packs glyphs of every font and size into one alpha texture, so that texts draw together.
/// When the page is full the cache begins a new one and forgets the old, which lasts as long as some text shows it:
/// no text has to be told.
class GlyphCache {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr int kLargestPixelSize = 256;
  /// The size at which every distance field is made.
  static constexpr int kFieldPixelSize = 48;

  static GlyphCache& Of(GlyphKind kind);

  explicit GlyphCache(GlyphKind kind) : _kind(kind) {}

  /// `pixelSize` runs from 1 to `kLargestPixelSize`.
  CachedGlyph Get(Font& font, unsigned glyph, int pixelSize);

  /// How many glyphs were made since the start, and how many pages some text still shows, that one being made included.
  std::size_t madeCount() const { return _madeCount; }
  std::size_t pageCount() const;

 private:
  CachedGlyph Store(const GlyphBitmap& bitmap);
  void MakeRoom(int width, int height);

  GlyphKind _kind;
  std::shared_ptr<Texture> _page;
  std::vector<std::weak_ptr<Texture>> _oldPages;
  std::size_t _madeCount = 0;
  std::unordered_map<std::uint64_t, CachedGlyph> _glyphs;
  int _x = 0;
  int _rowBottom = 0;
  int _rowHeight = 0;
};

}  // namespace vostrel

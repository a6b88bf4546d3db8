#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_parts.h"
#include "engine/assets/gpu_state.h"
#include "engine/scene/asset.h"

namespace vostrel {

class FieldList;
class Sprite;

/// Four bytes a pixel with straight alpha, or one byte that is the alpha of white.
enum class PixelFormat { Rgba, Alpha };

/// Pixels. The bottom row comes first, so (0, 0) is the bottom left, as in texture coordinates.
struct Bitmap {
  int width = 0;
  int height = 0;
  PixelFormat format = PixelFormat::Rgba;
  std::vector<uint8_t> bytes;

  /// Every byte is 0.
  static Bitmap Blank(int width, int height, PixelFormat format = PixelFormat::Rgba);

  int pixelSize() const { return format == PixelFormat::Rgba ? 4 : 1; }
  uint8_t* at(int x, int y) { return &bytes[(static_cast<size_t>(y) * width + x) * pixelSize()]; }
  const uint8_t* at(int x, int y) const { return &bytes[(static_cast<size_t>(y) * width + x) * pixelSize()]; }
};

inline constexpr int kMaxTextureSize = 4096;

/// Throws `DataError` for anything but a PNG file of at most `kMaxTextureSize` pixels a side. Any thread may call it.
Bitmap DecodePng(std::string_view bytes);
std::string EncodePng(Bitmap bitmap);

enum class TextureWrap { Clamp, Repeat, MirroredRepeat };
enum class TextureFilter { Linear, Nearest };

/// A picture that materials and sprites draw with. Its part "sprite" is a sprite of the whole picture.
class Texture : public Asset, public AssetParts {
 public:
  /// A texture that only the renderer fills has a size and no bytes.
  explicit Texture(Bitmap bitmap) : _bitmap(std::move(bitmap)) {}

  static const std::shared_ptr<Texture>& White();

  int width() const { return _bitmap.width; }
  int height() const { return _bitmap.height; }
  const Bitmap& bitmap() const { return _bitmap; }
  /// The pixels and the size, for changing. Each call counts as a change.
  Bitmap& EditBitmap();

  /// Across; up too, unless that is set apart.
  TextureWrap wrap() const { return _wrap; }
  TextureWrap wrapUp() const { return _wrapUp.value_or(_wrap); }
  void SetWrap(TextureWrap wrap);
  void SetWrap(TextureWrap across, TextureWrap up);
  TextureFilter filter() const { return _filter; }
  void SetFilter(TextureFilter filter);

  /// Rises with every change, and is never 0.
  uint32_t revision() const { return _revision; }

  void Fields(FieldList& fields);
  std::shared_ptr<Asset> FindPart(const std::shared_ptr<Asset>& self, std::string_view name) override;

  mutable std::unique_ptr<GpuState> gpuState;

 private:
  Bitmap _bitmap;
  TextureWrap _wrap = TextureWrap::Clamp;
  std::optional<TextureWrap> _wrapUp;
  TextureFilter _filter = TextureFilter::Linear;
  uint32_t _revision = 1;
  std::weak_ptr<Sprite> _wholeSprite;
};

}  // namespace vostrel

#include "engine/assets/texture.h"

#include <algorithm>
#include <climits>

#include <stb_image.h>
#include <stb_image_write.h>
// The pixel stream is read where it lies.
#define ZLIB_CONST
#include <zlib.h>

#include "engine/assets/asset_loader.h"
#include "engine/assets/sprite.h"
#include "engine/base/format.h"
#include "engine/base/immortal.h"

namespace vostrel {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

/// Files have their top row first. The library's own switch for this is shared by all threads.
std::vector<uint8_t> FlippedRows(const uint8_t* pixels, const Bitmap& shape) {
  const size_t rowSize = static_cast<size_t>(shape.width) * shape.pixelSize();
  std::vector<uint8_t> flipped;
  flipped.reserve(rowSize * shape.height);
  for (size_t y = shape.height; y > 0; --y)
    flipped.insert(flipped.end(), pixels + (y - 1) * rowSize, pixels + y * rowSize);
  return flipped;
}

uint32_t ReadBigEndian(std::string_view bytes) {
  uint32_t value = 0;
  for (const char byte : bytes.substr(0, 4)) value = value << 8 | static_cast<uint8_t>(byte);
  return value;
}

/// Whether the compressed pixels end as their stream says, checksum included. The library leaves that unchecked, so it
/// would show a picture whose pixels were changed on the way.
bool HasIntactPixelStream(std::string_view png) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) throw std::bad_alloc();
  unsigned char sink[16384];
  int status = Z_OK;
  for (std::string_view rest = png.substr(kPngSignature.size()); rest.size() >= 12 && status == Z_OK;) {
    const uint32_t length = ReadBigEndian(rest);
    if (length > rest.size() - 12) break;
    const std::string_view type = rest.substr(4, 4);
    if (type == "IEND") break;
    if (type == "IDAT") {
      stream.next_in = reinterpret_cast<const Bytef*>(rest.data() + 8);
      stream.avail_in = length;
      while (status == Z_OK && stream.avail_in > 0) {
        stream.next_out = sink;
        stream.avail_out = sizeof sink;
        status = inflate(&stream, Z_NO_FLUSH);
      }
    }
    rest.remove_prefix(12 + length);
  }
  // What is left of the output, until the stream's end or a call that can make no progress.
  while (status == Z_OK) {
    stream.next_out = sink;
    stream.avail_out = sizeof sink;
    status = inflate(&stream, Z_NO_FLUSH);
  }
  inflateEnd(&stream);
  return status == Z_STREAM_END;
}

AssetBuilder LoadTexture(AssetFile& file) {
  auto texture = std::make_shared<Texture>(DecodePng(file.bytes));
  FieldsOf(*texture).Read(file.json(), {});
  return [texture](AssetLinks&) { return texture; };
}

const AssetLoaderRegistration kPng(".png", LoadTexture);

}  // namespace

Bitmap Bitmap::Blank(int width, int height, PixelFormat format) {
  Bitmap bitmap{width, height, format};
  bitmap.bytes.resize(static_cast<size_t>(width) * height * bitmap.pixelSize());
  return bitmap;
}

Bitmap DecodePng(std::string_view bytes) {
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  Bitmap bitmap;
  // The library reads other formats too, whatever the file is called.
  if (!bytes.starts_with(kPngSignature) || bytes.size() > INT_MAX ||
      !stbi_info_from_memory(data, size, &bitmap.width, &bitmap.height, nullptr))
    throw DataError("not a PNG picture");
  if (bitmap.width > kMaxTextureSize || bitmap.height > kMaxTextureSize)
    throw DataError(Format("the picture is over {0} pixels wide or high", kMaxTextureSize));

  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
      stbi_load_from_memory(data, size, &bitmap.width, &bitmap.height, nullptr, STBI_rgb_alpha), stbi_image_free);
  if (!pixels || !HasIntactPixelStream(bytes)) throw DataError("the PNG picture is damaged");
  bitmap.bytes = FlippedRows(pixels.get(), bitmap);
  return bitmap;
}

std::string EncodePng(Bitmap bitmap) {
  // Unfiltered rows decode twice as fast, and flat-coloured art comes out no larger.
  [[maybe_unused]] static const int kNoFilter = stbi_write_force_png_filter = 0;
  bitmap.bytes = FlippedRows(bitmap.bytes.data(), bitmap);
  std::string png;
  const auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
  };
  if (!stbi_write_png_to_func(append, &png, bitmap.width, bitmap.height, bitmap.pixelSize(), bitmap.bytes.data(), 0))
    throw std::bad_alloc();
  return png;
}

const std::shared_ptr<Texture>& Texture::White() {
  struct WhiteTexture {
    std::shared_ptr<Texture> texture = std::make_shared<Texture>(Bitmap{1, 1, PixelFormat::Rgba, {255, 255, 255, 255}});
  };
  return Immortal<WhiteTexture>().texture;
}

void Texture::Fields(FieldList& fields) {
  fields("wrap", _wrap);
  fields("filter", _filter);
}

Bitmap& Texture::EditBitmap() {
  ++_revision;
  return _bitmap;
}

void Texture::SetWrap(TextureWrap wrap) {
  _wrap = wrap;
  _wrapUp.reset();
  ++_revision;
}

void Texture::SetWrap(TextureWrap across, TextureWrap up) {
  _wrap = across;
  _wrapUp = up;
  ++_revision;
}

void Texture::SetFilter(TextureFilter filter) {
  _filter = filter;
  ++_revision;
}

std::shared_ptr<Asset> Texture::FindPart(const std::shared_ptr<Asset>& self, std::string_view part) {
  if (part != "sprite") return nullptr;
  std::shared_ptr<Sprite> sprite = _wholeSprite.lock();
  if (!sprite) {
    sprite = std::make_shared<Sprite>(std::shared_ptr<Texture>(self, this));
    sprite->SetName(name());
    _wholeSprite = sprite;
  }
  return sprite;
}

}  // namespace vostrel

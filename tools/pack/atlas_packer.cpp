/*
 * Packs a folder of PNG pictures and an optional atlas.json into one texture sheet and a JSON
 * description of its sprites. PackAtlas reads the settings, decodes the pictures and lets Compose
 * enlarge the sheet until TryPlace fits them all. The positions kept in Pictures then serve both
 * the copying of pixels and DescribeSprites, so Compose must run first.
 */
#include "pack/atlas_packer.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <stb_rect_pack.h>

#include "engine/assets/asset_reference.h"
#include "engine/assets/atlas.h"
#include "engine/base/format.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

/// Each picture's edge is repeated this far, so that filtering never reaches a neighbour.
constexpr int kMargin = 1;
constexpr const char* kSettingsFile = "atlas.json";

// Holds the settings of one sprite. pixelsPerUnit stays empty unless given, so that
// DescribeSprites can fall back to the atlas's value.
struct Shape {
  Vector2 pivot{0.5f, 0.5f};
  Vector4 border;
  std::optional<float> pixelsPerUnit;

  void Fields(FieldList& fields) {
    fields("pivot", pivot);
    fields("border", border);
    fields("pixelsPerUnit", pixelsPerUnit);
  }
};

struct Settings {
  std::string orgAtlasName;
  bool splitAlpha = false;
  float pixelsPerUnit = 100;
  std::map<std::string, Shape> sprites;

  void Fields(FieldList& fields) {
    fields("orgAtlasName", orgAtlasName);
    fields("splitAlpha", splitAlpha);
    fields("pixelsPerUnit", pixelsPerUnit);
    fields("sprites", sprites);
  }
};

// The position is the corner of the picture itself, inside its margin.
struct Picture {
  Bitmap bitmap;
  int x = 0;
  int y = 0;
};
using Pictures = std::map<std::string, Picture, std::less<>>;

Pictures ReadPictures(const BundleContent& folder) {
  Pictures pictures;
  for (const auto& [path, bytes] : folder) {
    if (path == kSettingsFile) continue;
    try {
      // The name drops folder and extension, so a/x.png and b/x.png clash and the second is
      // refused.
      const std::string_view name = WithoutExtension(FileNameOf(path));
      if (!pictures.emplace(name, Picture{DecodePng(bytes)}).second) throw DataError("another sprite has this name");
    } catch (const DataError& error) {
      throw DataError(Format("{0}: {1}", path, error.what()));
    }
  }
  return pictures;
}

// Writes positions only when all the pictures fit; a failed try leaves them as they were.
bool TryPlace(Pictures& pictures, int width, int height) {
  std::vector<stbrp_rect> rects;
  for (const auto& [name, picture] : pictures)
    rects.push_back({.w = picture.bitmap.width + 2 * kMargin, .h = picture.bitmap.height + 2 * kMargin});
  // With as many nodes as the sheet is wide, the packer need not round widths up.
  std::vector<stbrp_node> nodes(width);
  stbrp_context context;
  stbrp_init_target(&context, width, height, nodes.data(), width);
  if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) return false;
  // stb_rect_pack hands the rectangles back in the order they came in, so walking the map again
  // pairs each with its picture.
  auto rect = rects.begin();
  for (auto& [name, picture] : pictures) {
    picture.x = rect->x + kMargin;
    picture.y = rect++->y + kMargin;
  }
  return true;
}

/// Places the pictures on the smallest sheet, with sides that are powers of two, that holds them.
Bitmap Compose(Pictures& pictures) {
  int width = 4;
  int height = 4;
  // Doubles the width first, then the height: 4x4, 8x4, 8x8, 16x8. The height is thus the last
  // side to reach the limit, and a failed try at that height means the largest square was too
  // small.
  while (!TryPlace(pictures, width, height)) {
    if (height == kMaxTextureSize)
      throw DataError(Format("the pictures do not fit in {0} x {0} pixels", kMaxTextureSize));
    (width > height ? height : width) *= 2;
  }
  Bitmap sheet = Bitmap::Blank(width, height);
  for (const auto& [name, picture] : pictures) {
    const Bitmap& from = picture.bitmap;
    // Runs kMargin pixels past each side, where clamping the source position repeats the nearest
    // edge pixel. TryPlace reserved this room, so the copy stays inside the sheet.
    for (int y = -kMargin; y < from.height + kMargin; ++y)
      for (int x = -kMargin; x < from.width + kMargin; ++x)
        std::copy_n(from.at(std::clamp(x, 0, from.width - 1), std::clamp(y, 0, from.height - 1)), 4,
                    sheet.at(picture.x + x, picture.y + y));
  }
  return sheet;
}

/// Makes `sheet` opaque and returns its former alpha as shades of grey.
Bitmap SplitOffAlpha(Bitmap& sheet) {
  Bitmap alpha = Bitmap::Blank(sheet.width, sheet.height, PixelFormat::Alpha);
  // The fourth of a pixel's four bytes is its alpha: exchange reads it and leaves 255 behind.
  for (size_t i = 0; i < alpha.bytes.size(); ++i) alpha.bytes[i] = std::exchange(sheet.bytes[i * 4 + 3], 255);
  return alpha;
}

nlohmann::json DescribeSprites(const Pictures& pictures, const Settings& settings) {
  // An entry without a picture, such as a misspelt name, stops the packing instead of being
  // ignored.
  for (const auto& [name, shape] : settings.sprites)
    if (!pictures.contains(name)) throw DataError(Format("sprites.{0}: there is no such picture", name));

  nlohmann::json sprites = nlohmann::json::array();
  for (const auto& [name, picture] : pictures) {
    const Shape shape = settings.sprites.contains(name) ? settings.sprites.at(name) : Shape();
    sprites.push_back({{"name", name},
                       {"rect", {picture.x, picture.y, picture.bitmap.width, picture.bitmap.height}},
                       {"pivot", {shape.pivot.x, shape.pivot.y}},
                       {"border", {shape.border.x, shape.border.y, shape.border.z, shape.border.w}},
                       {"pixelsPerUnit", shape.pixelsPerUnit.value_or(settings.pixelsPerUnit)},
                       {"sourceSize", TPSpriteData::PackSize(picture.bitmap.width, picture.bitmap.height)}});
  }
  return sprites;
}

}  // namespace

BundleContent PackAtlas(const std::string& bundle, const std::string& name, const BundleContent& folder) {
  Settings settings{.orgAtlasName = name};
  if (folder.contains(kSettingsFile)) FieldsOf(settings).Read(JsonDocument(folder.at(kSettingsFile)).root(), {});
  Pictures pictures = ReadPictures(folder);
  Bitmap sheet = Compose(pictures);

  nlohmann::json atlas = {{"type", "Atlas"},
                          {"atlasName", name},
                          {"orgAtlasName", settings.orgAtlasName},
                          {"atlasPath", bundle},
                          {"sprites", DescribeSprites(pictures, settings)}};
  BundleContent files;
  const auto addTexture = [&](const char* field, const std::string& texture, Bitmap bitmap) {
    atlas[field] = {{"ref", texture}};
    files[texture + ".png"] = EncodePng(std::move(bitmap));
  };
  // The alpha must be split off before the colour sheet is encoded, because the split makes the
  // sheet opaque and the next call moves it away. An atlas named Digits ends up as
  // Digits.alpha.png, Digits.color.png and Digits.json.
  if (settings.splitAlpha) addTexture("alphaTexture", name + ".alpha", SplitOffAlpha(sheet));
  addTexture("mainTexture", name + ".color", std::move(sheet));
  files[name + ".json"] = atlas.dump();
  return files;
}

}  // namespace vostrel

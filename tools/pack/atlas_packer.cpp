#include "pack/atlas_packer.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <stb_rect_pack.h>

#include "engine/assets/asset_reference.h"
#include "engine/assets/atlas.h"
#include "engine/base/format.h"

namespace vostrel {
namespace {

/// Each picture's edge is repeated this far, so that filtering never reaches a neighbour.
constexpr int kMargin = 1;
constexpr const char* kSettingsFile = "atlas.json";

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
      const std::string_view name = WithoutExtension(FileNameOf(path));
      if (!pictures.emplace(name, Picture{DecodePng(bytes)}).second) throw DataError("another sprite has this name");
    } catch (const DataError& error) {
      throw DataError(Format("{0}: {1}", path, error.what()));
    }
  }
  return pictures;
}

bool TryPlace(Pictures& pictures, int width, int height) {
  std::vector<stbrp_rect> rects;
  for (const auto& [name, picture] : pictures)
    rects.push_back({.w = picture.bitmap.width + 2 * kMargin, .h = picture.bitmap.height + 2 * kMargin});
  std::vector<stbrp_node> nodes(width);
  stbrp_context context;
  stbrp_init_target(&context, width, height, nodes.data(), width);
  if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) return false;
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
  while (!TryPlace(pictures, width, height)) {
    if (height == kMaxTextureSize)
      throw DataError(Format("the pictures do not fit in {0} x {0} pixels", kMaxTextureSize));
    (width > height ? height : width) *= 2;
  }
  Bitmap sheet = Bitmap::Blank(width, height);
  for (const auto& [name, picture] : pictures) {
    const Bitmap& from = picture.bitmap;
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
  for (size_t i = 0; i < alpha.bytes.size(); ++i) alpha.bytes[i] = std::exchange(sheet.bytes[i * 4 + 3], 255);
  return alpha;
}

nlohmann::json DescribeSprites(const Pictures& pictures, const JsonView& settings) {
  const JsonView shapes = settings["sprites"];
  if (shapes)
    for (const auto& [name, shape] : shapes.Members())
      if (!pictures.contains(name)) shape.Fail("there is no such picture");

  nlohmann::json sprites = nlohmann::json::array();
  for (const auto& [name, picture] : pictures) {
    nlohmann::json sprite = nlohmann::json::object();
    if (const JsonView density = settings["pixelsPerUnit"]) sprite["pixelsPerUnit"] = density.AsFloat();
    if (shapes && shapes[name])
      for (const auto& [field, value] : shapes[name].Members()) sprite[std::string(field)] = value.raw();
    sprite["name"] = name;
    sprite["rect"] = {picture.x, picture.y, picture.bitmap.width, picture.bitmap.height};
    sprite["sourceSize"] = TPSpriteData::PackSize(picture.bitmap.width, picture.bitmap.height);
    sprites.push_back(std::move(sprite));
  }
  return sprites;
}

}  // namespace

BundleContent PackAtlas(const std::string& bundle, const std::string& name, const BundleContent& folder) {
  const JsonDocument document(folder.contains(kSettingsFile) ? folder.at(kSettingsFile) : "{}");
  const JsonView settings = document.root();
  Pictures pictures = ReadPictures(folder);
  Bitmap sheet = Compose(pictures);

  const JsonView orgName = settings["orgAtlasName"];
  nlohmann::json atlas = {{"type", "Atlas"},
                          {"atlasName", name},
                          {"orgAtlasName", orgName ? orgName.AsString() : name},
                          {"atlasPath", bundle},
                          {"sprites", DescribeSprites(pictures, settings)}};
  BundleContent files;
  const auto addTexture = [&](const char* field, const std::string& texture, Bitmap bitmap) {
    atlas[field] = {{"ref", texture}};
    files[texture + ".png"] = EncodePng(std::move(bitmap));
  };
  if (const JsonView split = settings["splitAlpha"]; split && split.AsBool())
    addTexture("alphaTexture", name + ".alpha", SplitOffAlpha(sheet));
  addTexture("mainTexture", name + ".color", std::move(sheet));
  files[name + ".json"] = atlas.dump();
  return files;
}

}  // namespace vostrel

#pragma once

#include <map>
#include <string>

#include "engine/assets/texture.h"
#include "engine/math/color.h"
#include "support/test_package.h"

namespace vostrel {

/// Packs files, named by their paths under a source tree's bundles/ ("UI/Login.bundle/Login.json"), into the package,
/// and leaves `ResMgr` ready to load from them. A later call replaces the manifest. The test must link `pack`.
void InstallBundles(const TestPackage& package, const std::map<std::string, std::string>& files);

/// A PNG file of one colour.
inline std::string SolidPng(int width, int height, Color32 color = {255, 255, 255, 255}) {
  Bitmap bitmap{width, height};
  for (int i = 0; i < width * height; ++i)
    bitmap.bytes.insert(bitmap.bytes.end(), {color.r, color.g, color.b, color.a});
  return EncodePng(std::move(bitmap));
}

/// The file with one bit of the checksum at the end of its compressed pixels changed.
inline std::string WithWrongPixelChecksum(std::string png) {
  const std::size_t chunk = png.find("IDAT") - 4;
  const std::size_t length =
      static_cast<unsigned char>(png[chunk]) << 24 | static_cast<unsigned char>(png[chunk + 1]) << 16 |
      static_cast<unsigned char>(png[chunk + 2]) << 8 | static_cast<unsigned char>(png[chunk + 3]);
  png[chunk + 8 + length - 1] ^= 1;
  return png;
}

}  // namespace vostrel

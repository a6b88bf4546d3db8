/*
 * Keeps a short list of released textures, oldest first, so that a request for the same size can
 * reuse one instead of allocating.
 */
#include "engine/render/render_texture.h"

#include <algorithm>
#include <vector>

#include "engine/base/immortal.h"

namespace vostrel {
namespace {

constexpr std::size_t kMaxSpareTextures = 4;

struct Spares {
  std::vector<std::shared_ptr<RenderTexture>> textures;
};

}  // namespace

RenderTexture::RenderTexture(int width, int height)
    : Texture(Bitmap{std::clamp(width, 1, kMaxTextureSize), std::clamp(height, 1, kMaxTextureSize)}) {}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height) {
  auto& spares = Immortal<Spares>().textures;
  const auto found = std::ranges::find_if(spares, [&](const std::shared_ptr<RenderTexture>& spare) {
    // A count of 1 means that only the list still holds it.
    return spare.use_count() == 1 && spare->width() == width && spare->height() == height;
  });
  if (found == spares.end()) return std::make_shared<RenderTexture>(width, height);
  std::shared_ptr<RenderTexture> texture = std::move(*found);
  spares.erase(found);
  // Counting as changed wipes the last user's picture.
  texture->EditBitmap();
  return texture;
}

void RenderTexture::ReleaseTemporary(std::shared_ptr<RenderTexture> texture) {
  auto& spares = Immortal<Spares>().textures;
  // Listed twice, a texture would hold two references here and never pass the `use_count` test
  // again.
  if (!texture || std::ranges::find(spares, texture) != spares.end()) return;
  // When the list is full, the texture released longest ago makes room.
  if (spares.size() == kMaxSpareTextures) spares.erase(spares.begin());
  spares.push_back(std::move(texture));
}

}  // namespace vostrel

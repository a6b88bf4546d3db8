#pragma once

#include <memory>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "support/picture.h"

namespace vostrel {

inline constexpr Color32 kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

template <class T>
T* Spawn(Vector3 position = {}, Transform* parent = nullptr) {
  SceneObject* object = SceneObject::Create("object", parent);
  object->transform()->SetLocalPosition(position);
  return object->AddComponent<T>();
}

/// A screen of 100 x 100 on which a world unit is a pixel, and the world's origin the bottom left corner.
inline Camera* PixelCamera() {
  Screen::SetSize(100, 100);
  auto* camera = Spawn<Camera>({50, 50, -100});
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(50);
  return camera;
}

/// The pixels run row by row from the bottom.
inline std::shared_ptr<Texture> MakeTexture(int width, const std::vector<Color32>& pixels) {
  Bitmap bitmap{width, static_cast<int>(pixels.size()) / width};
  for (const Color32 pixel : pixels) bitmap.bytes.insert(bitmap.bytes.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
  auto texture = std::make_shared<Texture>(std::move(bitmap));
  texture->SetFilter(TextureFilter::Nearest);
  return texture;
}

/// A sprite that is `width` units wide.
inline SpriteRenderer* ShowTexture(std::shared_ptr<Texture> texture, Vector3 position, float width,
                                   Transform* parent = nullptr) {
  auto sprite = std::make_shared<Sprite>(std::move(texture));
  sprite->pixelsPerUnit = sprite->rect.width / width;
  auto* renderer = Spawn<SpriteRenderer>(position, parent);
  renderer->SetSprite(std::move(sprite));
  return renderer;
}

inline SpriteRenderer* ShowSquare(Color32 color, Vector3 position, float width, Transform* parent = nullptr) {
  SpriteRenderer* renderer = ShowTexture(Texture::White(), position, width, parent);
  renderer->SetColor(ToColor(color));
  return renderer;
}

}  // namespace vostrel

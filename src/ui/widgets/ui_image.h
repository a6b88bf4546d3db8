#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/signal.h"
#include "engine/canvas/image.h"
#include "ui/base/ui_def.h"
#include "ui/widgets/gray_look.h"

namespace vostrel {

class TPAtlas;

/// An image that shows a sprite of a UI atlas by its name. It sets itself up, which loads the atlas, when it is first
/// enabled or asked for its atlas or material.
class UIImage : public Image {
 public:
  ~UIImage() override;

  const std::shared_ptr<TPAtlas>& atlas();
  /// Clears the sprite. `baseName` is what the atlas was asked for as; without one, the atlas's own word counts.
  void SetAtlas(std::shared_ptr<TPAtlas> atlas, std::string_view baseName = {});
  /// The name before language relocation.
  const std::string& atlasName() const { return _atlasName; }

  const std::string& spriteName() const { return _spriteName; }
  /// Before the set-up the name is only kept. One that the atlas lacks clears the sprite, with an error line.
  void SetSpriteName(std::string_view name);

  bool isInit() const { return IsFlag(UIFlag::IsInit); }
  /// Whether a new sprite brings its own size, or else is scaled into the first rectangle.
  bool isSetNativeSize() const { return IsSerializeFlag(UISerializeFlag::IsSetNativeSize); }
  void SetIsSetNativeSize(bool isSet) { SetSerializeFlag(UISerializeFlag::IsSetNativeSize, isSet); }
  bool isScaleToFit() const { return IsSerializeFlag(UISerializeFlag::IsScaleToFit); }
  void SetIsScaleToFit(bool isSet) { SetSerializeFlag(UISerializeFlag::IsScaleToFit, isSet); }
  /// Whether it makes itself a raycast target when it starts.
  bool isSetRaycast() const { return IsSerializeFlag(UISerializeFlag::IsAutoSetRaycast); }
  void SetIsSetRaycast(bool isSet) { SetSerializeFlag(UISerializeFlag::IsAutoSetRaycast, isSet); }

  /// These two act on a simple image only. The second takes `size` and scales it into the rectangle that the image had
  /// at the first call.
  void SetOriginalSize(Vector2 size);
  void ScaleToFit(Vector2 size);
  void SetNativeSize() override;

  void SetFillAmount(float amount) override;
  /// Where the moving edge of a straight or fully radial fill is; zero for any other image.
  Vector2 GetFillAmountPos() const;

  /// Grey ends when the image is disabled. Of grey and blur, the one set last shows.
  void SetGray(bool isGray, float saturation = 0, float brightness = 0);
  void SetBlue(bool isBlue);

  /// Unlike `Graphic::SetColor`, the first of these calls remembers the colour for `ResetColor`.
  void SetColor(Color color);
  void SetColor(std::string_view hex);
  void SetAlpha(float alpha) { SetColor(color().WithAlpha(alpha)); }
  void ResetColor();

  std::shared_ptr<Material> material() override;

  void Fields(FieldList& fields) override;

  Signal<> OnFillAmountUpdated;

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override { _ReleaseAtlas(); }

 private:
  void _InitAtlas();
  void _ReleaseAtlas();
  bool _HasSplitAlpha();

  std::shared_ptr<TPAtlas> _atlas;
  /// A template's stray reference. It is apart from `_atlas` so that the copy of a live image does not inherit one.
  std::shared_ptr<TPAtlas> _storedAtlas;
  std::string _atlasName;
  std::string _spriteName;
  Color _origColor;
  Vector2 _orgSize;
  GrayLook _gray;
};

}  // namespace vostrel

#pragma once

#include <memory>
#include <string_view>

#include "engine/canvas/image.h"
#include "ui/base/ui_def.h"
#include "ui/widgets/gray_look.h"

namespace vostrel {

struct ResourceCfg;

/// A raw image that shows the texture of a row of the resource table. The images that show one id share its texture
/// and one reference on its bundle.
class UIRawImage : public RawImage {
 public:
  ~UIRawImage() override;

  /// The id that is shown, and the one that is on its way; 0 for none.
  int curResId() const { return _resId; }
  int loadingResId() const { return _loadingResId; }

  /// An id of 0 or less does nothing. The latest request wins, in whatever order the loads end.
  void SetImage(int resId) { _Request(resId, true); }
  void SetImageNow(int resId) { _Request(resId, false); }
  void ClearImage();

  bool isSetNativeSize() const { return IsSerializeFlag(UISerializeFlag::IsSetNativeSize); }
  void SetIsSetNativeSize(bool isSet) { SetSerializeFlag(UISerializeFlag::IsSetNativeSize, isSet); }
  /// Only with `isSetNativeSize`.
  void SetNativeSize() override;
  /// Scales the picture to cover the screen, standing on the middle of its parent's lower edge.
  void MakeFullScreen();
  /// Only for an image that is flagged as full-screen.
  void TryMakeFullScreen();

  /// `hex` tints the grey, unless it is empty. Grey ends when the image is disabled.
  void SetGray(bool isGray, std::string_view hex = {}, float saturation = 0);

  using RawImage::SetColor;
  void SetColor(std::string_view hex);
  void SetColor(float r, float g, float b, float a) { SetColor(Color{r, g, b, a}); }
  void SetAlpha(float alpha) { SetColor(color().WithAlpha(alpha)); }

  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override { ClearImage(); }

 private:
  static void _OnLoaded(std::shared_ptr<Texture> texture, Weak<UIRawImage> image,
                        std::shared_ptr<const ResourceCfg> row, bool isAsync);

  void _Request(int resId, bool isAsync);
  void _ShowCached(int resId);
  void _RemoveTexRefCount();

  int _loadingResId = 0;
  /// Shown whenever the image is enabled.
  int _picResId = 0;
  int _resId = 0;
  GrayLook _gray;
};

}  // namespace vostrel

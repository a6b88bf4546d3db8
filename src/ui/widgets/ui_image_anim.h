#pragma once

#include "res/render/tp_frame_anim.h"

namespace vostrel {

class UIImage;

/// Plays numbered sprites of its atlas on the `UIImage` of its object.
class UIImageAnim : public TPFrameAnim {
 protected:
  void SetSpriteName(std::string_view name) override;

 private:
  Weak<UIImage> _image;
};

}  // namespace vostrel

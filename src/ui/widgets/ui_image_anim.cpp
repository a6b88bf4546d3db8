/*
 * Passes each sprite name of the animation to the `UIImage` on its object, found at first use.
 */
#include "ui/widgets/ui_image_anim.h"

#include "ui/widgets/ui_image.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIImageAnim> kRegistration{"UIImageAnim"};

}  // namespace

void UIImageAnim::SetSpriteName(std::string_view name) {
  if (!_image) _image = object()->GetComponent<UIImage>();
  if (_image) _image->SetSpriteName(name);
}

}  // namespace vostrel

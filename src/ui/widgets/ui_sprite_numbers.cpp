/*
 * Draws an integer with sprites, keeping a pool of images that grows by cloning the template and
 * hides what a shorter number leaves over. `SetNumber` splits the decimal text and hands each
 * piece to `_ShowDigit`, which makes or refills the image at that index. The layout is sorted
 * last, once the images to be shown are settled.
 */
#include "ui/widgets/ui_sprite_numbers.h"

#include <utility>

#include "core/log/log.h"
#include "engine/assets/material.h"
#include "engine/scene/fields.h"
#include "res/render/shader_mgr.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_layout_group.h"

namespace vostrel {
namespace {

const ComponentRegistration<UISpriteNumbers> kRegistration{"UISpriteNumbers"};

/// The object too, or a spare image would keep its place in the row.
void SetShown(UIImage& image, bool isShown) {
  image.SetEnabled(isShown);
  image.object()->SetActive(isShown);
}

/// A copy of a grey image shows the original's borrowed material, which only the original can take off.
void CopyGray(UIImage& original, UIImage& copy) {
  if (!original.IsFlag(UIFlag::IsGray)) return;
  const std::shared_ptr<Material> gray = original.material();
  copy.SetGray(true, gray->GetFloat(ShaderMgr::ID_SATURATION), gray->GetFloat(ShaderMgr::ID_BRIGHTNESS));
}

}  // namespace

void UISpriteNumbers::SetNumber(int val) {
  if (!tmpImg) return Log::Err<UISpriteNumbers>("tmpImg is missing, Path:{0}", EngineExt::GetFullPath(transform()));
  // The value is recorded only after the template check, so a call that failed there can be
  // repeated with the same number.
  if (std::exchange(_currentVal, val) == val) return;
  if (_imgs.empty()) _imgs.push_back(tmpImg);

  const std::string digits = std::to_string(val);
  // With 305, three places take "3", "0" and "5"; a following 42 refills two and hides the third.
  // -12 takes one place with the text "-12".
  const size_t count = val < 0 ? 1 : digits.size();
  for (size_t i = 0; i < count; ++i) _ShowDigit(i, val < 0 ? digits : digits.substr(i, 1));
  for (size_t i = count; i < _imgs.size(); ++i) {
    if (_imgs[i]) SetShown(*_imgs[i], false);
  }
  if (auto* layout = object()->GetComponent<UIHorizontalLayoutGroup>()) layout->Sort();
}

void UISpriteNumbers::_ShowDigit(size_t index, std::string_view digit) {
  if (index == _imgs.size()) _imgs.emplace_back();
  if (!_imgs[index]) {
    SceneObject* copy = EngineExt::AddChild(object(), tmpImg->object());
    copy->SetName(Format("{0}{1}", prefix, index));
    _imgs[index] = copy->GetComponent<UIImage>();
    CopyGray(*tmpImg, *_imgs[index]);
  }
  _imgs[index]->SetSpriteName(Format("{0}{1}", prefix, digit));
  SetShown(*_imgs[index], true);
}

void UISpriteNumbers::Fields(FieldList& fields) {
  fields("tmpImg", tmpImg);
  fields("prefix", prefix);
}

}  // namespace vostrel

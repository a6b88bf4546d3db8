/*
 * Passes the pointer events of its object to the preview shown by a raw image: drags rotate the
 * model and clicks play the stored animation. The image is either assigned or found on the same
 * object at wake, and without one both events are ignored.
 */
#include "ui/preview/ui_model_drag.h"

#include <utility>

#include "core/log/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "ui/preview/ui_preview_mgr.h"
#include "ui/widgets/ui_raw_image.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIModelDrag> kRegistration{"UIModelDrag"};

}  // namespace

void UIModelDrag::SetModelImage(UIRawImage* img) { _modelImage = img; }

void UIModelDrag::SetAniParameter(std::string_view aniName, Action callBack) {
  _aniName = aniName;
  _callBack = std::move(callBack);
}

void UIModelDrag::Fields(FieldList& fields) {
  fields("modelImage", _modelImage);
  fields("isCanDrag", _isCanDrag);
  fields("isCanClick", _isCanClick);
  fields("moveAngle", _moveAngle);
}

void UIModelDrag::OnWake() {
  // An image that is already assigned is kept, and its raycast setting is left alone.
  if (_modelImage) return;
  _modelImage = object()->GetComponent<UIRawImage>();
  if (!_modelImage) return Log::Warn<UIRawImage>("The current component does not exist RawImage");
  _modelImage->SetRaycastTarget(true);
}

void UIModelDrag::OnDrag(const PointerEvent& event) {
  // Only the horizontal movement counts, with its sign reversed.
  if (_isCanDrag && _modelImage) UIPreviewMgr::RotateModel(*_modelImage, -event.delta.x, _moveAngle);
}

void UIModelDrag::OnPointerClick(const PointerEvent&) {
  // A click that arrives between the start and the end of a drag does not play the animation.
  if (_isDragging || !_isCanClick || _aniName.empty() || !_modelImage) return;
  // A refused animation calls back at once, and the callback may set another name.
  UIPreviewMgr::PlayAnim(*_modelImage, std::string(_aniName), _callBack);
}

}  // namespace vostrel

/*
 * Reads the layout and graphic queues of the canvas pass and reports what stands in them. In frame
 * mode the lines are gathered into one entry for the frame, otherwise each is logged as it is
 * found.
 */
#include "ui/widgets/ui_rebuild_logger.h"

#include <string>

#include "core/log/log.h"
#include "core/scene/engine_ext.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_pass.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/loop/time.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIRebuildLogger> kRegistration{"UIRebuildLogger"};

/// The frame counter's own canvas, which changes all the time.
constexpr std::string_view kIgnoredCanvas = "DebugFps";

// Gives null for an element that is gone, has no Graphic on its object, or has no canvas. A
// non-null result therefore also tells the caller that the element can be dereferenced.
const Canvas* CanvasOf(const Component* element) {
  const Graphic* graphic = element ? element->object()->GetComponent<Graphic>() : nullptr;
  return graphic ? graphic->canvas() : nullptr;
}

}  // namespace

void UIRebuildLogger::OnLateUpdate() {
  std::string lines;
  const auto report = [&](std::string_view what, const Component& element, const Canvas& canvas) {
    const std::string line =
        Format("{0} rebuild of {1} on canvas {2}", what, EngineExt::GetFullPath(element.transform()), canvas.name());
    if (frameMode) {
      lines += line + "\n";
    } else {
      Log::Err(line);
    }
  };
  for (const Weak<LayoutGroup>& group : CanvasPass::layoutQueue()) {
    // Layout rebuilds are reported for the ignored canvas too; only the graphic queue below is
    // filtered by name.
    if (const Canvas* canvas = CanvasOf(group.get())) report("Layout", *group, *canvas);
  }
  for (const Weak<Graphic>& graphic : CanvasPass::graphicQueue()) {
    const Canvas* canvas = CanvasOf(graphic.get());
    if (canvas && canvas->name() != kIgnoredCanvas) report("Graphic", *graphic, *canvas);
  }
  if (!lines.empty()) Log::Err("当前帧<color=#66ccff>{0}</color>:\n{1}", Time::frameCount(), lines);
}

void UIRebuildLogger::Fields(FieldList& fields) { fields("frameMode", frameMode); }

}  // namespace vostrel

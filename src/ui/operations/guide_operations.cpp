#include "ui/operations/guide_operations.h"

#include "ui/events/ui_drag_drop_item.h"
#include "ui/guide/guide_widgets.h"
#include "ui/operations/child_lookup.h"

namespace vostrel {

void SetGuideMask(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int type, float width, float height,
                  float fade) {
  if (auto* mask = CheckComponent<UIGuideMask>(ui, uiName, funName)) mask->SetMask(type, width, height, fade);
}

void SetGuideMaskRadius(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float radius) {
  if (auto* mask = CheckComponent<UIGuideMask>(ui, uiName, funName)) mask->SetMaskRadius(radius);
}

void SetEventTransferFunc(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, LuaFunction func) {
  auto* relay = CheckComponent<UIEventTransfer>(ui, uiName, funName);
  if (!relay) return;
  relay->SetUI(&ui);
  relay->SetEventFunc(ui.ScriptCallback<int>(std::move(func)));
}

void SetEventTransferType(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int type, bool penetrate) {
  if (auto* relay = CheckComponent<UIEventTransfer>(ui, uiName, funName)) relay->SetEventType(type, penetrate);
}

void SetDragDropImgId(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int imgId) {
  if (auto* item = CheckComponent<UIDragDropItem>(ui, uiName, funName)) item->SetDragType(DragType::ImageId, imgId);
}

void SetDragDropRawImgId(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int rawImgId) {
  if (auto* item = CheckComponent<UIDragDropItem>(ui, uiName, funName))
    item->SetDragType(DragType::RawImageId, rawImgId);
}

void SetDragDropScale(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float xScale, float yScale) {
  if (auto* item = CheckComponent<UIDragDropItem>(ui, uiName, funName)) item->SetScale(xScale, yScale);
}

}  // namespace vostrel

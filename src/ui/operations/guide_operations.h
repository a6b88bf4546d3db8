#pragma once

// A window's operations on its guide masks, event relays and drag-and-drop sources.

#include <string_view>

#include "engine/lua/lua_value.h"

namespace vostrel {

class UIBehaviour;

void SetGuideMask(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int type, float width, float height,
                  float fade);
void SetGuideMaskRadius(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float radius);

void SetEventTransferFunc(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, LuaFunction func);
void SetEventTransferType(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int type, bool penetrate);

/// These three need the item that the registration of a drag-and-drop event adds.
void SetDragDropImgId(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int imgId);
void SetDragDropRawImgId(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int rawImgId);
void SetDragDropScale(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float xScale, float yScale);

}  // namespace vostrel

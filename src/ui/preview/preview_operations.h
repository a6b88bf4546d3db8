#pragma once

// A window's operations on the model that one of its raw images shows. Callbacks get no arguments.

#include <string_view>

#include "engine/base/delegate.h"
#include "engine/lua/lua_value.h"

namespace vostrel {

class UIBehaviour;
class UIPreview;
class UIRawImage;

/// Null after an error line.
UIPreview* ShowHero(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int previewId, int heroCfgId);
void HideHero(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName);
void PlayHeroAnim(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view aniName,
                  Action callBack);
void PlayHeroSkillAnim(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view skillName);
void PlayHeroFx(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int fxId, std::string_view hangNode);
void SwitchAppearance(UIBehaviour& ui, std::string_view uiName, int id);
void RemoveAppearance(UIBehaviour& ui, std::string_view uiName, int id, bool isSetDef);

/// A drag over the child turns the model of `img`, or for null that of the child's own image.
void OpenModelDrag(UIBehaviour& ui, std::string_view uiName, UIRawImage* img);
/// A click on the child plays the animation.
void OpenModelPreviewAni(UIBehaviour& ui, std::string_view uiName, std::string_view aniName, Action callBack,
                         UIRawImage* img);

/// The same two with the image by its name. `dragUIName` takes the pointer, and may be the image itself.
void SpinModelWithDrag(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view dragUIName);
void PlayModelPreviewAni(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view dragUIName,
                         std::string_view aniName, Action callBack);

}  // namespace vostrel

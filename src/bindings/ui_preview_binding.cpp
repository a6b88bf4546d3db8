/*
 * Binds the model preview views and the window operations that drive them. UIPreviewBase and
 * UIPreview are script objects of their own, while ShowHero and its companions are methods of
 * UIBehaviour that address a view by name. A script may hold a view after it is destroyed, and
 * OnDeadView decides what such a call does.
 */
#include <stdexcept>

#include "engine/lua/lua_binder.h"
#include "ui/preview/preview_operations.h"
#include "ui/preview/ui_preview.h"
#include "ui/widgets/ui_raw_image.h"
#include "ui/windows/ui_behaviour.h"
#include "world/entity/entity_cmds.h"

namespace vostrel {
namespace {

using Text = std::string_view;

void OnDeadView(Text member, LuaArgs) {
  // These two state queries must stay usable on a dead view, so they return without an error. The
  // names are compared as text and have to match the ones registered in BindViews.
  if (member == "isDestroy" || member == "isShow") return;
  // Calling Hide on a dead view gives the message "Hide: the view has been destroyed".
  throw std::runtime_error(Format("{0}: the view has been destroyed", member));
}

void BindViews(LuaBinder& lua) {
  // DeadResult(true) belongs to isDestroy just before it, so a script that polls a dead view reads
  // true.
  lua.Class<UIPreviewBase, Component>("UIPreviewBase")
      .WhenDead(&OnDeadView)
      .Method<&UIPreviewBase::Initialized>("Initialized")
      .Method<&UIPreviewBase::Hide>("Hide")
      .Method<&UIPreviewBase::CreateCamera>("CreateCamera")
      .Property<&UIPreviewBase::previewId, &UIPreviewBase::SetPreviewId>("previewId")
      .Property<&UIPreviewBase::renderTarget, &UIPreviewBase::SetRenderTarget>("renderTarget")
      .Field<&UIPreviewBase::createCmd>("createCmd")
      .Field<&UIPreviewBase::isShow>("isShow")
      .Field<&UIPreviewBase::isDestroy>("isDestroy")
      .DeadResult(true);
  lua.Class<UIPreview, UIPreviewBase>("UIPreview")
      .Method<&UIPreview::SetAppearanceId>("SetAppearanceId")
      .Method<&UIPreview::SwitchPreviewId>("SwitchPreviewId")
      .Method<&UIPreview::RemoveAppearance>("RemoveAppearance", true)
      .Method<&UIPreview::PlayAnim>("PlayAnim", nullptr)
      .Method<&UIPreview::SetEntityAnim>("SetEntityAnim", false)
      .Method<&UIPreview::PlaySkillAnim>("PlaySkillAnim")
      .Method<&UIPreview::PlayFx>("PlayFx")
      .Method<&UIPreview::SetRotateY>("SetRotateY");
}

void BindOperations(LuaBinder& lua) {
  lua.Class<UIBehaviour, UIBase>("UIBehaviour")
      .Method<&ShowHero>("ShowHero")
      .Method<&HideHero>("HideHero")
      .Method<&PlayHeroAnim>("PlayHeroAnim", nullptr)
      .Method<&PlayHeroSkillAnim>("PlayHeroSkillAnim")
      .Method<&PlayHeroFx>("PlayHeroFx")
      .Method<&SwitchAppearance>("SwitchAppearance")
      .Method<&RemoveAppearance>("RemoveAppearance", true)
      .Method<&OpenModelDrag>("OpenModelDrag", nullptr)
      .Method<&OpenModelPreviewAni>("OpenModelPreviewAni", nullptr)
      .Method<&SpinModelWithDrag>("SpinModelWithDrag")
      .Method("SpinModelWithDrag", [](UIBehaviour& ui, LuaMemberName funName,
                                      Text uiName) { SpinModelWithDrag(ui, funName, uiName, uiName); })
      .Method<&PlayModelPreviewAni>("PlayModelPreviewAni")
      .Method("PlayModelPreviewAni",
              [](UIBehaviour& ui, LuaMemberName funName, Text uiName, Text aniName, const Action& callBack) {
                // The short form has one name stand for both name parameters: ("model", "idle", f)
                // becomes ("model", "model", "idle", f). SpinModelWithDrag above does the same
                // with its single name.
                PlayModelPreviewAni(ui, funName, uiName, uiName, aniName, callBack);
              });
}

const LuaBinding kViews(&BindViews);
const LuaBinding kOperations(&BindOperations);

}  // namespace
}  // namespace vostrel

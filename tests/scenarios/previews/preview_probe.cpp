// Lets a scenario see the panels and widgets that scripts cannot, and drive what only native code drives.

#include "engine/canvas/image.h"
#include "engine/canvas/text/text.h"
#include "engine/lua/lua_binder.h"
#include "ui/preview/reward_fly_mgr.h"
#include "ui/preview/ui_preview.h"
#include "ui/preview/ui_preview_mgr.h"
#include "ui/widgets/ui_raw_image.h"
#include "ui/windows/ui_layer_mgr.h"
#include "world/actor/battle_actor.h"
#include "world/entity/entity_billboard.h"
#include "world/entity/entity_mgr.h"
#include "world/mini_map_mgr.h"

namespace vostrel {
namespace {

// Hands on the manager's lookup as it is. The bindings that call through the result need the id of
// an entity that exists at that moment.
Entity* EntityOf(int rid) { return EntityMgr::Instance()[rid]; }
// The child must carry a UIRawImage, as the group bindings need a reference and have no other
// answer for a missing one.
UIRawImage& ImageOn(Transform& child) { return *child.object()->GetComponent<UIRawImage>(); }

/// The heroes stand side by side, two units apart.
bool ShowGroup(Transform& child, int previewId, const std::vector<int>& heroIds) {
  UIGroupPreview* view = UIPreviewMgr::BeginShowGroup(ImageOn(child), previewId);
  // Testing view in the loop's condition skips the heroes when no view was given, and the function
  // then returns false. std::ssize keeps the comparison signed, to match the int index.
  for (int i = 0; view && i < std::ssize(heroIds); ++i) {
    // Each hero gets its own begin and end pair, with i as its slot. The slot also gives the
    // position: three heroes get 0, 2 and 4.
    view->BeginShowHero(i);
    view->EndShowHero(heroIds[i], static_cast<float>(2 * i), 0, 0);
  }
  return view != nullptr;
}

const LuaBinding kBinding([](LuaBinder& lua) {
  // Panel spells out its return type so that the script gets a plain Transform, not the type that
  // the lambda would deduce. LockEntity and UnlockEntity must name the same flag, since a scenario
  // uses one to end what the other began.
  lua.Class("PreviewProbe")
      .Function("Panel", [](std::string_view name) -> Transform* { return UILayerMgr::GetLayer(name).rectTransform(); })
      .Function("Text", [](Transform& child) { return std::string(child.object()->GetComponent<PlainText>()->text()); })
      .Function("Fill", [](Transform& child) { return child.object()->GetComponent<Image>()->fillAmount(); })
      .Function("EntityCount", [] { return static_cast<int>(EntityMgr::Instance().entityList().size()); })
      .Function("MoveEntity", [](int rid, Vector3 to) { EntityOf(rid)->actor()->SetPosition(to); })
      .Function("TurnEntity", [](int rid, float yaw) { EntityOf(rid)->actor()->SetYEulerAngles(yaw); })
      .Function("LockEntity", [](int rid) { EntityOf(rid)->SetLockMove(EntityStateFlag::Dead); })
      .Function("UnlockEntity", [](int rid) { EntityOf(rid)->SetUnlockMove(EntityStateFlag::Dead); })
      .Function("RemoveEntity", [](int rid) { EntityMgr::Instance().RemoveEntity(EntityOf(rid)); })
      .Function("AddBillboard", [](int rid) { EntityOf(rid)->billboard()->AddBillboard(); })
      .Function<&RewardFlyMgr::StopAll>("StopAllFlights")
      .Function<&ShowGroup>("ShowGroup")
      .Function("RemoveGroupHero", [](Transform& child, int i) { UIPreviewMgr::RemoveGroupHero(ImageOn(child), i); })
      .Function("AddToMap", [](int rid) { MiniMapMgr::AddMimiMapElem(EntityOf(rid)); })
      .Function("RemoveFromMap", [](int rid) { MiniMapMgr::RemoveMimiMapElem(EntityOf(rid)); })
      .Function<&MiniMapMgr::Update>("UpdateMap")
      .Function<&MiniMapMgr::lastDirection>("MapDirection")
      .Function<&MiniMapMgr::miniMapRadius>("MapRadius");
});

}  // namespace
}  // namespace vostrel

/*
 * Gives Lua scenarios a class of probes for animation, sound, effects and bundles. The static
 * kBinding hands the registration lambda to the binder, and scripts call in from there. Component
 * reads share one template, which turns a missing component into an empty optional instead of an
 * error.
 */
#include "app/services/sound_mgr.h"
#include "engine/canvas/image.h"
#include "engine/canvas/masks.h"
#include "engine/canvas/text/text.h"
#include "engine/lua/lua_binder.h"
#include "engine/render/sorting.h"
#include "res/load/res_bundle_record.h"
#include "res/load/res_mgr.h"
#include "ui/effect/ui_effect_mgr.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

/// Nil for a child without the component.
template <class C, auto kGet>
auto Read(Transform& child) {
  const C* component = child.object()->GetComponent<C>();
  // std::optional deduces a decayed type, so a getter that returns a reference gives the script a
  // copy.
  return component ? std::optional(std::invoke(kGet, component)) : std::nullopt;
}

int BundleRefs(std::string_view bundle) {
  const ResBundleRecord* record = ResMgr::GetCachedBundle(bundle);
  // A bundle that is not cached reads as 0, just like a cached one whose count is 0.
  return record ? record->refCount() : 0;
}

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Class("AnimationProbe")
      .Function<&Read<AlphaGroup, &AlphaGroup::alpha>>("GroupAlpha")
      .Function<&Read<Image, &Image::fillAmount>>("Fill")
      .Function<&Read<TextGraphic, &TextGraphic::text>>("Text")
      .Function<&Read<SortingGroup, &SortingGroup::sortingOrder>>("SortingOrder")
      .Function("Size", [](Transform& child) { return child.rectTransform()->rect().size(); })
      .Function<&BundleRefs>("BundleRefs")
      .Function("IsSounding", [](int soundId) { return !SoundMgr::_CheckPlay(soundId); })
      .Function("IdleEffects", [] { return UIMgr::uiEffectMgr().uiEffectPool()->childCount(); })
      .Function("Logout", [] { UIMgr::uiEffectMgr().OnLogout(); });
});

}  // namespace
}  // namespace vostrel

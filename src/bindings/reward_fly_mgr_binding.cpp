/*
 * Offers the reward flights to Lua, with wrappers around those that name a window. The wrappers
 * take windows as raw LuaValues and convert them through WindowOf, so a window that is already
 * gone does not fail the call. Trailing callbacks may be left out and are then null.
 */
#include "engine/lua/lua_binder.h"
#include "ui/preview/reward_fly_mgr.h"
#include "ui/windows/ui_base.h"

namespace vostrel {
namespace {

using OnComplete = RewardFlyMgr::OnComplete;
using OnOneComplete = RewardFlyMgr::OnOneComplete;

/// A destroyed window counts as a missing one.
UIBase* WindowOf(const LuaValue& value) {
  // Only a type error is turned into null; other exceptions pass on to the caller. A value of a
  // wrong type is therefore treated like a missing window too.
  try {
    return value.As<UIBase*>();
  } catch (const LuaTypeError&) {
    return nullptr;
  }
}

int BeginFlyFromEntity(int fxId, int entityRid, float xOffset, float yOffset, const LuaValue& dstUI,
                       std::string_view dstUIName, float flyTime, int num, const OnComplete& onComplete) {
  // Only the target is a window here; the start is an entity id with an offset.
  return RewardFlyMgr::BeginFlyFromEntity(fxId, entityRid, xOffset, yOffset, WindowOf(dstUI), dstUIName, flyTime, num,
                                          onComplete);
}

int BeginFlyFromUI(int fxId, const LuaValue& srcUI, std::string_view srcUIName, const LuaValue& dstUI,
                   std::string_view dstUIName, float flyTime, int num, const OnComplete& onComplete,
                   const OnOneComplete& onOneComplete) {
  // Each window is converted on its own, so one that is gone does not lose the other.
  return RewardFlyMgr::BeginFlyFromUI(fxId, WindowOf(srcUI), srcUIName, WindowOf(dstUI), dstUIName, flyTime, num,
                                      onComplete, onOneComplete);
}

int BeginFlyFromPos(int fxId, float x, float y, const LuaValue& dstUI, std::string_view dstUIName, float flyTime,
                    int num, const OnComplete& onComplete, const OnOneComplete& onOneComplete) {
  return RewardFlyMgr::BeginFlyFromPos(fxId, x, y, WindowOf(dstUI), dstUIName, flyTime, num, onComplete, onOneComplete);
}

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Class("RewardFlyMgr")
      .Function<&RewardFlyMgr::Init>("Init")
      .Function<&BeginFlyFromEntity>("BeginFlyFromEntity", nullptr)
      .Function<&BeginFlyFromUI>("BeginFlyFromUI", nullptr, nullptr)
      .Function<&BeginFlyFromPos>("BeginFlyFromPos", nullptr, nullptr)
      .Function<&RewardFlyMgr::PlayEffect>("PlayEffect", nullptr, nullptr)
      .Function<&RewardFlyMgr::StopFlyEffect>("StopFlyEffect");
});

}  // namespace
}  // namespace vostrel

/*
 * Offers BillboardMgr's functions to Lua under their own names, passing calls straight through.
 * The binding object holds the function that fills in the class. BeginAutoFillMount's last
 * argument may be left out and is then null.
 */
#include "engine/lua/lua_binder.h"
#include "world/billboard_mgr.h"

namespace vostrel {
namespace {

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Class("BillboardMgr")
      .Function<&BillboardMgr::SetElementActive>("SetElementActive")
      .Function<&BillboardMgr::SetElementText>("SetElementText")
      .Function<&BillboardMgr::BeginAutoFillMount>("BeginAutoFillMount", nullptr)
      .Function<&BillboardMgr::StopAutoFillMount>("StopAutoFillMount")
      .Function<&BillboardMgr::BeginAutoCoundown>("BeginAutoCoundown")
      .Function<&BillboardMgr::PlayEffect>("PlayEffect")
      .Function<&BillboardMgr::StopEffect>("StopEffect");
});

}  // namespace
}  // namespace vostrel

/*
 * Offers the language settings to Lua, with both enums that they use. The current language is
 * asked for by function calls, while LANG_FIELD, DevicesLanguage and SettingFullPath are read as
 * properties without a setter.
 */
#include "app/services/multi_lang_mgr.h"
#include "engine/lua/lua_binder.h"

namespace vostrel {
namespace {

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Enum<LangType>("LangType");
  lua.Enum<SystemLanguage>("SystemLanguage");
  lua.Class("MultiLangMgr")
      .Function<&MultiLangMgr::GetCurLangType>("GetCurLangType")
      .Function<&MultiLangMgr::GetCurrentLang>("GetCurrentLang")
      .Function<&MultiLangMgr::GetCurrentLangSuffix>("GetCurrentLangSuffix")
      .StaticProperty("LANG_FIELD", [] { return MultiLangMgr::LANG_FIELD; })
      .StaticProperty<&MultiLangMgr::DevicesLanguage>("DevicesLanguage")
      .StaticProperty<&MultiLangMgr::SettingFullPath>("SettingFullPath");
});

}  // namespace
}  // namespace vostrel

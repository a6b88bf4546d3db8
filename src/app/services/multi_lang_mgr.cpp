/*
 * Picks the language of the run from the stored preference, with a default from the settings to
 * fall back on, and answers lookups against it. `Init` reads the settings first, because they hold
 * each language's suffix, and the suffix leads to the mapping file. It also hands
 * `GetRunTimeAsset` to the resource manager as a hook, which swaps a requested path and name for
 * the language's own. Texts come from one column of the text table, chosen at the end of `Init`.
 */
#include "app/services/multi_lang_mgr.h"

#include <stdexcept>

#include "config/tables/text_tables.h"
#include "core/log/log.h"
#include "core/settings/game_prefs.h"
#include "core/settings/ini_parser.h"
#include "engine/base/format.h"
#include "engine/base/immortal.h"
#include "engine/host/storage_folders.h"
#include "res/load/res_mgr.h"
#include "res/load/text_operation.h"
#include "res/update/res_helper.h"

namespace vostrel {
namespace {

struct Language {
  LangType current = LangType::English;
  LangType defaultLang = LangType::Chinese;
  INIParser settings;
  INIParserEx resMapping;
  /// Set when `Init` has completed.
  std::string TextCfg::*textColumn = nullptr;
};

Language& language() { return Immortal<Language>(); }

std::string ReadText(std::string_view name) {
  std::optional<std::string> text = ResHelper::LoadTextBytes("", name).GetText();
  if (!text) throw std::runtime_error(Format("The language file {0} cannot be read.", name));
  return std::move(*text);
}

// Strips both ends only: `_zh_cn_` becomes `zh_cn`. For text of underscores alone, `npos + 1`
// wraps to 0 and everything is erased.
std::string TrimUnderscores(std::string text) {
  text.erase(text.find_last_not_of('_') + 1);
  return text.erase(0, text.find_first_not_of('_'));
}

// The suffix `_en` gives `Setting/Lang/resenmapping`, and an empty one gives
// `Setting/Lang/resmapping`.
std::string MappingName(std::string_view suffix) {
  return Format(MultiLangMgr::LANG_MAPPING_PATH, TrimUnderscores(std::string(suffix)));
}

/// The mapping of a language that the content has.
std::optional<std::string> ReadMapping(LangType lang) {
  return ResHelper::LoadTextBytes("", MappingName(MultiLangMgr::GetLangSuffix(lang))).GetText();
}

LangType DefaultLanguage(const Language& state) {
  return state.defaultLang == LangType::Default ? LangType::English : state.defaultLang;
}

}  // namespace

void MultiLangMgr::Init() {
  Language& state = language();
  if (state.textColumn) return;
  // An earlier attempt that threw may have left parsed settings behind, so each attempt starts
  // from a fresh state.
  state = {};
  state.settings.Parse("LangSetting", ReadText(LANG_CONFIG_PATH));
  state.defaultLang = state.settings.GetEnum("Default", "Languages", LangType::Default);
  state.current = GetCurLangType() < LangType::Count ? GetCurLangType() : LangType::English;
  // A choice stored by another build, or a damaged one, must not keep the game from starting.
  std::optional<std::string> mapping = ReadMapping(state.current);
  // The mapping stays empty here, so the fallback's is read below with `ReadText`, which throws
  // when that one is missing too.
  if (const LangType fallback = DefaultLanguage(state); !mapping && fallback != state.current) {
    Logger::Warn("The stored language {0} is not in the content; {1} is used", state.current, fallback);
    state.current = fallback;
  }

  const std::string suffix = GetCurrentLangSuffix();
  ResMgr::SetLangType(state.current, suffix);
  ResMgr::SetResRelocateHook(&GetRunTimeAsset);
  state.resMapping.Parse(mapping ? *mapping : ReadText(MappingName(suffix)));
  // Set last, since it marks `Init` as complete: a throw above leaves it null, and a later call
  // tries again. Every language but Chinese reads the English texts.
  state.textColumn = state.current == LangType::Chinese ? &TextCfg::desc_cn : &TextCfg::desc_en;
}

LangType MultiLangMgr::GetCurLangType() {
  const int stored = GamePrefs::GetInt(LANG_FIELD, 0);
  return stored > 0 ? static_cast<LangType>(stored) : LangType::English;
}

LangType MultiLangMgr::GetCurrentLang() { return language().current; }
std::string MultiLangMgr::GetCurrentLangSuffix() { return GetLangSuffix(GetCurrentLang()); }
std::string MultiLangMgr::GetLangSuffix(LangType lang) { return _GetSetting(lang, "suffix"); }

std::string MultiLangMgr::_GetSetting(LangType lang, std::string_view key) {
  return language().settings.GetString(EnumName(lang), key, "");
}

std::string MultiLangMgr::GetTextId(std::string_view textId) {
  const auto column = language().textColumn;
  const auto row = column ? TextCfgMgr::GetById(textId) : nullptr;
  return row ? *row.*column : "";
}

void MultiLangMgr::GetRunTimeAsset(std::string_view path, std::string_view name, std::string& runtimePath,
                                   std::string& runtimeName) {
  // The mapping's sections are asset paths and its keys are asset names. A path without a section
  // passes through unchanged, as does a request with an empty path or name.
  const bool isMapped = !path.empty() && !name.empty() && language().resMapping.IsSectionExist(path);
  // Both are worked out before either is stored, since the request may be a view of them.
  std::string newPath = isMapped ? GetRuntimeResPath(path, name) : std::string(path);
  std::string newName = isMapped ? GetRuntimeResName(path, name) : std::string(name);
  runtimePath = std::move(newPath);
  runtimeName = std::move(newName);
}

std::string MultiLangMgr::GetRuntimeResPath(std::string_view path, std::string_view name) {
  return language().resMapping.GetStringEx(path, name, path);
}

std::string MultiLangMgr::GetRuntimeResName(std::string_view path, std::string_view name) {
  return language().resMapping.GetString(path, name, name);
}

bool MultiLangMgr::IsAssetExist(std::string_view path, std::string_view name) {
  return !language().resMapping.GetStringEx(path, name, "").empty();
}

SystemLanguage MultiLangMgr::DevicesLanguage() {
  // Kept after the first known answer; while it is `Unknown`, each call asks the device again.
  static SystemLanguage known = SystemLanguage::Unknown;
  if (known == SystemLanguage::Unknown) known = Device::language();
  return known;
}

std::string MultiLangMgr::SettingFullPath() {
  return StorageFolders::package() + "/StreamingAssets/Setting/Lang/cfg.txt";
}

}  // namespace vostrel

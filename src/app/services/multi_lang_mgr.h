#pragma once

#include <string>
#include <string_view>

#include "core/text/string_utility.h"
#include "engine/host/device.h"
#include "res/load/lang_type.h"

namespace vostrel {

/// The language of this run: its texts, its settings and its variants of resources.
class MultiLangMgr {
 public:
  /// The preference that holds the player's choice, which takes effect at the next start.
  static constexpr std::string_view LANG_FIELD = "gameLang";
  static constexpr std::string_view LANG_CONFIG_DIRECTORY = "Setting/Lang";
  static constexpr std::string_view LANG_CONFIG_PATH = "Setting/Lang/cfg";
  static constexpr std::string_view LANG_MAPPING_PATH = "Setting/Lang/res{0}mapping";

  /// Throws when the settings or the language's mapping cannot be read. Once it has succeeded, it does nothing.
  static void Init();

  /// The stored choice, whatever its number; `English` when there is none. It needs no `Init`.
  static LangType GetCurLangType();
  static LangType GetCurrentLang();
  static std::string GetCurrentLangSuffix();
  static std::string GetLangSuffix(LangType lang);
  /// A value of the current language's settings, or `T()`.
  template <class T>
  static T GetCurrentLangSetVal(std::string_view key) {
    const std::string text = _GetSetting(GetCurrentLang(), key);
    return text.empty() ? T() : StringUtility::ToValue<T>(text);
  }

  /// Empty for an unknown id, and before `Init`.
  static std::string GetTextId(std::string_view textId);

  /// What a requested asset is in the current language.
  static void GetRunTimeAsset(std::string_view path, std::string_view name, std::string& runtimePath,
                              std::string& runtimeName);
  static std::string GetRuntimeResPath(std::string_view path, std::string_view name);
  static std::string GetRuntimeResName(std::string_view path, std::string_view name);
  /// Whether the mapping gives the asset a path of its own.
  static bool IsAssetExist(std::string_view path, std::string_view name);

  static SystemLanguage DevicesLanguage();
  static std::string SettingFullPath();

 private:
  static std::string _GetSetting(LangType lang, std::string_view key);
};

}  // namespace vostrel

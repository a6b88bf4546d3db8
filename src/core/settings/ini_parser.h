#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/text/string_utility.h"
#include "engine/base/format.h"

namespace vostrel {

using IniSection = std::map<std::string, std::string, std::less<>>;
using IniSections = std::map<std::string, IniSection, std::less<>>;

/// Reads "[section]" and "key = value" lines. Lines are trimmed, "//" begins a comment line, any line with a "[" and
/// a later "]" opens a section, and a line that fits nothing is skipped.
class INIParser {
 public:
  /// Adds to what earlier calls read. `logTitle` names the text in error lines.
  void Parse(std::string_view logTitle, std::string_view content);

  std::string GetString(std::string_view section, std::string_view key, std::string_view defaultVal) const;

  /// `defaultVal` for a missing or empty value, but zero for one that does not convert.
  template <class T>
  T GetValue(std::string_view section, std::string_view key, T defaultVal) const {
    std::string text = GetString(section, key, "");
    return text.empty() ? defaultVal : StringUtility::ToValue<T>(text);
  }

  /// The member with that name or number. Throws for any other value but a missing or empty one.
  template <class T>
  T GetEnum(std::string_view section, std::string_view key, T defaultVal) const {
    std::string text = GetString(section, key, "");
    if (text.empty()) return defaultVal;
    if (auto member = EnumFromName<T>(text)) return *member;
    if (int number = 0; StringUtility::TryConvert(text, number)) return static_cast<T>(number);
    throw std::invalid_argument(Format("[{0}] {1}: \"{2}\" is not one of the allowed names", section, key, text));
  }

 private:
  IniSections _iniConfig;
};

/// The dialect of the resource mappings: "key = value = third field", where the value "@" stands for the key and
/// lines are not trimmed before they are told apart.
class INIParserEx {
 public:
  void Parse(std::string_view content);

  std::string GetString(std::string_view section, std::string_view key, std::string_view defaultVal) const;
  /// The line's third field.
  std::string GetStringEx(std::string_view section, std::string_view key, std::string_view defaultVal) const;
  bool IsSectionExist(std::string_view section) const { return _iniConfig.contains(section); }

 private:
  IniSections _iniConfig;
  IniSections _iniConfigEx;
};

}  // namespace vostrel

#include "core/settings/ini_parser.h"

#include <optional>
#include <vector>

#include "core/log/log.h"
#include "engine/base/utf8.h"

namespace vostrel {
namespace {

constexpr std::string_view kComment = "//";

std::string_view Trim(std::string_view text) { return StringUtility::Trim(text, " \t\r"); }

std::optional<std::string> SectionName(std::string_view line) {
  size_t open = line.find('[');
  size_t close = line.rfind(']');
  if (close == std::string_view::npos || open > close) return std::nullopt;
  return std::string(line.substr(open + 1, close - open - 1));
}

/// The trimmed parts between the "=" signs; none for a line of two characters or fewer.
std::vector<std::string> KeyLineFields(std::string_view line) {
  std::vector<std::string> fields;
  if (CountCharacters(line) <= 2) return fields;
  for (std::string_view part : StringUtility::Split(line, "=")) fields.emplace_back(Trim(part));
  return fields;
}

std::string Lookup(const IniSections& sections, std::string_view section, std::string_view key,
                   std::string_view defaultVal) {
  if (auto keys = sections.find(section); keys != sections.end())
    if (auto value = keys->second.find(key); value != keys->second.end()) return value->second;
  return std::string(defaultVal);
}

}  // namespace

void INIParser::Parse(std::string_view logTitle, std::string_view content) {
  if (content.empty()) return Logger::Err<INIParser>("can not parse empty string");

  IniSection* section = nullptr;
  for (std::string_view piece : StringUtility::Split(content, "\n")) {
    std::string_view line = Trim(piece);
    if (line.starts_with(kComment)) continue;
    if (auto name = SectionName(line)) {
      section = &_iniConfig[*name];
    } else if (!section) {
      Logger::Err<INIParser>("[{0}] the ini file's format is error，lost [Section]'s information", logTitle);
    } else if (auto fields = KeyLineFields(line); fields.size() == 2) {
      bool isNew = section->insert_or_assign(fields[0], fields[1]).second;
      if (!isNew) Logger::Err<INIParser>("[{0}] the Key[{1}] is appear repeat", logTitle, fields[0]);
    }
  }
}

std::string INIParser::GetString(std::string_view section, std::string_view key, std::string_view defaultVal) const {
  return Lookup(_iniConfig, section, key, defaultVal);
}

void INIParserEx::Parse(std::string_view content) {
  if (content.empty()) return Logger::Err<INIParserEx>("can not parse empty string");

  IniSection* section = nullptr;
  IniSection* thirdFields = nullptr;
  for (std::string_view line : StringUtility::Split(content, "\n")) {
    if (line.empty() || line.starts_with(kComment)) continue;
    if (auto name = SectionName(line)) {
      section = &_iniConfig[*name];
      thirdFields = &_iniConfigEx[*name];
    } else if (!section) {
      Logger::Err<INIParserEx>("the ini file's format is error，lost [Section]'s information");
    } else if (auto fields = KeyLineFields(line); fields.size() == 2 || fields.size() == 3) {
      const std::string& key = fields[0];
      bool isNew = section->insert_or_assign(key, fields[1] == "@" ? key : fields[1]).second;
      if (!isNew) Logger::Err<INIParserEx>("the Key[{0}] is appear repeat", key);
      if (fields.size() == 3 && !fields[2].empty()) (*thirdFields)[key] = fields[2];
    }
  }
}

std::string INIParserEx::GetString(std::string_view section, std::string_view key, std::string_view defaultVal) const {
  return Lookup(_iniConfig, section, key, defaultVal);
}

std::string INIParserEx::GetStringEx(std::string_view section, std::string_view key,
                                     std::string_view defaultVal) const {
  return Lookup(_iniConfigEx, section, key, defaultVal);
}

}  // namespace vostrel

/*
 * Builds a data file's key and hashed file name, and strips suffixes from names.
 */
#include "res/data_file_name.h"

#include "core/string_utility.h"
#include "engine/base/format.h"

namespace vostrel {

std::string DataFileKey(std::string_view astPath, std::string_view astName) {
  return astPath.empty() ? std::string(astName) : Format("{0}/{1}", astPath, astName);
}

std::string DataFileName(std::string_view folder, std::string_view key) {
  return Format("{0}/{1}.bytes", folder, StringUtility::CalculateStringMD5(key));
}

std::string WithoutSuffix(std::string_view name, std::string_view suffix) {
  std::string rest(name);
  if (suffix.empty()) return rest;
  // The search goes on from the cut, so a match formed across it stays: taking ".ab" out of
  // "x.a.abb" gives "x.ab".
  for (size_t at = rest.find(suffix); at != std::string::npos; at = rest.find(suffix, at))
    rest.erase(at, suffix.size());
  return rest;
}

}  // namespace vostrel

/*
 * Builds data file keys and their hashed file names, and checks which names a package can hold.
 */
#include "res/formats/data_file_name.h"

#include <algorithm>

#include "core/text/string_utility.h"
#include "engine/base/format.h"
#include "engine/base/utf8.h"

namespace vostrel {

std::string DataFileKey(std::string_view astPath, std::string_view astName) {
  return astPath.empty() ? std::string(astName) : Format("{0}/{1}", astPath, astName);
}

std::string DataFileName(std::string_view folder, std::string_view key) {
  return Format("{0}/{1}.bytes", folder, StringUtility::CalculateStringMD5(key));
}

bool IsPackageFileName(std::string_view name) {
  constexpr size_t kMaxNameBytes = 255;
  // One slash at most is dropped, and "/" alone becomes empty and is refused.
  if (name.ends_with('/')) name.remove_suffix(1);
  // Malformed UTF-8 does not survive decoding and encoding unchanged, so the comparison exposes
  // it.
  if (name.empty() || name.starts_with("builtin/") || EncodeUtf8(DecodeUtf8(name)) != name) return false;
  // The parameter is unsigned so that the bytes of multi-byte characters, 0x80 and above, do not
  // count as below 0x20.
  const auto isForbidden = [](unsigned char c) {
    return c < 0x20 || c == 0x7f || std::string_view("\\:#@").find(static_cast<char>(c)) != std::string_view::npos;
  };
  if (std::ranges::any_of(name, isForbidden)) return false;
  // The leading dot rule also refuses "." and "..". The limit counts bytes: 100 characters of
  // three bytes make 300 and fail.
  return std::ranges::all_of(StringUtility::Split(name, "/"), [&](std::string_view part) {
    return !part.empty() && !part.starts_with('.') && part.size() <= kMaxNameBytes;
  });
}

std::string WithoutSuffix(std::string_view name, std::string_view suffix) {
  std::string rest(name);
  // An empty suffix is found at every position, so the loop would never end.
  if (suffix.empty()) return rest;
  for (size_t at = rest.find(suffix); at != std::string::npos; at = rest.find(suffix, at))
    rest.erase(at, suffix.size());
  return rest;
}

}  // namespace vostrel

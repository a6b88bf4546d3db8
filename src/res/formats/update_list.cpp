/*
 * Reads the version file and converts the update list to and from its stored form. Reading
 * descrambles the bytes, parses the JSON and checks each entry's size; writing takes the same
 * steps in reverse order. Member names must therefore agree between `ReadEntry` and
 * `WriteUpdateList`.
 */
#include "res/formats/update_list.h"

#include <nlohmann/json.hpp>

#include "core/text/file_utility.h"
#include "core/text/string_utility.h"
#include "engine/base/format.h"
#include "engine/base/json.h"

namespace vostrel {
namespace {

/// Far above any real size, and low enough that the sizes of a whole list add up within 64 bits.
constexpr int64_t kMaxFileSize = int64_t{1} << 40;

void Read(const JsonView& member, int& field) {
  if (member) field = member.AsInt();
}

// A null leaves the string at its default, just as a missing member does.
void Read(const JsonView& member, std::string& field) {
  if (member && !member.IsNull()) field = member.AsString();
}

ResListInfo ReadEntry(const JsonView& json) {
  ResListInfo info;
  Read(json["version"], info.version);
  Read(json["resCode"], info.resCode);
  Read(json["resName"], info.resName);
  Read(json["resFlag"], info.resFlag);
  if (JsonView size = json["fileSize"]) {
    info.fileSize = size.AsInt64();
    // 2^40 itself is accepted. Up to 8,388,607 entries of that size still add up to less than
    // 2^63.
    if (info.fileSize < 0 || info.fileSize > kMaxFileSize) size.Fail("not the size of a file");
  }
  Read(json["fileSha256"], info.fileSha256);
  return info;
}

}  // namespace

ResVersionInfo ResVersionInfo::Parse(std::string_view json) {
  JsonDocument document(json);
  JsonView root = document.root();
  ResVersionInfo info;
  // The field's type selects the `Read` overload, so a member that is neither an int nor a string
  // needs an overload of its own.
  info.VisitMembers([&](std::string_view name, auto& field) { Read(root[name], field); });
  return info;
}

std::vector<std::string_view> ResVersionInfo::MemberNames() {
  std::vector<std::string_view> names;
  // The names are string literals, so the views stay valid after this temporary is gone.
  ResVersionInfo().VisitMembers([&](std::string_view name, const auto&) { names.push_back(name); });
  return names;
}

std::string ToString(const ResListInfo& info) {
  return Format("version:{0}, resVersion:{1}, isDebug:{2}, isForce:{3}", info.version, info.resCode, info.IsDebug(),
                info.IsForceVersion());
}

std::vector<ResListInfo> ReadUpdateList(std::string bytes) {
  // Works in place on the by-value copy, and must come before parsing because the stored bytes are
  // scrambled.
  FileUtility::DecodeBuffer(bytes);
  JsonDocument document(bytes);
  std::vector<ResListInfo> list;
  for (const JsonView& entry : document.root().Items()) list.push_back(ReadEntry(entry));
  return list;
}

std::string WriteUpdateList(std::span<const ResListInfo> list) {
  auto json = nlohmann::json::array();
  for (const ResListInfo& info : list) {
    nlohmann::json entry = {{"version", info.version},
                            {"resCode", info.resCode},
                            {"resName", info.resName},
                            {"resFlag", info.resFlag},
                            {"fileSize", info.fileSize}};
    // Left out when empty, so an entry without a hash reads back with an empty one.
    if (!info.fileSha256.empty()) entry["fileSha256"] = info.fileSha256;
    json.push_back(std::move(entry));
  }
  std::string bytes = json.dump(2);
  FileUtility::EncodeBuffer(bytes);
  return bytes;
}

// Version 3 with resource code 12 gives the MD5 of "3-12". The hyphen keeps pairs such as 1, 23
// and 12, 3 apart. A changed format would no longer match archives packed with the old one.
std::string ArchivePassword(const ResListInfo& info) {
  return StringUtility::CalculateStringMD5(Format("{0}-{1}", info.version, info.resCode));
}

}  // namespace vostrel

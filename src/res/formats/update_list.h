#pragma once

// The version file and the update list. The client and the packing tool share these rules.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vostrel {

inline constexpr std::string_view kVersionFileName = "VersionTag.txt";
inline constexpr std::string_view kUpdateListName = "res_list.json";

/// Bits of `versionFlag` and `resFlag`.
inline constexpr int kResDebugFlag = 2;
inline constexpr int kResForceFlag = 4;

/// The version file that is packaged with the application.
struct ResVersionInfo {
  /// Reads descrambled text; a missing member keeps its default. Throws `DataError`.
  static ResVersionInfo Parse(std::string_view json);
  /// The members that `Parse` reads.
  static std::vector<std::string_view> MemberNames();
  /// Calls `visit(name, field)` for each member of the file.
  template <class Visitor>
  void VisitMembers(Visitor visit) {
    visit("version", version);
    visit("resVersion", resVersion);
    visit("httpsAddress", httpsAddress);
    visit("resDir", resDir);
    visit("packageName", packageName);
    visit("versionFlag", versionFlag);
    visit("buildTime", buildTime);
  }
  bool IsDebug() const { return (versionFlag & kResDebugFlag) != 0; }

  int version = 0;
  /// The resource code of what is packaged.
  int resVersion = 0;
  std::string httpsAddress;
  std::string resDir;
  std::string packageName;
  int versionFlag = 0;
  int buildTime = 0;
};

/// One archive of the update list.
struct ResListInfo {
  bool IsDebug() const { return (resFlag & kResDebugFlag) != 0; }
  /// It needs a new application package.
  bool IsForceVersion() const { return (resFlag & kResForceFlag) != 0; }

  int version = 0;
  int resCode = 0;
  std::string resName;
  int resFlag = 0;
  /// The archive's size in bytes. With `fileSha256` it is exact; without, 0 or an upper bound.
  int64_t fileSize = 0;
  /// The archive's SHA-256 in lower-case hexadecimal; empty in lists that predate it.
  std::string fileSha256;
};

std::string ToString(const ResListInfo& info);

/// Between the list and its scrambled, stored bytes. Reading throws `DataError`.
std::vector<ResListInfo> ReadUpdateList(std::string bytes);
std::string WriteUpdateList(std::span<const ResListInfo> list);

std::string ArchivePassword(const ResListInfo& info);

}  // namespace vostrel

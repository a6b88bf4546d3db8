#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vostrel {

/// The build's settings: the built-in resource "Internal/Env/env", whose members replace the defaults below.
class Env {
 public:
  /// The device's storage folders. Each ends with "/", or is empty while `StorageFolders` is not set.
  class Path {
   public:
    /// Fixes the packaged, cache and temporary folders, as the first read of each does.
    static void Init();

    /// The data files and bundles that came with the application.
    static const std::string& streamPath();
    /// The cache: what updates have brought since.
    static const std::string& dataPath();
    static const std::string& tmpPath();
    static const std::string& logPath();
  };

  /// Null, after an error line, while the resource is missing or malformed. Safe on any thread.
  static Env* Instance();
  /// For code that cannot go on without the settings: throws where `Instance` gives null, with the reason when the
  /// resource is there but cannot be read.
  static Env& Require();
  /// The settings in a text of that resource. Throws a `DataError` that quotes no key.
  static std::unique_ptr<Env> Parse(std::string_view text);
  /// The members that `Parse` reads.
  static std::vector<std::string_view> MemberNames();

  bool isDebug() const { return _isDebug; }
  void SetIsDebug(bool isDebug) { _isDebug = isDebug; }

  std::string LaunchUI = "Internal/Launch/LaunchPanel";
  std::string LaunchText = "Internal/Launch/TextCfg";
  std::string LuaScriptRootDir = "LuaScript";
  std::string BindingScriptRootDir = "LuaScript/Binding";
  std::string UIAtlasPath = "UI/UIAtlas";
  /// The folder of the data files.
  std::string TextFileRTRD = "bin";
  uint64_t ABFileOffset = 4;
  /// The two keys must never be logged.
  std::string ABEncryptKey = "0111111111111110";
  std::string LogKey = "bolt-mire";

 private:
  std::atomic<bool> _isDebug = true;
};

}  // namespace vostrel

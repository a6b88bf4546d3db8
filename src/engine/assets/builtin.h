#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/asset.h"

namespace vostrel {

/// The resources that are part of the program itself, and that no update replaces. Each goes by its path without the
/// extension: "Internal/Env/env" is the file Internal/Env/env.json.
class Builtin {
 public:
  /// Where they are. Forgets whatever was loaded from the folder before.
  static void SetFolder(std::string folder);
  /// Adds a file that is compiled into the program, by its path with the extension; a resource of that name in the
  /// folder hides it. `bytes` must last as long as the process. May be called before `main`.
  static void Embed(std::string_view file, std::string_view bytes);
  static bool IsEmbedded(std::string_view path);

  /// The file's bytes, or nothing when there is no such resource.
  static std::optional<std::string> ReadBytes(std::string_view path);

  /// The asset, the same one each time. Null when there is no such resource or it is no `T`, and, after an error line,
  /// when it is malformed.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(LoadAsset(path));
  }
  static std::shared_ptr<Asset> LoadAsset(std::string_view path);
};

}  // namespace vostrel

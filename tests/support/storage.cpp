/*
 * Writes the settings first, then points `StorageFolders` at the two temporary folders.
 */
#include "support/storage.h"

#include "engine/host/storage_folders.h"

namespace vostrel {

TestStorage::TestStorage(std::string_view settingsJson) {
  package.Write("builtin/Internal/Env/env.json", settingsJson);
  StorageFolders::Set(package.path(), data.path());
}

}  // namespace vostrel

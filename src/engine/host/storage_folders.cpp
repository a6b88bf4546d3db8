#include "engine/host/storage_folders.h"

#include "engine/assets/builtin.h"
#include "engine/base/immortal.h"
#include "engine/io/preferences.h"

namespace vostrel {
namespace {

struct Folders {
  std::string package;
  std::string data;
};

std::string WithoutClosingSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

void StorageFolders::Set(std::string packageFolder, std::string dataFolder) {
  Immortal<Folders>() = {WithoutClosingSlash(std::move(packageFolder)), WithoutClosingSlash(std::move(dataFolder))};
  Builtin::SetFolder(package() + "/builtin");
  Preferences::SetFile(data() + "/preferences.json");
}

const std::string& StorageFolders::package() { return Immortal<Folders>().package; }

const std::string& StorageFolders::data() { return Immortal<Folders>().data; }

}  // namespace vostrel

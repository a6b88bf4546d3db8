/*
 * Fills a temporary folder with the files that resource code reads: data files and other package
 * files go in scrambled, built-in ones as plain bytes. The constructor writes the settings before
 * it registers the folders, and each later call writes one file and returns its path.
 */
#include "support/test_package.h"

#include "core/env/env.h"
#include "core/text/file_utility.h"
#include "engine/base/files.h"
#include "engine/host/storage_folders.h"
#include "res/formats/data_file_name.h"

namespace vostrel {
namespace {

// The bytes are encoded in place, so they are taken by value and this works on a string of its
// own.
std::string WriteScrambled(std::string path, std::string bytes) {
  FileUtility::EncodeBuffer(bytes);
  WriteFile(path, bytes);
  return path;
}

std::string StoredName(std::string_view key) { return DataFileName(Env::Require().TextFileRTRD, key); }

}  // namespace

TestPackage::TestPackage() {
  SetBuiltin("Internal/Env/env.json", "{}");
  StorageFolders::Set(packageFolder(), dataFolder());
}

std::string TestPackage::SetData(std::string_view key, std::string bytes) const {
  return SetScrambled(StoredName(key), std::move(bytes));
}

std::string TestPackage::SetCachedData(std::string_view key, std::string bytes) const {
  return WriteScrambled(Env::Path::dataPath() + StoredName(key), std::move(bytes));
}

std::string TestPackage::SetScrambled(std::string_view name, std::string bytes) const {
  return WriteScrambled(FileUtility::Join(packageFolder(), name), std::move(bytes));
}

std::string TestPackage::SetBuiltin(std::string_view name, std::string_view bytes) const {
  return _folder.Write(FileUtility::Join("package/builtin", name), bytes);
}

}  // namespace vostrel

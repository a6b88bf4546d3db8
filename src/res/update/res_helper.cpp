/*
 * Finds a data file by folding its source path and name into one key, from which the stored name
 * is made; `ResMgr` therefore gets an empty path and is asked to descramble.
 */
#include "res/update/res_helper.h"

#include "core/env/env.h"
#include "res/formats/data_file_name.h"
#include "res/load/res_mgr.h"

namespace vostrel {

TextOperation& ResHelper::LoadTextBytes(std::string_view astPath, std::string_view astName) {
  return ResMgr::LoadTextBytes("", DataFileName(Env::Require().TextFileRTRD, DataFileKey(astPath, astName)), true);
}

TextOperation& ResHelper::LoadTextBytesBySuffix(std::string_view astPath, std::string_view astName,
                                                std::string_view suffix) {
  return LoadTextBytes(astPath, WithoutSuffix(astName, suffix));
}

}  // namespace vostrel

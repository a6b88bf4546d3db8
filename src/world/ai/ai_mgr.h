#pragma once

#include <memory>
#include <string_view>

#include "engine/base/line_number.h"
#include "engine/base/string_map.h"
#include "world/ai/ai_node.h"

namespace vostrel {

using AILibrary = StringMap<std::shared_ptr<const AIRoot>>;

/// The trees of an AI file by name. What is wrong in the file gets an error line and is left out; with `onFault`, it
/// goes there instead, with its place.
AILibrary ParseAIFile(std::string_view text, const FaultAt& onFault = {});

/// The behaviour trees of the file that the battle setting "AIFile" names.
class AIMgr {
 public:
  /// Without that row or that file there are no trees.
  static void Init();
  /// Null, with an error line, for an unknown name.
  static std::shared_ptr<const AIRoot> GetAI(std::string_view name);
};

}  // namespace vostrel

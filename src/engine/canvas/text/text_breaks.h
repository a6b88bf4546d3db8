#pragma once

#include <string_view>
#include <vector>

namespace vostrel {

/// What the rules of Unicode say about the place after one character of a text.
struct CharacterBreaks {
  /// It begins a character as a reader sees it: a flag, an emoji sequence, a letter with its marks, a CR LF.
  bool startsCluster = false;
  /// A line may end after it. Never inside a cluster.
  bool allowsBreakAfter = false;
};

/// One for each character of `text`, by the line breaking and grapheme cluster rules of Unicode. If those cannot be
/// loaded, says so once in the log and gives `BreaksAtSpaces`.
std::vector<CharacterBreaks> FindCharacterBreaks(std::u32string_view text);

/// What is left without the rules: each character is a cluster, and a line may end after a blank.
std::vector<CharacterBreaks> BreaksAtSpaces(std::u32string_view text);

}  // namespace vostrel

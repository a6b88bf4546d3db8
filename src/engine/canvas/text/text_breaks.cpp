#include "engine/canvas/text/text_breaks.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include "engine/base/engine_log.h"

namespace vostrel {
namespace {

bool IsBlank(char32_t character) { return character <= U' ' || character == U'\u3000'; }
bool IsLeadSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }

/// Opening one is slow and using one is not thread-safe, so each thread that breaks text opens its own, once.
struct Iterators {
  std::unique_ptr<icu::BreakIterator> lines;
  std::unique_ptr<icu::BreakIterator> clusters;
};

std::unique_ptr<icu::BreakIterator> Open(icu::BreakIterator* (*create)(const icu::Locale&, UErrorCode&),
                                         std::string_view kind) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> iterator(create(icu::Locale::getRoot(), status));
  if (U_SUCCESS(status) && iterator) return iterator;
  EngineLog::Error("Text breaks only at spaces: the Unicode " + std::string(kind) + " rules did not load (" +
                   u_errorName(status) + ")");
  return nullptr;
}

Iterators& TheIterators() {
  thread_local Iterators iterators{Open(&icu::BreakIterator::createLineInstance, "line break"),
                                   Open(&icu::BreakIterator::createCharacterInstance, "grapheme cluster")};
  return iterators;
}

/// UTF-16, as the iterators take it. What is no character becomes U+FFFD, so each character stays one or two units.
std::u16string ToUtf16(std::u32string_view text) {
  std::u16string units;
  units.reserve(text.size());
  for (char32_t c : text) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = U'\uFFFD';
    if (c < 0x10000) {
      units += static_cast<char16_t>(c);
    } else {
      units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return units;
}

/// Calls `atBoundary(character)` for each boundary inside the text, by the index of the character after it.
template <class F>
bool ForEachBoundary(icu::BreakIterator& iterator, std::u32string_view text, const std::u16string& units,
                     F&& atBoundary) {
  UErrorCode status = U_ZERO_ERROR;
  UText* source = utext_openUChars(nullptr, units.data(), static_cast<int64_t>(units.size()), &status);
  if (U_SUCCESS(status)) iterator.setText(source, status);
  bool isDone = U_SUCCESS(status);
  if (isDone) {
    std::size_t character = 0;
    std::int32_t unit = 0;
    for (std::int32_t boundary = iterator.next(); boundary != icu::BreakIterator::DONE; boundary = iterator.next()) {
      for (; unit < boundary; ++character) unit += IsLeadSurrogate(units[unit]) ? 2 : 1;
      if (character < text.size()) atBoundary(character);
    }
  }
  // The iterator keeps its own copy of the source, which must not point into the units once they are gone.
  static const icu::UnicodeString kNothing;
  iterator.setText(kNothing);
  utext_close(source);
  return isDone;
}

}  // namespace

std::vector<CharacterBreaks> BreaksAtSpaces(std::u32string_view text) {
  std::vector<CharacterBreaks> breaks(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    breaks[i] = {.startsCluster = true, .allowsBreakAfter = IsBlank(text[i])};
  return breaks;
}

std::vector<CharacterBreaks> FindCharacterBreaks(std::u32string_view text) {
  std::vector<CharacterBreaks> breaks = BreaksAtSpaces(text);
  if (text.empty()) return breaks;
  const std::u16string units = ToUtf16(text);
  if (units.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return breaks;
  Iterators& iterators = TheIterators();

  if (iterators.clusters) {
    std::vector<CharacterBreaks> clustered(text.size());
    clustered[0].startsCluster = true;
    const auto mark = [&](std::size_t character) { clustered[character].startsCluster = true; };
    if (ForEachBoundary(*iterators.clusters, text, units, mark)) breaks = std::move(clustered);
  }
  if (iterators.lines) {
    std::vector<bool> allowed(text.size());
    const auto mark = [&](std::size_t character) { allowed[character - 1] = true; };
    if (ForEachBoundary(*iterators.lines, text, units, mark)) {
      for (std::size_t i = 0; i < text.size(); ++i) breaks[i].allowsBreakAfter = allowed[i];
    }
  }
  // The line rules let a combining mark that follows a space begin a word, but the reader sees the two as one.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (!breaks[i + 1].startsCluster) breaks[i].allowsBreakAfter = false;
  }
  return breaks;
}

}  // namespace vostrel

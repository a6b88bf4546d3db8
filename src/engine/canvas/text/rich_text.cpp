/*
 * Turns a string into characters with one style each. The parser walks the text in runs that end
 * at angle brackets, applies a run that forms a valid tag and appends any other as plain
 * characters. Open colours and sizes lie on two separate stacks, so their tags may overlap without
 * being nested. The limit counts decoded characters, with a sprite as one.
 */
#include "engine/canvas/text/rich_text.h"

#include "engine/base/ascii.h"
#include "engine/base/utf8.h"
#include "engine/math/color_names.h"

namespace vostrel {
namespace {

constexpr float kLargestSize = 1000;

/// "30" is a size; "+4", "-4" and "150%" count from the text's own.
std::optional<float> ParseSize(std::string_view value, float fontSize) {
  // With a text size of 20, "30" gives 30, "+4" gives 24, "-4" gives 16, "150%" gives 30 and
  // "+50%" also gives 30. The minus sign stays in the value, since it makes the number negative.
  const bool isPercent = value.ends_with('%');
  const bool isOffset = value.starts_with('+') || value.starts_with('-');
  if (isPercent) value.remove_suffix(1);
  if (value.starts_with('+')) value.remove_prefix(1);
  const std::optional<float> number = ParseNumber<float>(value);
  if (!number) return std::nullopt;
  const float size = (isOffset ? fontSize : 0) + (isPercent ? fontSize * *number / 100 : *number);
  // Written as a negation so that a NaN, for which both comparisons are false, is refused as well.
  if (!(size > 0 && size <= kLargestSize)) return std::nullopt;
  return size;
}

std::optional<Color> ParseTagColor(std::string_view value) {
  return value.starts_with('#') ? ParseColor(value) : NamedColor(value);
}

std::string_view Unquoted(std::string_view value) {
  const bool isQuoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
  return isQuoted ? value.substr(1, value.size() - 2) : value;
}

/// Decodes no more of `run` than the limit leaves room for, so that a huge text costs no more than its kept part.
void AppendCharacters(StyledText& result, std::string_view run, const CharacterStyle& style, std::size_t limit) {
  const std::size_t room = limit - result.characters.size();
  // A character takes at most four bytes, so these hold `room` whole ones; what a cut sequence decodes to lies beyond.
  if (room < run.size() / 4) run = run.substr(0, 4 * (room + 1));
  result.characters += DecodeUtf8(run);
  if (result.characters.size() > limit) result.characters.resize(limit);
  // Only the newly added characters take `style`; earlier entries stay. This keeps exactly one
  // style per character.
  result.styles.resize(result.characters.size(), style);
}

template <class Value>
bool Open(std::vector<Value>& stack, std::optional<Value> value) {
  if (value) stack.push_back(*value);
  return value.has_value();
}

template <class Value>
bool Close(std::vector<Value>& stack) {
  if (stack.empty()) return false;
  stack.pop_back();
  return true;
}

class Parser {
 public:
  Parser(float fontSize, std::size_t limit) : _fontSize(fontSize), _limit(limit) {}

  StyledText Parse(std::string_view text) && {
    while (!text.empty() && _result.characters.size() < _limit) {
      // Starting at 1 makes every run at least one byte long, so the loop always advances. In
      // "<<size=30>" the first bracket becomes text and the second opens the tag.
      const std::size_t next = text.find_first_of("<>", 1);
      if (text.front() == '<' && next != text.npos && text[next] == '>' && ApplyTag(text.substr(1, next - 1))) {
        text.remove_prefix(next + 1);
        continue;
      }
      const std::string_view run = text.substr(0, next);
      AppendCharacters(_result, run, style(), _limit);
      text.remove_prefix(run.size());
    }
    return std::move(_result);
  }

 private:
  CharacterStyle style() const {
    // The innermost open tag wins; closing it brings back the one around it, or the text's own
    // style.
    CharacterStyle style{.size = _sizes.empty() ? _fontSize : _sizes.back()};
    if (!_colors.empty()) style.color = _colors.back();
    return style;
  }

  bool ApplyTag(std::string_view tag) {
    if (tag == "/color") return Close(_colors);
    if (tag == "/size") return Close(_sizes);
    const std::size_t equals = tag.find('=');
    if (equals == tag.npos) return false;
    const std::string_view name = tag.substr(0, equals);
    const std::string_view value = Unquoted(tag.substr(equals + 1));
    if (name == "color") return Open(_colors, ParseTagColor(value));
    if (name == "size") return Open(_sizes, ParseSize(value, _fontSize));
    return name == "sprite" && AddSprite(ParseNumber<int>(value));
  }

  bool AddSprite(std::optional<int> id) {
    if (!id || _result.characters.size() >= _limit) return false;
    _result.characters += kSpriteCharacter;
    _result.styles.emplace_back(style()).spriteId = id;
    return true;
  }

  float _fontSize;
  std::size_t _limit;
  std::vector<Color> _colors;
  std::vector<float> _sizes;
  StyledText _result;
};

}  // namespace

StyledText ParseRichText(std::string_view text, float fontSize, std::size_t limit) {
  return Parser(fontSize, limit).Parse(text);
}

StyledText PlainStyledText(std::string_view text, float fontSize, std::size_t limit) {
  StyledText result;
  AppendCharacters(result, text, {.size = fontSize}, limit);
  return result;
}

}  // namespace vostrel

/*
 * Parses recorded input into lines sorted by frame and hands them out as their frames come. The
 * constructor reads the whole text and throws at the first malformed line, so playing never meets
 * one. `TakeDue` then moves a mark forward through the sorted lines.
 */
#include "engine/host/input_script.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "engine/base/format.h"
#include "engine/base/json.h"

namespace vostrel {
namespace {

using Action = InputScript::Action;

constexpr std::pair<std::string_view, Action> kActions[] = {
    {"down", Action::Down},
    {"move", Action::Move},
    {"up", Action::Up},
    {"text", Action::Text},
    {"pause", Action::Pause},
    {"resume", Action::Resume},
    {"screenshot", Action::Screenshot},
};

std::optional<InputScript::Line> ReadLine(const std::string& text) {
  std::istringstream words(text);
  InputScript::Line line;
  std::string verb;
  if (!(words >> line.frame >> verb) || line.frame < 0) return std::nullopt;
  const auto* known = std::ranges::find(kActions, verb, &std::pair<std::string_view, Action>::first);
  if (known == std::end(kActions)) return std::nullopt;
  line.action = known->second;

  if (line.action == Action::Text || line.action == Action::Screenshot) {
    // `ignore` drops the one separator after the verb; further blanks belong to the text. A bare
    // "5 text" leaves nothing to read and is refused.
    if (!std::getline(words.ignore(), line.text) || line.text.empty()) return std::nullopt;
  } else if (line.action != Action::Pause && line.action != Action::Resume) {
    if (!(words >> line.position.x >> line.position.y)) return std::nullopt;
  }
  // Leftover words make the line malformed, as in "3 up 10 20 30".
  if (std::string rest; words >> rest) return std::nullopt;
  return line;
}

}  // namespace

InputScript::InputScript(std::string_view text) {
  std::istringstream lines{std::string(text)};
  int number = 0;
  for (std::string source; std::getline(lines, source);) {
    // Blank lines and comments are counted too, so the number in an error fits the file.
    ++number;
    if (source.ends_with('\r')) source.pop_back();
    const std::size_t start = source.find_first_not_of(" \t");
    if (start == std::string::npos || source[start] == '#') continue;
    std::optional<Line> line = ReadLine(source);
    if (!line) {
      throw DataError(Format(
          "line {0} is not FRAME and then down|move|up X Y, text TEXT, pause, resume or screenshot FILE", number));
    }
    _lines.push_back(std::move(*line));
  }
  // `TakeDue` stops at the first later frame and so needs this order. A stable sort keeps lines of
  // one frame as they were written.
  std::ranges::stable_sort(_lines, {}, &Line::frame);
}

// With lines for frames 1, 1 and 4, asking for 1 gives two lines, for 3 none, and for 5 the last.
// The span points into `_lines`.
std::span<const InputScript::Line> InputScript::TakeDue(std::int64_t frame) {
  const std::size_t first = _taken;
  while (_taken < _lines.size() && _lines[_taken].frame <= frame) ++_taken;
  return std::span(_lines).subspan(first, _taken - first);
}

}  // namespace vostrel

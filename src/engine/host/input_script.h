#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace vostrel {

/// The lines of an `--input` file: what a player does, frame by frame, and when pictures are taken.
class InputScript {
 public:
  enum class Action { Down, Move, Up, Text, Pause, Resume, Screenshot };

  struct Line {
    std::int64_t frame = 0;
    Action action = Action::Down;
    Vector2 position;
    /// What is typed, or the picture's path.
    std::string text;
  };

  InputScript() = default;
  /// Throws `DataError`, which names the line.
  explicit InputScript(std::string_view text);

  /// The lines not yet taken whose frame has come, in the file's order.
  std::span<const Line> TakeDue(std::int64_t frame);

 private:
  std::vector<Line> _lines;
  std::size_t _taken = 0;
};

}  // namespace vostrel

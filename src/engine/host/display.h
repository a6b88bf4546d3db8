#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/weak.h"
#include "engine/host/input_script.h"
#include "engine/host/window.h"

namespace vostrel {

struct HostOptions;

/// Where input comes from and pictures go: the window, unless the run is headless, and the `--input` file. It draws in
/// the frame's drawing phase; without a window, only when a screenshot is due.
class Display : public Tracked {
 public:
  /// Throws, with one line for the user, when the file is malformed or the window cannot be opened.
  explicit Display(const HostOptions& options);

  /// Passes on the input for the frame of this number. Call it also for frames that a pause holds back.
  void BeginFrame(std::int64_t frame);

 private:
  void Play(const InputScript::Line& line);
  void Draw();
  void TakeScreenshots();

  /// The screen that the file's points were written for; a window may be smaller.
  Vector2 _scriptSize;
  InputScript _script;
  std::optional<Window> _window;
  bool _fingerIsDown = false;
  std::vector<std::string> _dueScreenshots;
};

}  // namespace vostrel

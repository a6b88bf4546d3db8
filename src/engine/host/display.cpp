/*
 * Feeds a frame's input to the engine and saves the screenshots that the script asks for.
 * `BeginFrame` polls the window and then plays the script's due lines; a screenshot line only
 * queues its path. The queue is emptied after the frame is drawn, or at the next `BeginFrame` if
 * no drawing took place.
 */
#include "engine/host/display.h"

#include <utility>

#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/canvas/input.h"
#include "engine/host/main_loop.h"
#include "engine/loop/application.h"
#include "engine/loop/frame.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"

namespace vostrel {
namespace {

InputScript ReadScript(const std::string& path) {
  if (path.empty()) return {};
  const std::optional<std::string> text = ReadFile(path);
  if (!text) throw DataError("cannot read " + path);
  try {
    return InputScript(*text);
  } catch (const DataError& error) {
    // The script's own error names just the line, so the path is put before it.
    throw DataError(path + ": " + error.what());
  }
}

}  // namespace

Display::Display(const HostOptions& options) : _script(ReadScript(options.inputFile)) {
  Screen::SetSize(options.width, options.height);
  // Taken before the window opens, since that may change the screen's size.
  _scriptSize = Screen::size();
  if (!options.isHeadless) _window.emplace(options.width, options.height);
  AddFrameHook(FramePhase::Draw, {this, &Display::Draw});
}

void Display::BeginFrame(std::int64_t frame) {
  // Those of a frame that was held back are still waiting.
  TakeScreenshots();
  if (_window) _window->PollEvents();
  for (const InputScript::Line& line : _script.TakeDue(frame)) Play(line);
}

void Display::Play(const InputScript::Line& line) {
  using Action = InputScript::Action;
  // On a screen half the script's size in both directions, the point (100, 200) becomes (50, 100).
  const Vector2 point = Scale(line.position, {Screen::size().x / _scriptSize.x, Screen::size().y / _scriptSize.y});
  switch (line.action) {
    case Action::Down:
      // A second "down" without an "up" counts as a move, so that finger 0 does not begin twice.
      return Input::FeedTouch(0, std::exchange(_fingerIsDown, true) ? TouchPhase::Moved : TouchPhase::Began, point);
    case Action::Move:
      return _fingerIsDown ? Input::FeedTouch(0, TouchPhase::Moved, point) : Input::FeedMouseMove(point);
    case Action::Up:
      // An "up" with no finger down is ignored.
      if (std::exchange(_fingerIsDown, false)) Input::FeedTouch(0, TouchPhase::Ended, point);
      return;
    case Action::Text:
      return Input::FeedText(line.text);
    case Action::Pause:
      return Application::SetPaused(true);
    case Action::Resume:
      return Application::SetPaused(false);
    case Action::Screenshot:
      return _dueScreenshots.push_back(line.text);
  }
}

void Display::Draw() {
  if (_window) _window->Present();
  TakeScreenshots();
}

void Display::TakeScreenshots() {
  try {
    // The queue is emptied before anything is written, so a path that fails is not tried again in
    // the next frame.
    for (const std::string& path : std::exchange(_dueScreenshots, {})) WriteFile(path, EncodePng(Graphics::Capture()));
  } catch (const std::exception& error) {
    QuitAfterFailedStart(error.what());
  }
}

}  // namespace vostrel

/*
 * Gives text operations their fallbacks: an operation that a kind of text has not overridden logs
 * its name and the object's path, while colour changes work as they stand and one set of outline
 * widths serves all texts.
 */
#include "engine/canvas/text/game_text.h"

#include "engine/base/engine_log.h"
#include "engine/base/format.h"

namespace vostrel {
namespace {

struct OutlineWidths {
  float small = 0;
  float middle = 0;
  float big = 0;
} outlineWidths;

std::string PathOf(const Transform* transform) {
  return transform->parent() ? PathOf(transform->parent()) + "/" + transform->name() : transform->name();
}

}  // namespace

void GameText::SetText(std::string_view) { ReportMissing("SetText"); }

void GameText::SetColor(Color color) {
  // Later calls keep this first colour: after red is set to blue and then to green, `ResetColor`
  // brings back red. It stays remembered after a reset too.
  if (!_origColor) _origColor = this->color();
  Graphic::SetColor(color);
}

void GameText::ResetColor() {
  if (_origColor) Graphic::SetColor(*_origColor);
}

void GameText::SetOutlineEnabled(bool) { ReportMissing("SetOutlineEnabled"); }

void GameText::SetOutlineColor(Color) { ReportMissing("SetOutlineColor"); }

void GameText::SetOutlineWidths(float small, float middle, float big) { outlineWidths = {small, middle, big}; }

float GameText::smallWidth() { return outlineWidths.small; }

float GameText::middleWidth() { return outlineWidths.middle; }

float GameText::bigWidth() { return outlineWidths.big; }

std::string GameText::textPath() const { return PathOf(transform()); }

void GameText::ReportMissing(std::string_view operation) const {
  EngineLog::Error(Format("Please override {0}, textPath = {1}", operation, textPath()));
}

}  // namespace vostrel

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/canvas/graphic.h"

namespace vostrel {

/// What every kind of text can be told, so that its user need not know the kind. Where a kind lacks one of these
/// operations, the call writes an error line.
class GameText : public Graphic {
 public:
  virtual void SetText(std::string_view text);
  /// Unlike `Graphic::SetColor`, the first call remembers the colour that it replaces.
  virtual void SetColor(Color color);
  virtual void ResetColor();
  virtual void SetOutlineEnabled(bool enabled);
  virtual void SetOutlineColor(Color color);

  /// The three outline widths that distance-field texts choose from, in canvas units.
  static void SetOutlineWidths(float small, float middle, float big);
  static float smallWidth();
  static float middleWidth();
  static float bigWidth();

 protected:
  /// The object's path in the scene, for error lines.
  std::string textPath() const;

 private:
  void ReportMissing(std::string_view operation) const;

  std::optional<Color> _origColor;
};

}  // namespace vostrel

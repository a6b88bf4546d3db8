#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/selectable.h"

namespace vostrel {

class TextGraphic;

/// What an input field accepts, and how it shows it.
enum class InputContent { Standard, Integer, Password };

/// One line of text that the player edits while the field is selected. Its label shows the stretch around the caret.
class InputField : public Selectable {
 public:
  const std::string& text() const { return _text; }
  /// Keeps what could have been typed: no control characters, and no more than the limit.
  void SetText(std::string_view text);

  /// In characters; 0 or less is no limit. A longer text is cut, before any character as the player sees it that the
  /// limit would split.
  int characterLimit() const { return _characterLimit; }
  void SetCharacterLimit(int limit);

  TextGraphic* label() const { return _label.get(); }
  /// Shown while the text is empty.
  Graphic* placeholder() const { return _placeholder.get(); }

  bool isFocused() const { return _isFocused; }

  void OnPointerDown(const PointerEvent& event) override;

  void Fields(FieldList& fields) override;

 protected:
  /// Called after every change of the text.
  virtual void OnValueChanged() {}

  void OnSelect() override;
  void OnDeselect() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnRectChanged() override { _isLabelStale = true; }

 private:
  void Apply(const KeyStroke& stroke);
  void Insert(std::u32string& characters, std::string_view typed);
  bool Accepts(char32_t character, const std::u32string& characters) const;
  void Store(const std::u32string& characters);
  void SetFocused(bool isFocused);
  void ShowText();
  std::size_t ScrollToCaret(const std::vector<bool>& stops);
  void ShowCaret();

  std::string _text;
  int _characterLimit = 0;
  InputContent _content = InputContent::Standard;
  Weak<TextGraphic> _label;
  Weak<Graphic> _placeholder;
  Weak<Graphic> _caretGraphic;

  bool _isFocused = false;
  bool _isLabelStale = false;
  std::size_t _caret = 0;
  std::size_t _firstShown = 0;
  float _blinkTime = 0;
};

}  // namespace vostrel

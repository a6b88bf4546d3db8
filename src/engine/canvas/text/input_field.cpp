#include "engine/canvas/text/input_field.h"

#include <algorithm>
#include <vector>

#include "engine/base/utf8.h"
#include "engine/canvas/pointer_system.h"
#include "engine/canvas/text/text.h"
#include "engine/loop/time.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<InputField> kRegistration{"InputField"};

constexpr float kCaretWidth = 2;
constexpr float kBlinkPeriod = 1;

Graphic& CreateCaret(TextGraphic& label) {
  SceneObject* object = SceneObject::CreateRect("Caret", label.transform());
  Graphic& caret = *object->AddComponent<Graphic>();
  caret.SetRaycastTarget(false);
  return caret;
}

}  // namespace

void InputField::Fields(FieldList& fields) {
  Selectable::Fields(fields);
  fields("text", _text);
  fields("characterLimit", _characterLimit);
  fields("content", _content);
  fields("label", _label);
  fields("placeholder", _placeholder);
  fields("caret", _caretGraphic);
}

void InputField::SetText(std::string_view text) {
  if (text == _text) return;
  std::u32string characters;
  _caret = 0;
  Insert(characters, text);
  Store(characters);
}

void InputField::SetCharacterLimit(int limit) {
  _characterLimit = std::max(limit, 0);
  if (limit > 0) Store(DecodeUtf8(_text).substr(0, limit));
}

bool InputField::Accepts(char32_t character, const std::u32string& characters) const {
  if (_characterLimit > 0 && std::ssize(characters) >= _characterLimit) return false;
  if (_content != InputContent::Integer) return character >= U' ' && character != U'\x7F';
  if (_caret == 0 && characters.starts_with(U'-')) return false;
  return (character >= U'0' && character <= U'9') || (character == U'-' && _caret == 0);
}

void InputField::Insert(std::u32string& characters, std::string_view typed) {
  for (const char32_t character : DecodeUtf8(typed)) {
    if (Accepts(character, characters)) characters.insert(_caret++, 1, character);
  }
}

void InputField::Store(const std::u32string& characters) {
  const std::string old = std::exchange(_text, EncodeUtf8(characters));
  _caret = std::min(_caret, characters.size());
  ShowText();
  if (_text != old) OnValueChanged();
}

void InputField::Apply(const KeyStroke& stroke) {
  std::u32string characters = DecodeUtf8(_text);
  switch (stroke.key) {
    case Key::Text:
      Insert(characters, stroke.text);
      break;
    case Key::Backspace:
      if (_caret > 0) characters.erase(--_caret, 1);
      break;
    case Key::Delete:
      characters.erase(_caret, 1);
      break;
    case Key::Left:
      if (_caret > 0) --_caret;
      break;
    case Key::Right:
      ++_caret;
      break;
    case Key::Home:
      _caret = 0;
      break;
    case Key::End:
      _caret = characters.size();
      break;
    case Key::Enter:
    case Key::Escape:
      return PointerSystem::Select(nullptr);
  }
  Store(characters);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  ShowText();
}

void InputField::OnUpdate() {
  if (_isLabelStale) ShowText();
  if (!_isFocused) return;
  if (!IsUsable()) return PointerSystem::Select(nullptr);
  _blinkTime = Repeat(_blinkTime + Time::unscaledDeltaTime(), kBlinkPeriod);
  if (_caretGraphic) _caretGraphic->SetEnabled(_blinkTime < kBlinkPeriod / 2);
  // A listener may close the window that holds the field.
  const Weak<InputField> self = this;
  for (const KeyStroke& stroke : Input::keyStrokes()) {
    if (self && _isFocused) Apply(stroke);
  }
}

void InputField::OnDisable() {
  SetFocused(false);
  Selectable::OnDisable();
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  SetFocused(IsUsable());
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  SetFocused(false);
}

void InputField::SetFocused(bool isFocused) {
  if (std::exchange(_isFocused, isFocused) == isFocused) return;
  Input::SetWantsText(isFocused);
  _caret = CountCharacters(_text);
  ShowText();
}

/// The press that takes the focus puts the caret at the end; a later one puts it under the pointer.
void InputField::OnPointerDown(const PointerEvent& event) {
  const bool wasFocused = _isFocused;
  Selectable::OnPointerDown(event);
  if (!wasFocused || !Answers(event) || !_label) return;
  const std::optional<Vector2> point = ScreenToLocal(_label->transform(), event.position);
  if (!point) return;
  const std::size_t shownCount = CountCharacters(_label->text());
  std::size_t index = 0;
  float x = _label->CaretRect(0).x;
  while (index < shownCount && x + _label->CharacterAdvance(index) / 2 < point->x) {
    x += _label->CharacterAdvance(index++);
  }
  _caret = std::min(_firstShown + index, CountCharacters(_text));
  ShowText();
}

void InputField::ShowText() {
  _isLabelStale = false;
  if (_placeholder) _placeholder->SetEnabled(_text.empty());
  if (!_label) return;
  std::u32string shown = DecodeUtf8(_text);
  if (_content == InputContent::Password) shown.assign(shown.size(), U'*');
  // What the player types is never markup.
  _label->SetRichText(false);
  _label->SetHorizontalOverflow(HorizontalOverflow::Overflow);
  _label->SetText(EncodeUtf8(shown));
  const std::size_t end = ScrollToCaret(shown.size());
  _label->SetText(EncodeUtf8(shown.substr(_firstShown, end - _firstShown)));
  ShowCaret();
}

/// With the whole text in the label, chooses the stretch that fits, and answers its end.
std::size_t InputField::ScrollToCaret(std::size_t length) {
  std::vector<float> edges{0};
  for (std::size_t i = 0; i < length; ++i) edges.push_back(edges.back() + _label->CharacterAdvance(i));
  const float room = _label->rectTransform()->rect().width;
  const auto fits = [&](std::size_t begin, std::size_t end) { return edges[end] - edges[begin] <= room; };

  const std::size_t anchor = _isFocused ? _caret : 0;
  _firstShown = std::min(_firstShown, anchor);
  while (_firstShown < anchor && !fits(_firstShown, anchor)) ++_firstShown;
  while (_firstShown > 0 && fits(_firstShown - 1, length)) --_firstShown;
  std::size_t end = anchor;
  while (end < length && fits(_firstShown, end + 1)) ++end;
  return end;
}

void InputField::ShowCaret() {
  if (!_caretGraphic && _isFocused) _caretGraphic = &CreateCaret(*_label);
  if (!_caretGraphic) return;
  _caretGraphic->SetEnabled(_isFocused);
  if (!_isFocused) return;
  _blinkTime = 0;
  const Rect place = _label->CaretRect(_caret - _firstShown);
  _caretGraphic->SetColor(_label->color());
  _caretGraphic->rectTransform()->SetSizeDelta({kCaretWidth, place.height});
  _caretGraphic->transform()->SetLocalPosition(WithZ(place.center()));
}

}  // namespace vostrel

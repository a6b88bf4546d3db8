#include "engine/canvas/text/input_field.h"

#include <algorithm>
#include <vector>

#include "engine/base/utf8.h"
#include "engine/canvas/pointer_system.h"
#include "engine/canvas/text/text.h"
#include "engine/canvas/text/text_breaks.h"
#include "engine/loop/time.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<InputField> kRegistration{"InputField"};

constexpr float kCaretWidth = 2;
constexpr float kBlinkPeriod = 1;

/// Where the caret may stand: before each character as the player sees it, a flag or a letter with its marks, and at
/// the end.
std::vector<bool> CaretStops(std::u32string_view characters) {
  std::vector<bool> stops;
  stops.reserve(characters.size() + 1);
  for (const CharacterBreaks& breaks : FindCharacterBreaks(characters)) stops.push_back(breaks.startsCluster);
  stops.push_back(true);
  return stops;
}

/// The stop before `position`, or 0.
std::size_t StopBefore(const std::vector<bool>& stops, std::size_t position) {
  while (position > 0 && !stops[--position]) {
  }
  return position;
}

/// The stop after `position`, or the end.
std::size_t StopAfter(const std::vector<bool>& stops, std::size_t position) {
  if (position + 1 >= stops.size()) return stops.size() - 1;
  while (!stops[++position]) {
  }
  return position;
}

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
  if (limit <= 0) return;
  const std::u32string characters = DecodeUtf8(_text);
  std::size_t end = std::min(static_cast<std::size_t>(limit), characters.size());
  // A flag that the limit would halve goes whole.
  if (const std::vector<bool> stops = CaretStops(characters); !stops[end]) end = StopBefore(stops, end);
  Store(characters.substr(0, end));
}

bool InputField::Accepts(char32_t character, const std::u32string& characters) const {
  if (_content != InputContent::Integer) return character >= U' ' && character != U'\x7F';
  if (_caret == 0 && characters.starts_with(U'-')) return false;
  return (character >= U'0' && character <= U'9') || (character == U'-' && _caret == 0);
}

/// A character as the player sees it goes in whole or not at all, so that the limit never leaves half a flag; the rest
/// of what was typed goes with the first that does not fit.
void InputField::Insert(std::u32string& characters, std::string_view typed) {
  const std::u32string candidates = DecodeUtf8(typed);
  const std::vector<bool> stops = CaretStops(candidates);
  for (std::size_t begin = 0, end = 0; begin < candidates.size(); begin = end) {
    end = StopAfter(stops, begin);
    const std::size_t caret = _caret;
    for (std::size_t i = begin; i < end; ++i) {
      if (Accepts(candidates[i], characters)) characters.insert(_caret++, 1, candidates[i]);
    }
    if (_characterLimit > 0 && std::ssize(characters) > _characterLimit) {
      characters.erase(caret, _caret - caret);
      _caret = caret;
      return;
    }
  }
}

void InputField::Store(const std::u32string& characters) {
  const std::string old = std::exchange(_text, EncodeUtf8(characters));
  // What is left around a deletion may have joined into one character.
  const std::vector<bool> stops = CaretStops(characters);
  _caret = std::min(_caret, characters.size());
  if (!stops[_caret]) _caret = StopAfter(stops, _caret);
  ShowText();
  if (_text != old) OnValueChanged();
}

void InputField::Apply(const KeyStroke& stroke) {
  std::u32string characters = DecodeUtf8(_text);
  const std::vector<bool> stops = CaretStops(characters);
  switch (stroke.key) {
    case Key::Text:
      Insert(characters, stroke.text);
      break;
    case Key::Backspace: {
      const std::size_t from = StopBefore(stops, _caret);
      characters.erase(from, _caret - from);
      _caret = from;
      break;
    }
    case Key::Delete:
      characters.erase(_caret, StopAfter(stops, _caret) - _caret);
      break;
    case Key::Left:
      _caret = StopBefore(stops, _caret);
      break;
    case Key::Right:
      _caret = StopAfter(stops, _caret);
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
  const std::vector<bool> stops = CaretStops(DecodeUtf8(_text));
  const std::size_t shownEnd = _firstShown + CountCharacters(_label->text());
  std::size_t stop = _firstShown;
  float x = _label->CaretRect(0).x;
  while (stop < shownEnd) {
    const std::size_t next = StopAfter(stops, stop);
    float advance = 0;
    for (std::size_t i = stop; i < next; ++i) advance += _label->CharacterAdvance(i - _firstShown);
    if (x + advance / 2 >= point->x) break;
    x += advance;
    stop = next;
  }
  _caret = std::min(stop, stops.size() - 1);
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
  const std::size_t end = ScrollToCaret(CaretStops(DecodeUtf8(_text)));
  _label->SetText(EncodeUtf8(shown.substr(_firstShown, end - _firstShown)));
  ShowCaret();
}

/// With the whole text in the label, chooses the stretch that fits, and answers its end. Both ends are stops, so the
/// label never shows half a character.
std::size_t InputField::ScrollToCaret(const std::vector<bool>& stops) {
  const std::size_t length = stops.size() - 1;
  std::vector<float> edges{0};
  for (std::size_t i = 0; i < length; ++i) edges.push_back(edges.back() + _label->CharacterAdvance(i));
  const float room = _label->rectTransform()->rect().width;
  const auto fits = [&](std::size_t begin, std::size_t end) { return edges[end] - edges[begin] <= room; };

  const std::size_t anchor = _isFocused ? _caret : 0;
  _firstShown = std::min(_firstShown, anchor);
  if (!stops[_firstShown]) _firstShown = StopBefore(stops, _firstShown);
  while (_firstShown < anchor && !fits(_firstShown, anchor)) _firstShown = StopAfter(stops, _firstShown);
  while (_firstShown > 0 && fits(StopBefore(stops, _firstShown), length)) _firstShown = StopBefore(stops, _firstShown);
  std::size_t end = anchor;
  while (end < length && fits(_firstShown, StopAfter(stops, end))) end = StopAfter(stops, end);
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

#pragma once

#include <string>
#include <vector>

#include "engine/canvas/selectable.h"

namespace vostrel {

class Canvas;
class GameText;
class Toggle;

/// Picks one of several texts from a list that a click opens. The list is a copy of an inactive template that holds one
/// toggle with a text below it; that item is repeated downwards for each option.
class Dropdown : public Selectable, public ClickHandler {
 public:
  const std::vector<std::string>& options() const { return _options; }
  void AddOption(std::string option);
  void ClearOptions();

  /// The index of the chosen option; 0 while there are none.
  int value() const { return _value; }
  /// Clamped to the options.
  void SetValue(int value, bool notify = true);

  /// Writes the chosen option into the caption.
  void RefreshShownValue();

  RectTransform* listTemplate() const { return _template.get(); }

  bool isOpen() const { return _list.get() != nullptr; }
  void Open();
  void Close();

  void OnPointerClick(const PointerEvent& event) override;

  void Fields(FieldList& fields) override;

 protected:
  virtual void OnValueChanged(int /*value*/) {}
  /// The blocker covers the screen just behind the open list, and closes it when clicked.
  virtual void OnBlockerCreated(Canvas& /*blocker*/) {}

  void OnEnable() override;
  void OnDisable() override;

 private:
  void FillList(RectTransform& list, Toggle& item);
  void CreateBlocker(const Canvas& list);

  Weak<RectTransform> _template;
  Weak<GameText> _caption;
  std::vector<std::string> _options;
  int _value = 0;

  Weak<SceneObject> _list;
  Weak<SceneObject> _blocker;
};

}  // namespace vostrel

/*
 * Opens a list of options as a filled copy of a template, with a clear blocker behind it that
 * catches clicks elsewhere. Both get a canvas that sorts itself, the blocker one step below the
 * list. Rows and blocker carry a small click handler that leads back to the dropdown, which closes
 * the list and then takes the row's value. The weak handles to the list and the blocker are the
 * only record of being open, so opening and closing must keep them in step.
 */
#include "engine/canvas/dropdown.h"

#include <algorithm>
#include <utility>

#include "engine/base/engine_log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/raycaster.h"
#include "engine/canvas/text/game_text.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/fields.h"
#include "engine/scene/instancing.h"

namespace vostrel {
namespace {

const ComponentRegistration<Dropdown> kRegistration{"Dropdown"};

constexpr int kListSortingOrder = 30000;

/// Closes the list when its object is clicked, having chosen an option if it stands for one.
class Choice : public Component, public ClickHandler {
 public:
  // Closing comes first, so code that reacts to the new value finds isOpen() false. The blocker's
  // handler has no option and only closes.
  void OnPointerClick(const PointerEvent& event) override {
    if (event.button != PointerButton::Primary) return;
    if (dropdown) dropdown->Close();
    if (dropdown && option) dropdown->SetValue(*option);
  }

  Weak<Dropdown> dropdown;
  std::optional<int> option;
};

// The layer and order set here count only because the canvas overrides the sorting; otherwise the
// values of the canvas above would be in force.
Canvas& PutOnTop(SceneObject* object, const std::string& sortingLayer, int sortingOrder) {
  Canvas& canvas = *object->GetOrAddComponent<Canvas>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortingLayerName(sortingLayer);
  canvas.SetSortingOrder(sortingOrder);
  object->GetOrAddComponent<Raycaster>();
  return canvas;
}

Rect WorldBounds(const RectTransform& rect) { return TransformedBounds(rect.rect(), rect.localToWorld()); }

/// A list that would run off the bottom of the screen opens upwards instead.
void KeepOnScreen(RectTransform& list, const RectTransform& root) {
  if (WorldBounds(list).y >= WorldBounds(root).y) return;
  const Vector2 low = list.anchorMin();
  const Vector2 high = list.anchorMax();
  const Vector2 position = list.anchoredPosition();
  // Mirrors the list about the middle of its parent. With anchors at y 0, pivot y 1 and position y
  // -2 it hangs below the parent; anchors at 1, pivot 0 and position 2 stand it on top.
  list.SetAnchors({low.x, 1 - high.y}, {high.x, 1 - low.y});
  list.SetPivot({list.pivot().x, 1 - list.pivot().y});
  list.SetAnchoredPosition({position.x, -position.y});
}

}  // namespace

void Dropdown::AddOption(std::string option) {
  _options.push_back(std::move(option));
  RefreshShownValue();
}

// The value falls back to 0 without a call to OnValueChanged.
void Dropdown::ClearOptions() {
  Close();
  _options.clear();
  _value = 0;
  RefreshShownValue();
}

void Dropdown::SetValue(int value, bool notify) {
  // Without options the upper limit below would be -1, which std::clamp does not allow. With three
  // options, a value of 7 becomes 2.
  if (_options.empty()) return;
  value = std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
  if (_value == value) return;
  _value = value;
  RefreshShownValue();
  if (notify) OnValueChanged(value);
}

void Dropdown::RefreshShownValue() {
  // A stored value may lie outside the options. A negative one turns into a huge index here, so
  // the single comparison below catches both ends and the caption goes blank.
  const auto index = static_cast<size_t>(_value);
  if (_caption) _caption->SetText(index < _options.size() ? _options[index] : std::string());
}

void Dropdown::Open() {
  const Canvas* canvas = Canvas::Around(transform());
  if (isOpen() || !IsUsable() || canvas == nullptr) return;
  if (!_template || _template->object()->GetComponentInChildren<Toggle>(Inactive::Include) == nullptr) {
    EngineLog::Error("The dropdown \"" + name() + "\" needs a list template with a toggle in it");
    return;
  }
  // The template is switched off before it is copied, so the copy is filled and placed while
  // hidden and shown only at the end.
  _template->object()->SetActive(false);
  SceneObject* list = Instantiate(*_template->object(), _template->parent());
  _list = list;
  list->SetName("List");
  FillList(*list->MakeRect(), *list->GetComponentInChildren<Toggle>(Inactive::Include));
  // Must follow FillList, which gives the list the height that is measured here.
  KeepOnScreen(*list->MakeRect(), *canvas->root().rectTransform());
  CreateBlocker(PutOnTop(list, canvas->sortingLayerName(), kListSortingOrder));
  list->SetActive(true);
}

void Dropdown::FillList(RectTransform& list, Toggle& item) {
  RectTransform& itemRect = *item.rectTransform();
  RectTransform& content = *itemRect.parent()->object()->MakeRect();
  const float itemHeight = itemRect.rect().height;
  const float height = itemHeight * static_cast<float>(_options.size());
  // The list keeps its margin around the content and shrinks to fit, but does not grow. For a list
  // of 200 with content of 180 and rows of 30, three options give min(200, 200 - 180 + 90) = 110,
  // and ten give 200.
  const float listHeight = std::min(list.rect().height, list.rect().height - content.rect().height + height);
  // The copied item stays hidden as the model for the rows, each of which is switched on once it
  // is filled.
  item.object()->SetActive(false);
  // Where the item lies directly in the list, list and content are one rectangle, and it takes the
  // full height of the rows.
  list.SetSizeOnAxis(1, &content == &list ? height : listHeight);
  content.SetSizeOnAxis(1, height);

  for (int index = 0; index < static_cast<int>(_options.size()); ++index) {
    SceneObject& row = *Instantiate(*item.object(), &content);
    row.SetName("Item" + std::to_string(index));
    RectTransform& rect = *row.MakeRect();
    rect.SetAnchors({rect.anchorMin().x, 1}, {rect.anchorMax().x, 1});
    rect.SetSizeDelta({rect.sizeDelta().x, itemHeight});
    // Measured down from the content's top edge to the row's pivot. For rows of 30 with pivot y
    // 0.5, the first sits at -15 and the second at -45.
    rect.SetAnchoredPosition(
        {rect.anchoredPosition().x, -itemHeight * (static_cast<float>(index + 1) - rect.pivot().y)});
    row.GetComponent<Toggle>()->SetIsOn(index == _value, false);
    if (auto* label = row.GetComponentInChildren<GameText>(Inactive::Include))
      label->SetText(_options[static_cast<size_t>(index)]);
    auto& choice = *row.AddComponent<Choice>();
    choice.dropdown = this;
    choice.option = index;
    row.SetActive(true);
  }
}

// Hung below the root canvas so that filling its parent covers the whole screen, whatever the size
// of the dropdown's own parent.
void Dropdown::CreateBlocker(const Canvas& list) {
  SceneObject* blocker = SceneObject::CreateRect("Blocker", list.root().transform());
  _blocker = blocker;
  blocker->rectTransform()->FillParent();
  blocker->AddComponent<Image>()->SetColor(Color::kClear);
  blocker->AddComponent<Choice>()->dropdown = this;
  OnBlockerCreated(PutOnTop(blocker, list.sortingLayerName(), list.sortingOrder() - 1));
}

void Dropdown::Close() {
  // The handles are emptied before the objects are destroyed, so a nested call finds the dropdown
  // closed already. Also runs when nothing is open.
  Destroy(std::exchange(_list, nullptr).get());
  Destroy(std::exchange(_blocker, nullptr).get());
}

void Dropdown::OnPointerClick(const PointerEvent& event) {
  if (Answers(event)) Open();
}

void Dropdown::Fields(FieldList& fields) {
  Selectable::Fields(fields);
  fields("template", _template);
  fields("caption", _caption);
  fields("options", _options);
  fields("value", _value);
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  // Fields fills the options and the value directly, without touching the caption.
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  // The blocker lies below the root canvas, not below the dropdown, so it would stay and catch
  // clicks if it were not removed here.
  Close();
  Selectable::OnDisable();
}

}  // namespace vostrel

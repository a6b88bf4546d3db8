/*
 * Builds a dropdown from a JSON template and works it with taps: choosing a row, closing it from
 * outside, opening near the screen's edge and changing its options. Test components registered
 * under their own names keep the shown text and the reported values, so the checks need no
 * drawing. The fixture instantiates the template under the root for each test and looks up the
 * dropdown and its caption from there.
 */
#include "engine/canvas/dropdown.h"

#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/canvas/text/game_text.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/instancing.h"
#include "stage.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/pointer.h"

namespace vostrel {
namespace {

struct NotedText : GameText {
  std::string text;
  void SetText(std::string_view value) override { text = value; }
};

struct NotingDropdown : Dropdown {
  std::vector<int> values;
  void OnValueChanged(int value) override { values.push_back(value); }
};

// The JSON below names these types as strings, so they have to be registered before the fixture
// loads it; a constant at namespace scope sees to that.
const ComponentRegistration<NotedText, NotingDropdown> kRegistration{"NotedText", "NotingDropdown"};

// The list template is inactive and hangs from the bottom edge of the 40 high control. Its Item is
// the pattern for the rows, each 30 high with a toggle and a text.
constexpr const char* kDropdown = R"({
  "rect": {"sizeDelta": [200, 40]},
  "components": [{"type": "Image"},
                 {"type": "NotingDropdown", "template": "Template", "caption": "Caption", "options": ["a", "b", "c"]}],
  "children": [
    {"name": "Caption", "rect": {"sizeDelta": [200, 40]}, "components": [{"type": "NotedText"}]},
    {"name": "Template", "active": false,
     "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1], "sizeDelta": [0, 300]},
     "children": [{"name": "Item", "rect": {"sizeDelta": [200, 30]}, "components": [{"type": "Toggle"}],
                   "children": [{"rect": {"sizeDelta": [200, 30]}, "components": [{"type": "NotedText"}]}]}]}]})";

class Dropdowns : public Stage {
 protected:
  // Initialized first, since the two references below are looked up from it.
  SceneObject* object = Instantiate(*LoadTemplate(JsonDocument(kDropdown).root()), root.transform());
  NotingDropdown& dropdown = *object->GetComponent<NotingDropdown>();
  NotedText& caption = *object->GetComponentInChildren<NotedText>();
};

TEST_F(Dropdowns, ATapOnARowChoosesItAndCloses) {
  EXPECT_EQ(caption.text, "a");
  Tap(At(0, 0));
  ASSERT_TRUE(dropdown.isOpen());
  const SceneObject* second = object->transform()->Find("List/Item1")->object();
  EXPECT_EQ(second->GetComponentInChildren<NotedText>()->text, "b");
  EXPECT_FALSE(second->GetComponent<Toggle>()->isOn());

  // The control ends at -20 and the rows follow in steps of 30, so the third one spans -80 to
  // -110.
  Tap(At(0, -95));
  EXPECT_EQ(dropdown.values, std::vector{2});
  EXPECT_EQ(caption.text, "c");
  EXPECT_EQ(object->transform()->Find("List"), nullptr);
}

TEST_F(Dropdowns, ATapElsewhereOnlyCloses) {
  int clicks = 0;
  Add(root, {0, 300}).object()->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
  Tap(At(0, 0));
  // The tap outside closes the list and must not reach the button beneath; the same tap counts
  // once the list is gone.
  Tap(At(0, 300));
  EXPECT_FALSE(dropdown.isOpen());
  EXPECT_EQ(clicks, 0);
  Tap(At(0, 300));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(dropdown.values.empty());
}

TEST_F(Dropdowns, OpensUpwardsAtTheBottomOfTheScreen) {
  object->rectTransform()->SetAnchoredPosition({0, -640});
  Tap(At(0, -640));
  // There is no room below, so three rows fill -530 to -620 above the control, still from top to
  // bottom: the second spans -560 to -590.
  Tap(At(0, -575));
  EXPECT_EQ(dropdown.value(), 1);
}

TEST_F(Dropdowns, ValueStaysWithinTheOptions) {
  // 9 is brought down to the last option. Without options any value shows an empty caption, and
  // the first option added afterwards shows at once. None of this is reported as a choice.
  dropdown.SetValue(9, false);
  EXPECT_EQ(caption.text, "c");
  dropdown.ClearOptions();
  dropdown.SetValue(1);
  EXPECT_EQ(caption.text, "");
  dropdown.AddOption("z");
  EXPECT_EQ(caption.text, "z");
  EXPECT_TRUE(dropdown.values.empty());
}

TEST_F(Dropdowns, WithoutATemplateItSaysSo) {
  LogCapture log;
  // Opening without a template must log one message and return.
  Add<Dropdown>(root).Open();
  EXPECT_EQ(log.Count("needs a list template"), 1);
}

}  // namespace
}  // namespace vostrel

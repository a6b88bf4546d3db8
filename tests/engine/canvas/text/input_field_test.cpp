/*
 * Drives a text field as a player would, with taps, typed text and keys, and compares the stored
 * text with what its label shows. The fixture builds the field from a JSON template, so the test's
 * subclass has to be registered under the name the template uses. A field takes input from the tap
 * that selects it until Enter, Escape or a tap elsewhere, which is why most tests tap the centre
 * before they type.
 */
#include "engine/canvas/text/input_field.h"

#include <gmock/gmock.h>

#include "../stage.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/instancing.h"
#include "support/frames.h"
#include "support/pointer.h"

namespace vostrel {
namespace {

class WatchedField : public InputField {
 public:
  Action onChange;

 protected:
  void OnValueChanged() override { onChange(); }
};

// Lets the "WatchedField" in the template below resolve to this class.
const ComponentRegistration<WatchedField> kRegistration{"WatchedField"};

class Typing : public Stage {
 protected:
  /// It has room for five Chinese characters.
  WatchedField& AddField(std::string_view content = "Standard") {
    // Characters of size 20 are 20 wide in Chinese, so five take 100 of the 101 units. The hint is
    // no raycast target, which keeps it from catching taps meant for the field.
    const JsonDocument json(R"({"name": "Field", "rect": {"sizeDelta": [101, 40]},
      "components": [{"type": "Image"},
                     {"type": "WatchedField", "label": "Label", "placeholder": "Hint", "content": ")" +
                            std::string(content) + R"("}],
      "children": [{"name": "Label", "rect": {"sizeDelta": [101, 40]}, "components": [{"type": "PlainText", "fontSize": 20}]},
                   {"name": "Hint", "rect": {}, "components": [{"type": "PlainText", "raycastTarget": false}]}]})");
    auto& field = *Instantiate(*LoadTemplate(json.root()), root.transform())->GetComponent<WatchedField>();
    RunFrames();
    return field;
  }

  // The text is fed before the keys and with no frame between, so the keys act on a text that
  // already includes it.
  static void Type(std::string text, std::initializer_list<Key> thenKeys = {}) {
    Input::FeedText(std::move(text));
    for (const Key key : thenKeys) Input::FeedKey(key);
    RunFrames();
  }
};

TEST_F(Typing, ReachesTheFieldOnlyWhileItIsSelected) {
  WatchedField& field = AddField();
  Type("lost");
  EXPECT_TRUE(field.placeholder()->enabled());
  Tap(At(0, 0));
  EXPECT_TRUE(Input::wantsText());
  // The two Lefts put the caret behind 好; Backspace removes 好 and Delete removes c, leaving "ad"
  // with the caret after a. The next line puts 世 there, and its Backspace at the start and Delete
  // at the end do nothing.
  Type("a好cd", {Key::Left, Key::Left, Key::Backspace, Key::Delete});
  Type("世", {Key::Home, Key::Backspace, Key::End, Key::Right, Key::Delete});
  // Enter deselects the field, so the Backspace after it must not remove the "!".
  Type("!", {Key::Enter, Key::Backspace});
  EXPECT_EQ(field.text(), "a世d!");
  EXPECT_EQ(field.label()->text(), "a世d!");
  EXPECT_FALSE(field.placeholder()->enabled());
  EXPECT_FALSE(Input::wantsText());

  Tap(At(0, 0));
  Tap(At(300, 300));
  Type("lost");
  EXPECT_EQ(field.text(), "a世d!");
}

TEST_F(Typing, TheLimitCountsCharactersAndOnlyChangesAreReported) {
  WatchedField& field = AddField();
  std::vector<std::string> changes;
  field.onChange = [&] { changes.push_back(field.text()); };
  field.SetCharacterLimit(3);
  // The line break is dropped and the rest cut to "一二三". The next call is cut to the same text and
  // reports nothing, nor does the x, for which there is no room.
  field.SetText("一\n二三四");
  field.SetText("一二三五");
  Tap(At(0, 0));
  Type("x");
  field.SetCharacterLimit(2);
  EXPECT_THAT(changes, testing::ElementsAre("一二三", "一二"));
}

TEST_F(Typing, ContentKindsFilterOrHideAndMarkupIsShownAsTyped) {
  struct Case {
    const char *content, *typed, *shown;
  };
  // A minus counts only in front, so "--1a-2." keeps the first one, the 1 and the 2.
  for (auto [content, typed, shown] : {Case{"Integer", "--1a-2.", "-12"}, Case{"Password", "密码1", "***"},
                                       Case{"Standard", "<size=9>", "<size=9>"}}) {
    WatchedField& field = AddField(content);
    Tap(At(0, 0));
    Type(typed);
    EXPECT_EQ(field.label()->text(), shown);
    // A glyph takes 6 vertices, and the shown strings are ASCII, so bytes equal glyphs: "<size=9>"
    // must give 48. Markup taken as a tag would leave nothing to draw.
    EXPECT_EQ(field.label()->mesh().size(), 6 * std::string_view(shown).size());
  }
}

TEST_F(Typing, ALongTextScrollsToTheCaretWhichATapMoves) {
  WatchedField& field = AddField();
  Tap(At(0, 0));
  Type("一二三四五六七八");
  EXPECT_EQ(field.label()->text(), "四五六七八");
  // The label starts at -50.5, so the gap after 四 is at -30.5 and the next at -10.5; a tap at -25
  // is nearer the first. Backspace then removes 四.
  Tap(At(-25, 0));
  EXPECT_NEAR(field.transform()->Find("Label/Caret")->localPosition().x, -30.5f, 0.01f);
  Type("", {Key::Backspace});
  EXPECT_EQ(field.text(), "一二三五六七八");
  EXPECT_EQ(field.label()->text(), "三五六七八");
  // Once deselected, the field shows its text from the start again.
  Type("", {Key::Escape});
  EXPECT_EQ(field.label()->text(), "一二三五六");
}

TEST_F(Typing, AFlagAFamilyAndALetterWithItsMarksAreCrossedAndDeletedWhole) {
  struct Step {
    std::string typed;
    std::vector<Key> keys;
    std::string_view text;
  };
  WatchedField& field = AddField();
  Tap(At(0, 0));
  // The steps share one field and its caret, so their order matters. After the second step the
  // caret stands behind a, so the German flag goes in there; Right then crosses the accented e and
  // Backspace removes it whole.
  for (const auto& [typed, keys, text] : {
           Step{"a🇫🇷e\u0301👨‍👩‍👧", {Key::Backspace}, "a🇫🇷e\u0301"},
           Step{"", {Key::Left, Key::Left, Key::Delete}, "ae\u0301"},
           Step{"🇩🇪", {Key::Right, Key::Backspace}, "a🇩🇪"},
           Step{"", {Key::Home, Key::Right, Key::Right, Key::Backspace}, "a"},
       }) {
    Input::FeedText(typed);
    for (const Key key : keys) Input::FeedKey(key);
    RunFrames();
    EXPECT_EQ(field.text(), text) << typed;
  }

  field.SetText("🇫🇷🇩🇪");
  // A flag is two code points, so its width is the sum of two advances. A tap at 0.7 of it is
  // nearer its end, and the caret lands behind the French flag.
  const float flag = field.label()->CharacterAdvance(0) + field.label()->CharacterAdvance(1);
  Tap(At(field.label()->CaretRect(0).x + 0.7f * flag, 0));
  Type("", {Key::Backspace});
  EXPECT_EQ(field.text(), "🇩🇪");
}

TEST_F(Typing, ALimitTakesACharacterAsThePlayerSeesItWholeOrNotAtAll) {
  WatchedField& field = AddField();
  field.SetText("a🇫🇷b");
  // The limit counts code points: after a there is room for one, but the flag needs two. The cut
  // ends there, and b does not move up into the gap.
  field.SetCharacterLimit(2);
  EXPECT_EQ(field.text(), "a");
  field.SetCharacterLimit(3);
  Tap(At(0, 0));
  Type("🇫🇷x");
  EXPECT_EQ(field.text(), "a🇫🇷");
  Type("", {Key::Backspace});
  // Three code points for two free places, so not even the bare e is taken.
  Type("e\u0301\u0302");
  EXPECT_EQ(field.text(), "a");
  field.SetText("🇩🇪🇫🇷");
  EXPECT_EQ(field.text(), "🇩🇪");
}

TEST_F(Typing, AListenerMayDestroyTheField) {
  WatchedField& field = AddField();
  int changes = 0;
  field.onChange = [&] {
    // Counted first, because the field being destroyed owns this very lambda.
    ++changes;
    DestroyNow(field.object());
  };
  Tap(At(0, 0));
  Type("ab", {Key::Backspace});
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(Input::wantsText());
}

}  // namespace
}  // namespace vostrel

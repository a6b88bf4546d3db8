/*
 * Puts texts on a test stage, runs frames and checks the outcome as pixels of the screen picture,
 * as vertices of the mesh or as counts of triangles and draw calls. Most pixel checks go through
 * Draw, which renders and grabs the screen, and Extent, which finds where one colour landed; this
 * is why texts, tags and sprites are given pure colours. Expected places follow from the font
 * size, since an ideograph at size 100 moves the line on by 100. The last tests load fonts and
 * panels from a temporary folder, which has to be set before anything is loaded from it.
 */
#include "engine/canvas/text/text.h"

#include <gmock/gmock.h>

#include "../stage.h"
#include "engine/assets/builtin.h"
#include "engine/assets/sprite.h"
#include "engine/assets/template.h"
#include "engine/base/utf8.h"
#include "engine/canvas/masks.h"
#include "engine/canvas/text/font.h"
#include "engine/canvas/text/text_settings.h"
#include "engine/render/graphics.h"
#include "engine/scene/instancing.h"
#include "support/folders.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/picture.h"
#include "support/test_bundles.h"

namespace vostrel {
namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

/// Outlined in blue, and sprite 1 is a green oblong twice as wide as high.
class FancyText : public MeshText {
 public:
  float outlineWidth = 0;
  bool fitsWidth = false;

 protected:
  // The colour travels as a number in a float. 255 * 65536 is 16711680, below 2^24, so a float
  // holds it exactly.
  Vector2 outlineVec() const override { return {outlineWidth, 255 * 65536}; }

  // Resizes the rectangle from inside the render step, so the mesh of the same frame has to follow
  // the new width.
  void OnPreRender() override {
    if (fitsWidth) rectTransform()->SetSizeOnAxis(0, preferredWidth());
  }

  // Ids other than 1 give null, which lets a test check that an unknown sprite takes no room in
  // its line.
  std::shared_ptr<Sprite> FindSprite(int id) const override {
    const Bitmap green{2, 1, PixelFormat::Rgba, {0, 255, 0, 255, 0, 255, 0, 255}};
    return id == 1 ? std::make_shared<Sprite>(std::make_shared<Texture>(green)) : nullptr;
  }
};

class Text : public Stage {
 protected:
  // With the default position and size the rectangle spans -300 to 300 across and -100 to 100
  // upwards from the middle, which the expected places below build on.
  template <class T>
  T& AddText(std::string_view content, float fontSize, Vector2 position = {}, Vector2 size = {600, 200}) {
    T& text = Add<T>(root, position, size);
    text.SetText(content);
    text.SetFontSize(fontSize);
    return text;
  }

  static Picture Draw() {
    RunFrames();
    return Picture::OfScreen();
  }

  /// The smallest screen rectangle around the pixels of that colour.
  static Rect Extent(const Picture& picture, Color32 color) {
    // The corners start inside out, so the first matching pixel replaces both, and a high.x still
    // below zero at the end means that nothing matched.
    Vector2 low{1e6f, 1e6f}, high{-1e6f, -1e6f};
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        // The tolerance takes in slightly blended pixels but leaves out the faint rim of a glyph,
        // so extents of ink are compared with some slack.
        if (!AreNear(picture.at(x, y), color, 80)) continue;
        low = {std::min<float>(low.x, x), std::min<float>(low.y, y)};
        // The upper corner lies past the pixel: a single match at (5, 7) gives 5 to 6 and 7 to 8,
        // a size of 1 by 1.
        high = {std::max<float>(high.x, x + 1), std::max<float>(high.y, y + 1)};
      }
    }
    return high.x < 0 ? Rect{} : Rect::Between(low, high);
  }
};

TEST_F(Text, BothKindsPutTheSameInkInTheSamePlace) {
  AddText<PlainText>("<color=red>国Hg</color>", 100);
  const Rect plain = Extent(Draw(), kRed);
  EXPECT_THAT(plain.min(), IsWithin(15, At(-295, -15)));
  EXPECT_THAT(plain.max(), IsWithin(15, At(-78, 90)));

  // The plain text has to be gone before the second picture, or Extent would join the red of both
  // into one rectangle.
  Destroy(root.transform()->Find("Rect")->object());
  RunFrames();
  AddText<MeshText>("<color=red>国Hg</color>", 100);
  const Rect mesh = Extent(Draw(), kRed);
  // The plain text is held only loosely to fixed places, and the mesh text closely to the plain
  // one, so the two kinds cannot drift apart.
  EXPECT_THAT(mesh.min(), IsWithin(3, plain.min()));
  EXPECT_THAT(mesh.max(), IsWithin(3, plain.max()));
}

TEST_F(Text, TheShaderOutlinesByTheWidthInTheVerticesAtAnyScale) {
  auto& text = AddText<FancyText>("口", 50, {}, {50, 60});
  text.outlineWidth = 4;
  text.transform()->SetLocalScale({3, 3, 1});
  const Picture picture = Draw();
  const Rect face = Extent(picture, kWhite);
  const Rect outline = Extent(picture, kBlue);
  // A width of 4 under a scale of 3 is 12 pixels on the screen, on each side of the glyph.
  EXPECT_THAT(face.min() - outline.min(), IsWithin(2, Vector2{12, 12}));
  EXPECT_THAT(outline.max() - face.max(), IsWithin(2, Vector2{12, 12}));
}

TEST_F(Text, AnInlineSpriteSitsInTheLineAndIsClippedWithIt) {
  auto& text = AddText<FancyText>("一<sprite=2><sprite=1><color=red>一</color>", 100);
  Picture picture = Draw();
  // The line starts at -300. The first glyph ends at -200, sprite 2 adds nothing, and sprite 1 is
  // 220 by 110, so it ends at 20, where the red glyph begins.
  EXPECT_THAT(Extent(picture, kGreen).size(), IsWithin(1.5f, Vector2{220, 110}));
  EXPECT_NEAR(Extent(picture, kGreen).x, At(-200, 0).x, 1);
  EXPECT_NEAR(Extent(picture, kRed).x, At(20, 0).x, 10);

  // The clip runs from -250 to -50. It cuts the white glyph on its left and the sprite on its
  // right, and hides the red glyph, which starts at 20, altogether.
  text.transform()->SetParent(Add<ClipRect>(root, {-150, 0}, {200, 400}).transform());
  picture = Draw();
  EXPECT_EQ(Extent(picture, kWhite).x, At(-250, 0).x);
  EXPECT_EQ(Extent(picture, kGreen).xMax(), At(-50, 0).x);
  EXPECT_EQ(Extent(picture, kRed), Rect{});
}

TEST_F(Text, PlainGlyphsAreMadeAgainForADenserScreen) {
  const auto& text = AddText<PlainText>("国", 40);
  const auto texelsWide = [&] {
    RunFrames();
    // The share of the texture between the glyph's left and right vertices, times the texture's
    // width, is the glyph's width in texels. Mesh and texture are fetched anew on each call, since
    // a new screen size may change both.
    return (text.mesh()[1].uv0.x - text.mesh()[0].uv0.x) * text.mainTexture()->width();
  };
  const float before = texelsWide();
  Screen::SetSize(1500, 2668);
  EXPECT_NEAR(texelsWide(), 2 * before, 5);
}

TEST_F(Text, MoreGlyphsThanAPageHoldsAreAllDrawn) {
  std::u32string characters;
  for (char32_t c = U'鱼'; c < U'鱼' + 40; ++c) characters += c;
  auto& text = AddText<PlainText>(EncodeUtf8(characters), 250);
  // Without this the rows below the 200 high rectangle would be dropped and the count of triangles
  // would fall short.
  text.SetVerticalOverflow(VerticalOverflow::Overflow);
  RunFrames();
  // Two triangles for each of the 40 glyphs. More than one draw call shows that they did not fit
  // on a single page.
  EXPECT_EQ(Graphics::Measure().triangles, 80);
  EXPECT_GT(Graphics::Measure().drawCalls, 1);
}

TEST_F(Text, TwoHundredLabelsInOneFontTakeAtMostTwoDrawCalls) {
  // The sizes run through 18, 20 and so on up to 32, so eight sizes of each glyph have to share
  // the font's pages.
  for (int i = 0; i < 200; ++i)
    AddText<PlainText>("英雄 Hero " + std::to_string(i), 18 + i % 8 * 2, {0, i * 5.0f - 500});
  RunFrames();
  // Each label has at least seven visible glyphs, two ideographs, four letters and a digit, at two
  // triangles each. Labels from 10 on have more, hence strictly greater.
  EXPECT_GT(Graphics::Measure().triangles, 200 * 7 * 2);
  EXPECT_LE(Graphics::Measure().drawCalls, 2);
}

/// Words and ideographs up to `characters`, which may cut the last.
std::string Words(std::size_t characters) {
  std::u32string words;
  while (words.size() < characters) words += U"国王 hero of the west ";
  // The cut is made on whole code points before encoding, so it cannot split a UTF-8 sequence.
  return EncodeUtf8(words.substr(0, characters));
}

TEST_F(Text, ALongTextEndsWhereTheRectangleDoesAsAShortOneDoes) {
  constexpr std::size_t kShort = 300;
  constexpr std::size_t kLong = TextGraphic::kLongestText + 5000;
  for (const auto overflow : {VerticalOverflow::Truncate, VerticalOverflow::Ellipsis}) {
    for (const auto alignment : {TextAlignment::UpperLeft, TextAlignment::MiddleCenter, TextAlignment::LowerRight}) {
      auto& text = AddText<PlainText>(Words(kShort), 20, {0, 300}, {500, 120});
      text.SetVerticalOverflow(overflow);
      text.SetAlignment(alignment);
      const Picture whole = Draw();
      // The long text begins with the same words as the short one, so not a pixel may differ, even
      // where the alignment depends on which lines were kept.
      text.SetText(Words(kLong));
      EXPECT_EQ(Draw().CountDifferences(whole), 0) << static_cast<int>(overflow) << " " << static_cast<int>(alignment);
      Destroy(text.object());
      RunFrames();
    }
  }
}

TEST_F(Text, ALongTextIsDrawnWhereverAMoveBringsItOnTheScreen) {
  // Each line is one red ideograph, and the text is a hundred screens tall.
  std::string lines;
  for (int i = 0; i < 2000; ++i) lines += "<color=red>国</color>\n";
  auto& text = AddText<PlainText>(lines, 40, {0, 0}, {100, 100000});
  text.SetVerticalOverflow(VerticalOverflow::Overflow);
  // The band is 134 high around the middle of the screen at 667, enough to meet a line of size 40
  // wherever the lines happen to fall.
  const auto redAtTheMiddle = [&] { return Extent(Draw(), kRed).Overlaps({0, 600, 750, 134}); };
  EXPECT_TRUE(redAtTheMiddle());
  for (const float y : {2000.0f, 20000.0f, -30000.0f, 25000.0f}) {
    // Only the position changes here, not the text, so lines that were far off the screen have to
    // appear through the move alone.
    text.rectTransform()->SetAnchoredPosition({0, y});
    EXPECT_TRUE(redAtTheMiddle()) << y;
  }
}

TEST_F(Text, PreferredSizesAreRightAtOnceEvenWhileInactive) {
  root.SetActive(false);
  auto& text = AddText<FancyText>("一二三四", 20, {}, {80, 10});
  // No frame has run yet, so the sizes must be worked out when asked for. Four glyphs of 20 just
  // fill the 80 wide rectangle, and a fifth wraps to a second line.
  const float oneLine = text.preferredHeight();
  EXPECT_FLOAT_EQ(text.preferredWidth(), 80);
  text.SetText("一二三四五");
  EXPECT_FLOAT_EQ(text.preferredHeight(), 2 * oneLine);

  text.fitsWidth = true;
  root.SetActive(true);
  RunFrames();
  // OnPreRender has widened the rectangle to 5 * 20, and the mesh holds six vertices for each of
  // the five glyphs.
  EXPECT_FLOAT_EQ(text.rectTransform()->rect().width, 100);
  EXPECT_EQ(text.mesh().size(), 5 * 6);
}

TEST_F(Text, ResetReturnsToTheColourBeforeTheFirstSetAndTagsKeepTheAlpha) {
  auto& text = AddText<PlainText>("a<color=red>b</color>", 20);
  // The qualified call goes past the text's own SetColor, so this blue is the colour from before
  // the first set, to which ResetColor returns.
  text.Graphic::SetColor({0, 0, 1, 0.2f});
  text.ResetColor();
  text.SetColor(Color::kBlack);
  text.SetColor(Color::kWhite);
  text.ResetColor();
  RunFrames();
  // An alpha of 0.2 becomes 51 of 255. The tag replaces red, green and blue of its glyph but
  // leaves that alpha.
  EXPECT_EQ(text.mesh().front().color, (Color32{0, 0, 255, 51}));
  EXPECT_EQ(text.mesh().back().color, (Color32{255, 0, 0, 51}));

  const LogCapture log;
  text.SetOutlineEnabled(true);
  EXPECT_THAT(log.errors(), testing::ElementsAre("Please override SetOutlineEnabled, textPath = Root/Rect"));
}

TEST_F(Text, AWindowWithADamagedFontAndPictureShowsTheRestInTheSettingsFont) {
  const TempFolder folder;
  folder.Write("Broken.ttf", "not a font");
  folder.Write("torn.png", WithWrongPixelChecksum(SolidPng(2, 2, kBlue)));
  folder.Write("Panel.json", R"({"rect": {"sizeDelta": [750, 1334]}, "children": [
    {"name": "Back", "rect": {"sizeDelta": [300, 300], "anchoredPosition": [0, 300]},
     "components": [{"type": "Image", "color": "#00FF00"}]},
    {"name": "Torn", "rect": {"sizeDelta": [300, 300], "anchoredPosition": [0, -300]},
     "components": [{"type": "Image", "sprite": {"ref": "torn#sprite"}, "color": "#FF0000"}]},
    {"name": "Title", "rect": {"sizeDelta": [600, 200]},
     "components": [{"type": "PlainText", "text": "Hg", "fontSize": 100, "font": {"ref": "Broken"}}]}]})");
  Builtin::SetFolder(folder.path());
  const LogCapture log;
  const auto panel = Builtin::Load<Template>("Panel");
  ASSERT_TRUE(panel);
  // Each damaged asset is reported by its path within the panel, while the panel itself still
  // loads.
  EXPECT_THAT(log.errors(), testing::ElementsAre(testing::HasSubstr("Panel: children[1].components[0].sprite: "),
                                                 testing::HasSubstr("Panel: children[2].components[0].font: ")));
  Instantiate(*panel->root(), root.transform());
  const Picture picture = Draw();
  // The middle of the screen is (375, 667), so the images 300 above and below it are looked up at
  // 967 and 367.
  EXPECT_EQ(picture.at(375, 967), kGreen);
  EXPECT_EQ(picture.at(375, 367), kRed) << "an image without its picture is drawn in its colour";
  EXPECT_GT(Extent(picture, kWhite).width, 100) << "the text is drawn in the settings' font";
}

TEST(TextSettings, GiveTheDefaultFontAndTheFallbacks) {
  const TempFolder folder;
  // The same font under a second name makes two assets that can be told apart. Its bytes are read
  // before the folder is switched.
  folder.Write("Title.ttf", *Builtin::ReadBytes(TextSettings::kBuiltinFontPath));
  folder.Write("Settings.json", R"({"type": "TextSettings", "font": {"ref": "Title"},
                                    "fallbackFonts": [{"ref": "Font/SigmarOne-Regular"}]})");
  Builtin::SetFolder(folder.path());
  const auto title = Builtin::Load<Font>("Title");
  const auto builtin = Builtin::Load<Font>(TextSettings::kBuiltinFontPath);
  EXPECT_THAT(TextSettings::FontsFor(nullptr), testing::ElementsAre(builtin));
  TextSettings::Install(Builtin::Load<TextSettings>("Settings"));
  // The settings' own font comes first and its fallbacks after it, whereas a font that is asked
  // for by name goes ahead of both.
  EXPECT_THAT(TextSettings::FontsFor(nullptr), testing::ElementsAre(title, builtin));
  EXPECT_EQ(TextSettings::FontsFor(builtin).front(), builtin);
}

}  // namespace
}  // namespace vostrel

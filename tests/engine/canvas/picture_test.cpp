/*
 * Renders small scenes and checks the colours on the screen. Sprites are painted in code, so each
 * expected pixel can be worked out from a few numbers. Most tests set up a tree and call Expect,
 * which runs the canvas pass, takes a picture and compares it at named points; calling it again
 * after a change checks that nothing old is still drawn. Where text is involved, matching pixels
 * are counted over areas. Expect also fails on any logged error, even if the colours are right.
 */
#include "support/picture.h"

#include <cstring>
#include <memory>
#include <vector>

#include "engine/assets/material.h"
#include "engine/assets/sprite.h"
#include "engine/canvas/masks.h"
#include "engine/canvas/mesh_effect.h"
#include "engine/canvas/text/text.h"
#include "engine/render/graphics.h"
#include "stage.h"
#include "support/log_capture.h"

namespace vostrel {
namespace {

constexpr Color32 kBlack{0, 0, 0};
constexpr Color32 kWhite{255, 255, 255};
constexpr Color32 kRed{255, 0, 0};
constexpr Color32 kBlue{0, 0, 255};

constexpr Color32 Grey(std::uint8_t level) { return {level, level, level}; }

// Asks colorAt for each pixel of a square bitmap and wraps the result in a new texture and sprite.
// It takes a plain function pointer, so the lambdas passed in cannot capture anything.
std::shared_ptr<Sprite> Paint(int side, Color32 (*colorAt)(int x, int y)) {
  Bitmap bitmap = Bitmap::Blank(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const Color32 color = colorAt(x, y);
      // Copies the bytes as they are, so Color32 must have the layout of a bitmap pixel.
      std::memcpy(bitmap.at(x, y), &color, sizeof color);
    }
  }
  return std::make_shared<Sprite>(std::make_shared<Texture>(std::move(bitmap)));
}

/// 30 x 30: blue in a red border of 10.
std::shared_ptr<Sprite> Framed() {
  // Integer division makes x / 10 equal to 1 for 10 to 19, which is the middle third.
  return Paint(30, [](int x, int y) { return x / 10 == 1 && y / 10 == 1 ? kBlue : kRed; });
}

std::shared_ptr<Sprite> Disc() {
  return Paint(100, [](int x, int y) {
    // White within a radius of 50 and fully transparent outside, so the corners can show whether
    // alpha is respected.
    return (x - 50) * (x - 50) + (y - 50) * (y - 50) < 2500 ? kWhite : Color32{0, 0, 0, 0};
  });
}

class Pictures : public Stage {
 protected:
  struct Probe {
    const char* what;
    Vector2 point;
    Color32 color;
  };

  Image& AddImage(Vector2 position, std::shared_ptr<Sprite> sprite, ImageType type = ImageType::Simple) {
    auto& image = Add(root, position);
    image.SetSprite(std::move(sprite));
    image.SetType(type);
    return image;
  }

  static Material& UseShader(Graphic& graphic, std::string_view name) {
    // Every call makes a new material, so keywords and numbers set through the returned reference
    // do not reach other graphics.
    graphic.SetMaterial(std::make_shared<Material>(Shader::Find(name)));
    return *graphic.material();
  }

  /// What the scene of two nested masks shows, however it came to be: red in both masks, blue after the inner one.
  static std::vector<Probe> NestedMasksSeen() {
    // The disc has a radius of 50 about the origin and the inner mask spans x from 0 to 100. (45,
    // 45) is about 64 from the centre and so outside the disc. The blue picture reaches up to y =
    // -30, so both points at -40 show it, including the one inside the inner mask's area.
    return {{"in both masks", {20, 20}, kRed},      {"outside the inner", {-20, 20}, kWhite},
            {"outside the disc", {45, 45}, kBlack}, {"the hidden mask itself", {70, -10}, kBlack},
            {"after the inner", {-10, -40}, kBlue}, {"after the inner, over it", {10, -40}, kBlue},
            {"after both", {200, 0}, kWhite}};
  }

  void Expect(const std::vector<Probe>& probes) {
    CanvasPass::Run();
    const Picture picture = Picture::OfScreen();
    for (const auto& [what, point, expected] : probes) {
      // Probes are given in canvas units about the centre and converted to screen pixels here.
      const Vector2 pixel = At(point.x, point.y);
      const Color32 seen = picture.at(FloorToInt(pixel.x), FloorToInt(pixel.y));
      EXPECT_TRUE(AreNear(seen, expected)) << what << ": " << ToString(seen);
    }
    EXPECT_EQ(log.errors(), std::vector<std::string>{});
  }

  // Listens from before the test body starts, so errors logged while the scene is built are found
  // as well.
  LogCapture log;
};

TEST_F(Pictures, ImagesOfEveryType) {
  const std::shared_ptr<Sprite> bordered = Framed();
  // As wide as the red frame, so slicing keeps the frame at 10 units.
  bordered->border = {10, 10, 10, 10};
  const std::shared_ptr<Sprite> split = Framed();
  split->alphaTexture = Disc()->texture;
  AddImage({-200, 200}, Framed());
  AddImage({0, 200}, bordered, ImageType::Sliced);
  AddImage({200, 200}, Framed(), ImageType::Tiled);
  AddImage({-200, 0}, nullptr, ImageType::Filled).SetFillAmount(0.25f);
  AddImage({0, 0}, split);
  Add<RawImage>(root, {200, 0});
  auto& raw = Add<RawImage>(root, {-200, -200});
  raw.SetTexture(bordered->texture);
  // Covers 0.4 to 0.6 of the texture, pixels 12 to 18, which are all blue.
  raw.SetUvRect({0.4f, 0.4f, 0.2f, 0.2f});
  auto& outline = *Add(root, {0, -200}).object()->AddComponent<OutlineEffect>();
  outline.SetEffectColor(ToColor(kRed));
  outline.SetDistance({5, 5});

  // The first and third points both lie 20 units in from the left edge. Stretching turns the red
  // frame into a third of the width, so the point is red there, while the sliced frame ends at 10
  // and leaves it blue.
  Expect({{"stretched border", {-230, 200}, kRed},
          {"sliced border", {-45, 200}, kRed},
          {"sliced middle", {-30, 230}, kBlue},
          {"second tile's middle", {195, 195}, kBlue},
          {"between tiles", {180, 195}, kRed},
          {"filled quarter", {-220, -20}, kWhite},
          {"unfilled quarter", {-180, -20}, kBlack},
          {"split alpha, opaque", {0, 0}, kBlue},
          {"split alpha, clear", {45, 45}, kBlack},
          {"raw without a texture", {200, 0}, kWhite},
          {"raw's part", {-245, -245}, kBlue},
          {"outline", {-53, -200}, kRed},
          {"inside the outline", {-47, -200}, kWhite}});
}

TEST_F(Pictures, GroupAlphaMultipliesDownTheTreeAndFollowsChanges) {
  auto& outer = Add<AlphaGroup>(root);
  auto& inner = Add<AlphaGroup>(*outer.object());
  // Puts a canvas of its own between the groups, which must not stop the outer alpha from
  // applying.
  SortAt(*inner.object(), "Normal", 1);
  auto& image = Add(*inner.object());
  inner.SetAlpha(0.5f);
  Expect({{"one group", {}, Grey(128)}});
  outer.SetAlpha(0.5f);
  outer.transform()->SetLocalPosition({200, 0, 0});
  // White over black at 0.5 gives 128, and 0.5 * 0.5 gives 64.
  Expect({{"two groups", {200, 0}, Grey(64)}, {"where it was", {}, kBlack}});
  // This form of the call keeps the place on the screen, so the image stays at (200, 0) and just
  // loses both groups.
  image.transform()->SetParent(root.transform());
  Expect({{"moved out", {200, 0}, kWhite}});
}

TEST_F(Pictures, ClipRectanglesIntersectAndFadeAtTheEdge) {
  auto& outer = Add<ClipRect>(root, {}, {200, 200});
  // Fades over 40 units at the left and right, and keeps the upper and lower edges hard.
  outer.SetSoftness({40, 0});
  Add(*outer.object(), {0, 100}, {400, 100});
  auto& inner = Add<ClipRect>(*outer.object(), {100, -50}, {100, 50});
  Add(*inner.object(), {}, {400, 400});
  Add(*outer.object(), {-150, -50}, {20, 20}).SetMaskable(false);
  // The outer clip reaches from -100 to 100, so -80 is 20 of 40 units into the fade, or about
  // half. (70, -50) is 30 units from that clip's right edge yet expected at full white: under the
  // inner clip the outer one's fade does not apply.
  Expect({{"well inside", {0, 98}, kWhite},
          {"beyond the hard edge", {0, 101}, kBlack},
          {"half way through the fade", {-80, 80}, Grey(130)},
          {"beyond the soft edge", {-101, 80}, kBlack},
          {"inside both", {70, -50}, kWhite},
          {"outside the inner", {30, -50}, kBlack},
          {"outside the outer", {120, -50}, kBlack},
          {"not maskable", {-150, -50}, kWhite}});
}

TEST_F(Pictures, MasksNestAndEndWithTheirSubtree) {
  SceneObject& outer = *AddImage({}, Disc()).object();
  outer.AddComponent<StencilMask>();
  SceneObject& inner = *Add(outer, {50, 0}).object();
  // The mask's own picture is hidden, but its shape still cuts its children.
  inner.AddComponent<StencilMask>()->SetShowsGraphic(false);
  Add(inner, {0, 200}, {400, 400}).SetColor(ToColor(kRed));
  Add(outer, {0, -230}, {400, 400}).SetColor(ToColor(kBlue));
  Add(root, {200, 0});
  Expect(NestedMasksSeen());
}

TEST_F(Pictures, WhatComesUnderMasksLaterIsMaskedByThem) {
  SceneObject& outer = *AddImage({}, Disc()).object();
  outer.AddComponent<StencilMask>();
  SceneObject& inner = *Add(outer, {50, 0}).object();
  inner.AddComponent<StencilMask>()->SetShowsGraphic(false);
  // Draws once with the masks in place, so the graphics added next meet masks that have already
  // been set up.
  Expect({{"the disc alone", {-20, 20}, kWhite}});
  Add(root, {200, 0});
  Add(outer, {0, -230}, {400, 400}).SetColor(ToColor(kBlue));
  Image& red = Add(root, {0, 200}, {400, 400});
  red.SetColor(ToColor(kRed));
  Expect({{"not yet under the masks", {-20, 20}, kRed}});
  // Keeps the local position, which puts the picture where the test above creates it, and moves it
  // ahead of the blue one in drawing order. The result must be the same picture.
  red.transform()->SetParent(inner.transform(), Keep::LocalValues);
  Expect(NestedMasksSeen());
}

TEST_F(Pictures, CanvasesAreDrawnInTheOrderInWhichTheyAreHit) {
  auto& red = Add(root);
  auto& blue = Add(root);
  red.SetColor(ToColor(kRed));
  blue.SetColor(ToColor(kBlue));
  Expect({{"later sibling", {}, kBlue}});
  red.transform()->SetAsLastSibling();
  Expect({{"reordered", {}, kRed}});
  Canvas& nested = SortAt(*blue.object(), "Popup", 0);
  Expect({{"higher layer", {}, kBlue}});
  // A disabled canvas no longer draws its graphics, so the red image below shows again.
  nested.SetEnabled(false);
  Expect({{"disabled canvas", {}, kRed}});
}

TEST_F(Pictures, GreyBlurAndGuideShaders) {
  UseShader(AddImage({-200, 0}, Framed()), "Game/UI/UIGrayColorEtc1");
  UseShader(AddImage({0, 0}, Framed()), "Game/UI/UIBlurEtc1").EnableKeyword("ENGINE_UI_BLUR");
  Material& circle = UseShader(Add(root, {200, 0}), "Game/UI/GuideMask");
  circle.EnableKeyword("_SHAPETYPE_CIRCLE");
  circle.SetFloat(Shader::PropertyId("_Radius"), 0.3f);
  Material& box = UseShader(Add(root, {200, 200}), "Game/UI/GuideMask");
  box.EnableKeyword("_SHAPETYPE_RECTANGLE");
  box.SetFloat(Shader::PropertyId("_Width"), 0.8f);
  box.SetFloat(Shader::PropertyId("_Heigth"), 0.2f);
  // Grey weighs red by 0.299, and 255 * 0.299 is 76. Both shapes are measured against the 100 wide
  // image: the circle's radius is 30, so (25, 25) at about 35 is outside it, and the box reaches
  // 40 to the sides and 10 up and down.
  Expect({{"red in grey", {-240, 0}, Grey(76)},
          {"a third of the samples reach the blue", {-20, 0}, {170, 0, 85}},
          {"round hole", {225, 0}, kBlack},
          {"beside the round hole", {225, 25}, kWhite},
          {"long hole", {235, 205}, kBlack},
          {"beside the long hole", {200, 215}, kWhite}});
}

// Supplies an outline for the mesh text directly, where the plain text gets its own from an
// OutlineEffect.
class BlueEdgedText : public MeshText {
  Vector2 outlineVec() const override { return {3, 255 * 65536}; }
};

TEST_F(Pictures, ImagesClipsGroupsAndBothKindsOfTextTogether) {
  const std::shared_ptr<Sprite> bordered = Framed();
  bordered->border = {10, 10, 10, 10};
  AddImage({-240, 500}, bordered, ImageType::Sliced);
  AddImage({-120, 500}, Framed(), ImageType::Tiled);
  AddImage({0, 500}, Disc(), ImageType::Filled).SetFillAmount(0.6f);
  const auto write = [](TextGraphic& text, float size) {
    text.SetFontSize(size);
    text.SetText(
        "The <color=red>quick</color> brown fox jumps over <size=150%>10</size> lazy dogs. "
        "天地玄黄，宇宙洪荒。<color=#fc0>日月盈昃</color>，辰宿列张。");
  };
  auto& plain = Add<PlainText>(root, {0, 300}, {600, 200});
  write(plain, 36);
  auto& outline = *plain.object()->AddComponent<OutlineEffect>();
  outline.SetEffectColor(ToColor(kBlue));
  outline.SetDistance({2, 2});
  auto& mesh = Add<BlueEdgedText>(root, {0, 80}, {600, 200});
  write(mesh, 36);
  mesh.SetAlignment(TextAlignment::MiddleCenter);
  auto& group = Add<AlphaGroup>(root, {0, -120});
  group.SetAlpha(0.5f);
  auto& faded = Add<BlueEdgedText>(*group.object(), {}, {600, 200});
  write(faded, 48);
  faded.SetVerticalOverflow(VerticalOverflow::Ellipsis);
  auto& clip = Add<ClipRect>(root, {0, -330}, {500, 200});
  clip.SetSoftness({80, 0});
  write(Add<PlainText>(*clip.object(), {0, 50}, {600, 90}), 20);
  write(Add<MeshText>(*clip.object(), {0, -50}, {600, 90}), 20);

  CanvasPass::Run();
  const Picture picture = Picture::OfScreen();
  // Counts pixels near a colour within a box given in canvas units. The upper bounds are left out,
  // so boxes that touch do not count a pixel twice.
  const auto count = [&](Vector2 low, Vector2 high, Color32 color) {
    int pixels = 0;
    for (int y = FloorToInt(At(0, low.y).y); y < At(0, high.y).y; ++y) {
      for (int x = FloorToInt(At(low.x, 0).x); x < At(high.x, 0).x; ++x) pixels += AreNear(picture.at(x, y), color);
    }
    return pixels;
  };
  // The middles of the plain and the mesh text, which must both pass the same checks. Their boxes
  // are 200 high, so the upper left quarter holds the start of the first line.
  for (const float middle : {300, 80}) {
    EXPECT_GT(count({-300, middle}, {0, middle + 100}, kRed), 200) << "the English word, in the first line";
    EXPECT_GT(count({-300, middle - 100}, {300, middle}, {255, 204, 0}), 200) << "the Chinese words, wrapped";
    EXPECT_GT(count({-300, middle - 100}, {300, middle + 100}, kBlue), 5000) << "the outline";
  }
  EXPECT_GT(count({-300, -220}, {300, -20}, Grey(128)), 1000) << "faded faces, with no outline showing through";
  // The clip starts at -250 while its texts start at -300, so this whole strip must be empty: 125
  // by 200 pixels.
  EXPECT_EQ(count({-375, -430}, {-250, -230}, kBlack), 125 * 200) << "beyond the clip";
  // The fade runs to -170, so up to -190 no pixel may reach full white.
  EXPECT_EQ(count({-250, -430}, {-190, -230}, kWhite), 0) << "in its soft edge";
  EXPECT_GT(count({-170, -430}, {170, -230}, kWhite), 100) << "inside it";
  EXPECT_EQ(log.errors(), std::vector<std::string>{});
}

// Three neighbours change in ways that leave their triangle data the same, recolour it, shorten it
// or remove it. After each change the later images must still be drawn whole and in their own
// colours.
TEST_F(Pictures, TrianglesKeptFromTheFrameBeforeAreNeverStale) {
  Image& left = AddImage({-200, 0}, nullptr);
  Image& middle = AddImage({0, 0}, nullptr);
  AddImage({200, 0}, nullptr).SetColor(ToColor(kBlue));
  Expect({{"at first", {0, 0}, kWhite}});
  middle.SetColor(ToColor(kRed));
  Expect({{"unchanged", {-200, 0}, kWhite}, {"changed in its place", {0, 0}, kRed}});
  left.SetType(ImageType::Filled);
  left.SetFillAmount(0.25f);
  // Opposite corners of the last image show that both its triangles are still right after the
  // first image's mesh changed size.
  Expect({{"behind one that shrank", {0, 0}, kRed},
          {"to the far corner", {245, -45}, kBlue},
          {"and back", {155, 45}, kBlue}});
  left.SetEnabled(false);
  Expect({{"gone", {-190, -10}, kBlack}, {"moved up", {0, 0}, kRed}, {"moved up too", {200, 0}, kBlue}});
}

TEST_F(Pictures, ImagesOfOneAtlasShareADrawCall) {
  const std::shared_ptr<Sprite> whole = Framed();
  // A thousand separate sprites over one texture: sharing must depend on the texture and not on
  // the sprite object. Each is a quad of two triangles, which makes 2000.
  for (int i = 0; i < 1000; ++i) AddImage({}, std::make_shared<Sprite>(whole->texture));
  CanvasPass::Run();
  EXPECT_EQ(Graphics::Measure().drawCalls, 1);
  EXPECT_EQ(Graphics::Measure().triangles, 2000);
}

}  // namespace
}  // namespace vostrel

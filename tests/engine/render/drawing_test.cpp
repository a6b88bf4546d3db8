/*
 * Renders small scenes and reads back single pixels, pixel counts or draw statistics to check
 * cameras, sprites, draw order, masks, materials, shaders and render textures. Most tests set up a
 * camera under which one world unit is one pixel, place coloured squares, and then take a picture.
 * Changes made between two pictures must show in the next one, so many tests alter one thing at a
 * time and probe the same spot again.
 */
#include "engine/assets/builtin.h"
#include "engine/assets/material.h"
#include "engine/render/graphics.h"
#include "engine/render/quad.h"
#include "engine/render/render_texture.h"
#include "stage.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr Vector3 kMiddle{50, 50, 0};

// Takes a new picture on each call, so a test can change the scene and simply ask again.
Color32 MiddlePixel() { return Picture::OfScreen().at(50, 50); }

std::shared_ptr<Material> MaterialOf(std::string_view shader) {
  return std::make_shared<Material>(Shader::Find(shader));
}

// Allows for rounding, which matters once a point has passed through a projection and back.
void ExpectNear(Vector3 actual, Vector3 expected) { EXPECT_LT(Distance(actual, expected), 0.01f) << ToString(actual); }

/// Stands where a canvas would.
struct Overlay : Component, Drawable {
  // Ignores the camera, so the boxes claim the same place in the order whichever camera asks.
  std::optional<DrawPlace> PlaceFor(const Camera&) const override {
    return DrawPlace{sorting, DrawPlace::Kind::Overlay, transform()};
  }
  void Draw(Painter& painter) override {
    // The boxes go out in list order, each with its own state, which lets a test script a sequence
    // of mask operations. The state holds a bare material pointer, so the test must keep the
    // material alive until the picture is taken.
    for (const auto& [state, rect, color] : boxes) {
      painter.DrawTriangles(state, MakeQuad(WithZ(rect.min()), {rect.width}, {0, rect.height}, color, {0, 0, 1, 1}),
                            {});
    }
  }
  void OnEnable() override { SetDrawn(true); }

  SortingKey sorting;
  std::vector<std::tuple<DrawState, Rect, Color32>> boxes;
};

TEST(Camera, ConvertsPointsWhileDisabledAndIgnoresScale) {
  Screen::SetSize(200, 100);
  auto* camera = Spawn<Camera>({1, 2, 3});
  camera->transform()->SetEulerAngles({0, 90, 0});
  // If scale counted, distances would come out a hundred times too large.
  camera->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
  camera->SetFieldOfView(90);
  camera->SetEnabled(false);

  // Facing +x, the camera has -z on its right.
  ExpectNear(camera->WorldToScreenPoint({11, 7, -7}), {150, 75, 10});
  // From the camera the point lies 10 ahead, 10 to the right and 5 up. With a 90 degree field and
  // aspect 2, the half extents at that depth are 20 and 10, which gives x = 100 + 100 * 10 / 20 =
  // 150 and y = 50 + 50 * 5 / 10 = 75.
  ExpectNear(camera->ScreenToWorldPoint({150, 75, 10}), {11, 7, -7});
  // A point behind the camera keeps its negative depth.
  ExpectNear(camera->WorldToViewportPoint({-9, 2, 3}), {0.5f, 0.5f, -10});
  const Ray ray = camera->ScreenPointToRay({150, 75});
  // The ray starts on the near plane, 0.3 ahead, not at the camera itself.
  ExpectNear(ray.origin, Vector3{1, 2, 3} + Vector3{1, 0.5f, -1} * 0.3f);
  ExpectNear(ray.direction, Vector3{2, 1, -2} / 3);

  camera->SetOrthographic(true);
  // Size is half the height, so the view reaches 5 up and 10 sideways, and the point lands in the
  // corner. Aspect 4 widens the reach to 20, which moves x back to 150.
  camera->SetOrthographicSize(5);
  ExpectNear(camera->WorldToScreenPoint({11, 7, -7}), {200, 100, 10});
  ExpectNear(camera->ScreenPointToRay({0, 0}).direction, Vector3::kRight);
  camera->SetAspect(4);
  ExpectNear(camera->WorldToScreenPoint({11, 7, -7}), {150, 100, 10});
}

TEST(Camera, DrawsAPointWhereItsConversionSays) {
  Screen::SetSize(120, 80);
  auto* camera = Spawn<Camera>({3, 4, -10});
  camera->transform()->SetEulerAngles({10, -20, 5});
  ShowSquare(kRed, {2, 1, 0}, 0.5f);
  const Vector3 place = camera->WorldToScreenPoint({2, 1, 0});
  const Picture picture = Picture::OfScreen();
  EXPECT_EQ(picture.at(FloorToInt(place.x), FloorToInt(place.y)), kRed);
  // The square has to stay small, or hitting it would say little about the conversion.
  EXPECT_LT(picture.Count(kRed), 25);
}

TEST(Camera, LaterCamerasDrawTheirOwnLayersOverEarlierOnes) {
  Camera* top = PixelCamera();
  top->SetDepth(2);
  // Clearing depth alone keeps what the lower camera drew. This camera is created first, so its
  // place on top comes from its depth value.
  top->SetClearMode(ClearMode::Depth);
  top->SetCullingMask(1 << 5);
  Camera* bottom = PixelCamera();
  bottom->SetBackgroundColor(ToColor(kBlue));
  bottom->SetCullingMask(1);
  // The high sorting order must not lift red over green, because the order of the cameras decides
  // first. White is on a layer that neither camera shows.
  ShowSquare(kRed, kMiddle, 60)->SetSortingOrder(9);
  ShowSquare(kGreen, kMiddle, 20)->object()->SetLayer(5);
  ShowSquare(kWhite, kMiddle, 100)->object()->SetLayer(6);

  const auto probe = [] {
    const Picture picture = Picture::OfScreen();
    return std::vector{picture.at(5, 50), picture.at(30, 50), picture.at(50, 50)};
  };
  EXPECT_THAT(probe(), ElementsAre(kBlue, kRed, kGreen));
  bottom->SetEnabled(false);
  EXPECT_THAT(probe(), ElementsAre(kBlack, kBlack, kGreen));
}

TEST(SpriteRenderer, ShowsItsPartOfTheTextureUprightAboutItsPivot) {
  PixelCamera();
  // Three texels over 30 units make 10 units each. The part leaves out the white column, and the
  // pivot in its corner with the scale of -1 and 2 spreads it from x = 50 left to 30 and from y =
  // 50 up to 90.
  auto* renderer =
      ShowTexture(MakeTexture(3, {kWhite, kRed, kGreen, kWhite, kBlue, {255, 255, 255, 128}}), kMiddle, 30);
  renderer->sprite()->rect = {1, 0, 2, 2};
  renderer->sprite()->pivot = {0, 0};
  renderer->transform()->SetLocalScale({-1, 2, 1});

  const Picture picture = Picture::OfScreen();
  EXPECT_EQ(picture.at(45, 60), kRed);
  EXPECT_EQ(picture.at(35, 60), kGreen);
  EXPECT_EQ(picture.at(45, 80), kBlue);
  EXPECT_THAT(picture.at(35, 80), IsColor(Color32{128, 128, 128}));
  EXPECT_EQ(picture.Count(kBlack), 100 * 100 - 20 * 40);
  EXPECT_EQ(renderer->bounds().size, (Vector3{20, 40, 0}));
  EXPECT_EQ(renderer->bounds().center, (Vector3{40, 70, 0}));
}

TEST(SpriteRenderer, FollowsChangesToItsTexturesOfEitherFormat) {
  PixelCamera();
  const auto texture = MakeTexture(1, {kRed});
  SpriteRenderer* renderer = ShowTexture(texture, kMiddle, 50);
  EXPECT_EQ(MiddlePixel(), kRed);
  // The red channel of this texture serves as alpha: 51 of 255 leaves red at 51 over black.
  renderer->sprite()->alphaTexture = MakeTexture(1, {{51, 0, 0}});
  EXPECT_THAT(MiddlePixel(), IsColor(Color32{51, 0, 0}));
  renderer->sprite()->alphaTexture = nullptr;
  // The texture has been drawn already, so the edit must reach the copy in use. A bitmap with
  // alpha alone draws as white, hence equal grey in all channels.
  texture->EditBitmap() = {1, 1, PixelFormat::Alpha, {102}};
  EXPECT_THAT(MiddlePixel(), IsColor(Color32{102, 102, 102}));
}

TEST(SpriteRenderer, ScrollingShaderWrapsWithinTheSpritesOwnPart) {
  PixelCamera();
  SpriteRenderer* renderer = ShowTexture(MakeTexture(4, {kWhite, kRed, kGreen, kWhite}), kMiddle, 200);
  renderer->sprite()->rect = {1, 0, 2, 1};
  renderer->SetSharedMaterial(MaterialOf("Game/Sprites/Sprites-UV"));
  renderer->material()->SetFloat(Shader::PropertyId("_SpeedX"), 5);
  EXPECT_EQ(Picture::OfScreen().at(25, 50), kRed);
  // After a second the two halves have traded places. White would appear if the wrapping ran over
  // the whole texture and not over the sprite's part.
  RunSeconds(1);
  const Picture picture = Picture::OfScreen();
  EXPECT_EQ(picture.at(25, 50), kGreen);
  EXPECT_EQ(picture.at(75, 50), kRed);
}

TEST(DrawOrder, GoesByLayerThenOrderThenDistanceThenHierarchy) {
  PixelCamera();
  Transform* parent = SceneObject::Create("parent")->transform();
  // Everything about the two squares is equal, so the later sibling wins. Each change below then
  // uses a stronger criterion to overturn the result before it: sibling order, distance, sorting
  // order, sorting layer.
  SpriteRenderer* red = ShowSquare(kRed, kMiddle, 50, parent);
  SpriteRenderer* green = ShowSquare(kGreen, kMiddle, 50, parent);
  EXPECT_EQ(MiddlePixel(), kGreen);
  green->transform()->SetAsFirstSibling();
  EXPECT_EQ(MiddlePixel(), kRed);
  green->transform()->SetPosition({50, 50, -1});
  EXPECT_EQ(MiddlePixel(), kGreen);
  red->SetSortingOrder(1);
  EXPECT_EQ(MiddlePixel(), kRed);
  green->SetSortingLayerName("Objects");
  EXPECT_EQ(MiddlePixel(), kGreen);
  green->SetEnabled(false);
  EXPECT_EQ(MiddlePixel(), kRed);
  DestroyNow(red->object());
  EXPECT_EQ(MiddlePixel(), kBlack);
}

TEST(DrawOrder, AGroupLiesBetweenOverlaysAsOneUnit) {
  PixelCamera();
  const auto material = MaterialOf("Sprites/Default");
  for (auto [order, rect, color] : {std::tuple{10, Rect{0, 0, 100, 100}, kWhite}, {20, Rect{0, 0, 100, 45}, kBlue}}) {
    auto* overlay = Spawn<Overlay>();
    overlay->sorting = SortingKey::Of("Normal", order);
    overlay->boxes = {{{material.get()}, rect, color}};
  }
  auto* group = Spawn<SortingGroup>(kMiddle);
  group->SetSortingLayerName("Normal");
  group->SetSortingOrder(12);
  // An order of 3000 counts inside the group alone. Outside, the group's own 12 applies, so green
  // stays under the blue overlay at 20.
  ShowSquare(kGreen, {}, 20, group->transform())->SetSortingOrder(3000);
  auto* inner = Spawn<SortingGroup>({}, group->transform());
  // The Debug layer likewise counts within the inner group, which as a whole lies below green.
  ShowSquare(kRed, {}, 60, inner->transform())->SetSortingLayerName("Debug");

  const Picture picture = Picture::OfScreen();
  EXPECT_THAT((std::vector{picture.at(50, 90), picture.at(50, 70), picture.at(50, 50), picture.at(50, 42)}),
              ElementsAre(kWhite, kRed, kGreen, kBlue));
}

TEST(Painter, MasksNestAndCloseAgain) {
  PixelCamera();
  const auto material = MaterialOf("Sprites/Default");
  const auto state = [&](MaskOp op, uint8_t depth) {
    // Opening a mask marks its area without painting it.
    return DrawState{.material = material.get(), .maskOp = op, .maskDepth = depth, .writesColor = op != MaskOp::Push};
  };
  const Rect outer{0, 0, 60, 100};
  const Rect inner{30, 0, 70, 50};
  // Red at depth 2 reaches the overlap of both masks, 30 by 50, and after the inner one closes
  // green paints over its lowest 10 rows across 60 columns. Blue asks for depth 1 when both are
  // closed, so it must not appear.
  Spawn<Overlay>()->boxes = {{state(MaskOp::Push, 0), outer, kWhite},           {state(MaskOp::Push, 1), inner, kWhite},
                             {state(MaskOp::None, 2), {0, 0, 100, 100}, kRed},  {state(MaskOp::Pop, 1), inner, kWhite},
                             {state(MaskOp::None, 1), {0, 0, 100, 10}, kGreen}, {state(MaskOp::Pop, 0), outer, kWhite},
                             {state(MaskOp::None, 1), {0, 0, 100, 100}, kBlue}};
  const Picture picture = Picture::OfScreen();
  EXPECT_EQ(picture.Count(kRed), 30 * 40);
  EXPECT_EQ(picture.Count(kGreen), 60 * 10);
  EXPECT_EQ(picture.Count(kBlack), 100 * 100 - 30 * 40 - 60 * 10);
}

TEST(Painter, JoinsSpritesOfOneTextureAndSkipsThoseOutOfView) {
  PixelCamera();
  for (int index = 0; index < 100; ++index) ShowSquare(kRed, {static_cast<float>(index), 50, 0}, 1);
  // Has a texture of its own and would cost a second draw call, but lies wholly to the left of the
  // view.
  ShowTexture(MakeTexture(1, {kRed}), {-50, 50, 0}, 10);
  EXPECT_EQ(Graphics::Measure().drawCalls, 1);
  // Two triangles for each of the 100 squares, and none for the sprite out of view.
  EXPECT_EQ(Graphics::Measure().triangles, 200);
  ShowTexture(MakeTexture(1, {kRed}), kMiddle, 10);
  EXPECT_EQ(Graphics::Measure().drawCalls, 2);
}

TEST(Renderer, ItsOwnMaterialLeavesTheSharedOneAlone) {
  PixelCamera();
  SpriteRenderer* left = ShowSquare(kWhite, {25, 50, 0}, 20);
  SpriteRenderer* right = ShowSquare(kWhite, {75, 50, 0}, 20);
  const auto shared = MaterialOf("Sprites/Default");
  left->SetSharedMaterial(shared);
  right->SetSharedMaterial(shared);
  // Asking for the material gives this renderer a copy, so the green set on the shared one
  // afterwards reaches the right square alone.
  left->material()->SetColor(Shader::PropertyId("_Color"), ToColor(kRed));
  shared->SetColor(Shader::PropertyId("_Color"), ToColor(kGreen));
  const Picture picture = Picture::OfScreen();
  EXPECT_EQ(picture.at(25, 50), kRed);
  EXPECT_EQ(picture.at(75, 50), kGreen);
}

TEST(Shader, KeywordsChooseCodeAndBlendingAndABrokenVariantIsReportedOnce) {
  Builtin::Embed("Shaders/Test.glsl", R"(#include "Include/Flat.glsl"
    #pragma blend additive if GLOW
    #ifdef FRAGMENT
    uniform float _Level;
    void main() {
    #ifdef BROKEN
      nonsense
    #endif
      o_color = vec4(0.0, _Level, 0.0, 1.0);
    }
    #endif)");
  // Must exist before the first picture, because the compile error is logged while drawing.
  const LogCapture log;
  PixelCamera()->SetBackgroundColor(ToColor(kRed));
  SpriteRenderer* renderer = ShowSquare(kWhite, kMiddle, 20);
  renderer->SetSharedMaterial(MaterialOf("Test"));
  renderer->material()->SetFloat(Shader::PropertyId("_Level"), 1);
  EXPECT_EQ(MiddlePixel(), kGreen);
  // Additive blending puts green onto the red background, which makes yellow.
  renderer->material()->EnableKeyword("GLOW");
  EXPECT_EQ(MiddlePixel(), (Color32{255, 255, 0}));
  renderer->material()->EnableKeyword("BROKEN");
  // A variant that does not compile draws nothing, so the background shows. The unknown shader
  // below does the same and adds no error.
  EXPECT_EQ(MiddlePixel(), kRed);
  renderer->SetSharedMaterial(MaterialOf("Unknown"));
  EXPECT_EQ(MiddlePixel(), kRed);
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("Shader Test does not compile")));
}

TEST(RenderTexture, IsDrawnBeforeTheScreenAndComesBackClearFromThePool) {
  PixelCamera()->SetCullingMask(1);
  auto texture = RenderTexture::GetTemporary(16, 16);
  const RenderTexture* const first = texture.get();
  Camera* preview = PixelCamera();
  // The higher depth would put this camera after the one for the screen; with a texture as its
  // target it has to go first, or the sprite would show an empty texture.
  preview->SetDepth(5);
  preview->SetBackgroundColor(Color::kClear);
  preview->SetTargetTexture(texture);
  ShowSquare(kGreen, {25, 75, 0}, 50)->object()->SetLayer(1);
  SpriteRenderer* shown = ShowTexture(texture, kMiddle, 40);

  const Picture picture = Picture::OfScreen();
  EXPECT_EQ(picture.at(40, 60), kGreen);
  EXPECT_EQ(picture.at(60, 40), kBlack);
  // The square fills the upper left quarter of the view, so three quarters stay clear.
  EXPECT_EQ(Picture(Graphics::Capture(*texture)).Count({0, 0, 0, 0}), 16 * 16 * 3 / 4);

  RenderTexture::ReleaseTemporary(std::move(texture));
  // The camera and the sprite still hold the texture, and reusing it now would overwrite what they
  // show.
  EXPECT_NE(RenderTexture::GetTemporary(16, 16).get(), first) << "it is still in use";
  // With both holders gone the pool may hand the same texture out again, and it must come back
  // without its old picture.
  preview->SetTargetTexture(nullptr);
  shown->SetSprite(nullptr);
  texture = RenderTexture::GetTemporary(16, 16);
  EXPECT_EQ(texture.get(), first);
  EXPECT_EQ(Picture(Graphics::Capture(*texture)).Count({0, 0, 0, 0}), 16 * 16);
}

TEST(Graphics, DrawsAgainAfterAResize) {
  PixelCamera();
  ShowTexture(MakeTexture(1, {kRed}), kMiddle, 50);
  EXPECT_EQ(Picture::OfScreen().Count(kRed), 50 * 50);
  Screen::SetSize(60, 20);
  // The view keeps its height in world units, so a fifth of the pixel height shrinks the square
  // from 50 to 10.
  EXPECT_EQ(Picture::OfScreen().Count(kRed), 10 * 10);
}

}  // namespace
}  // namespace vostrel

/*
 * Checks how images, raw images and their companions get pictures from bundles, hold references to
 * them, and size or mesh themselves. The fixture installs small solid pictures of different sizes,
 * so that a size or scale tells which one is shown, and table rows that point to them by id.
 * Several tests then change or remove images and read the bundle's reference count, where -1 means
 * that it is closed again. `SetImage` on a raw image may need several frames, so those tests run
 * frames until the result is in.
 */
#include <gmock/gmock.h>

#include "app/services/multi_lang_mgr.h"
#include "config/tables/text_tables.h"
#include "config/tables/window_tables.h"
#include "engine/assets/atlas.h"
#include "engine/base/json.h"
#include "engine/scene/instancing.h"
#include "res/load/res_bundle_record.h"
#include "res/load/res_mgr.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/printers.h"
#include "support/table_rows.h"
#include "support/test_bundles.h"
#include "ui/widgets/image_fills.h"
#include "ui/widgets/mirror.h"
#include "ui/widgets/ui_atlas_mgr.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_raw_image.h"
#include "ui/widgets/ui_text.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The ids count from 1, so `kLostTexture` is 7, the number that the expected error message quotes.
enum Row { kWide = 1, kTall, kSword, kLostAtlas, kDay, kNight, kLostTexture };

class Images : public testing::Test {
 protected:
  Images() {
    InstallBundles(package, {{"UI/UIAtlas.bundle/Icons.atlas/wide.png", SolidPng(40, 10)},
                             {"UI/UIAtlas.bundle/Icons.atlas/tall.png", SolidPng(10, 50)},
                             {"UI/English.bundle/Icons_en.atlas/wide.png", SolidPng(64, 10)},
                             {"Items.bundle/Arms.atlas/sword.png", SolidPng(8, 8)},
                             {"Day.bundle/day.png", SolidPng(100, 400)},
                             {"Night.bundle/night.png", SolidPng(30, 30)}});
    // The two lost rows name bundles that do exist, Day and Night. It is the atlas or texture
    // inside that is missing, so a bundle reference left behind would show.
    SetRows<ResourceCfgMgr>(package, {{kWide, "UI/UIAtlas", "Icons", "wide"},
                                      {kTall, "UI/UIAtlas", "Icons", "tall"},
                                      {kSword, "Items", "Arms", "sword"},
                                      {kLostAtlas, "Day", "Nothing", "x"},
                                      {kDay, "Day", "day"},
                                      {kNight, "Night", "night"},
                                      {kLostTexture, "Night", "nothing"}});
    SetRows<UIFxCfgMgr>(package, {});
    UIMgr::InitRoot();
    UIMgr::Init();
  }

  template <class T>
  static T& Add(bool isActive = true) {
    SceneObject* object = SceneObject::CreateRect("Picture", UIMgr::uiView());
    // Set before the component is added, so an image made inactive has never been enabled.
    object->SetActive(isActive);
    return *object->AddComponent<T>();
  }

  /// An inactive image with these stored fields.
  static UIImage& Load(std::string_view fields) {
    const JsonDocument json(Format(R"({{"active": false, "components": [{{"type": "UIImage", {0}}}]}})", fields));
    return *Instantiate(*LoadTemplate(json.root()), UIMgr::uiView())->GetComponent<UIImage>();
  }

  static UIImage& Showing(int resId, bool isActive = true) {
    auto& image = Add<UIImage>(isActive);
    EXPECT_TRUE(UIMgr::uiAtlasMgr()->SetSpriteByResourceCfg(image, resId));
    return image;
  }

  /// -1 for a bundle that is not open.
  static int References(std::string_view bundle) {
    const ResBundleRecord* record = ResMgr::GetCachedBundle(bundle);
    return record ? record->refCount() : -1;
  }

  static void Remove(const Component& component) {
    // Destruction waits for a frame, unlike with `DestroyNow`, so one is run before the caller
    // counts references.
    Destroy(component.object());
    RunFrames();
  }

  TestPackage package;
  // Built before the constructor's body runs, so it also catches errors that are raised by the
  // set-up there.
  LogCapture log;
};

TEST_F(Images, AnAtlasStaysUntilItsLastImageLetsGoWhereverItCameFrom) {
  UIImage& first = Showing(kSword);
  UIImage& neverWoken = Showing(kSword, false);
  UIImage& copy = *Instantiate(*first.object(), UIMgr::uiView())->GetComponent<UIImage>();
  EXPECT_EQ(copy.sprite(), first.sprite());
  EXPECT_EQ(References("Items"), 1);
  // The copy knows its atlas by name alone, and finds it in the cache.
  Remove(copy);
  UIMgr::uiAtlasMgr()->SetSpriteByResourceCfg(first, kWide);
  // Only the image that was never enabled still shows the sword, and that is enough to keep the
  // bundle open.
  EXPECT_EQ(References("Items"), 1);
  Remove(neverWoken);
  EXPECT_EQ(References("Items"), -1);
  EXPECT_THAT(log.errors(), IsEmpty());

  // `first` still shows a picture from this bundle; logging out lets go of it all the same.
  UIMgr::uiAtlasMgr()->OnLogout();
  EXPECT_EQ(References("UI/UIAtlas"), -1);
}

TEST_F(Images, AMissingAtlasLeavesTheImageAndHoldsNoBundle) {
  UIImage& image = Showing(kWide);
  EXPECT_FALSE(UIMgr::uiAtlasMgr()->SetSpriteByResourceCfg(image, kLostAtlas));
  EXPECT_EQ(image.sprite()->rect.width, 40);
  EXPECT_EQ(log.Count("load atlas [Nothing] failed..."), 1);
  EXPECT_EQ(References("Day"), -1);

  Load(R"("atlasName": "Nothing")").object()->SetActive(true);
  EXPECT_EQ(log.Count("SwitchAtlas can't find Nothing  Nothing"), 1);
}

TEST_F(Images, ATemplatesImageTakesTheLanguagesAtlasWhenItIsFirstEnabled) {
  package.SetData("Setting/Lang/cfg", "[Default]\nLanguages = English\n[English]\nsuffix = _en\n");
  package.SetData("Setting/Lang/resenmapping", "[UI/UIAtlas]\nIcons = Icons_en = UI/English\n");
  MultiLangMgr::Init();
  UIImage& image = Load(R"("atlasName": "Icons", "spriteName": "tall", "serializeFlags": 16)");
  // No atlas is attached yet, so the name is only kept until the image is enabled. It replaces the
  // stored "tall", which the English atlas lacks.
  image.SetSpriteName("wide");
  EXPECT_EQ(image.sprite(), nullptr);
  image.object()->SetActive(true);
  EXPECT_EQ(image.atlas()->atlasName, "Icons_en");
  EXPECT_EQ(image.rectTransform()->sizeDelta(), (Vector2{64, 10}));
  Remove(image);
  EXPECT_EQ(References("UI/English"), -1);
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(Images, EverySpriteIsScaledIntoTheFirstRectangle) {
  auto& image = Add<UIImage>();
  image.SetIsScaleToFit(true);
  UIMgr::uiAtlasMgr()->SetSpriteByResourceCfg(image, kWide);
  // The smaller ratio to the starting 100 x 100 wins: 100 / 40 = 2.5 here, and 100 / 50 = 2 for
  // the tall one. That first rectangle stays the measure even though the size follows the sprite.
  EXPECT_EQ(image.transform()->localScale(), (Vector3{2.5f, 2.5f, 1}));
  image.SetSpriteName("tall");
  EXPECT_EQ(image.transform()->localScale(), (Vector3{2, 2, 1}));
  EXPECT_EQ(image.rectTransform()->sizeDelta(), (Vector2{10, 50}));
}

TEST_F(Images, RawImagesShareATextureAndOneReference) {
  auto &first = Add<UIRawImage>(), &second = Add<UIRawImage>(), &neverWoken = Add<UIRawImage>(false);
  first.SetImage(kDay);
  second.SetImage(kDay);
  EXPECT_EQ(first.texture(), nullptr);
  ASSERT_TRUE(RunFramesUntil([&] { return first.texture() && second.texture(); }));
  // The texture is loaded by now, so even an image that was never enabled gets it without another
  // frame.
  neverWoken.SetImage(kDay);
  first.SetImageNow(kDay);
  // An id of 0 leaves the picture as it is; `ClearImage` is what takes it away.
  first.SetImage(0);
  EXPECT_EQ(neverWoken.texture(), first.texture());
  first.ClearImage();
  Remove(second);
  EXPECT_EQ(References("Day"), 1);
  Remove(neverWoken);
  EXPECT_EQ(References("Day"), -1);
}

TEST_F(Images, ALateTextureOnlyGivesItsReferenceBack) {
  auto &replaced = Add<UIRawImage>(), &cleared = Add<UIRawImage>(), &destroyed = Add<UIRawImage>();
  for (UIRawImage* image : {&replaced, &cleared, &destroyed}) image->SetImage(kDay);
  // All three give up Day before its load has ended, each in its own way.
  replaced.SetImageNow(kNight);
  cleared.ClearImage();
  DestroyNow(destroyed.object());
  ASSERT_TRUE(RunFramesUntil([] { return References("Day") == -1; }));
  EXPECT_EQ(replaced.curResId(), kNight);
  EXPECT_EQ(replaced.texture()->width(), 30);
  EXPECT_EQ(cleared.texture(), nullptr);
}

TEST_F(Images, AFailedTextureLeavesTheOldOneAndTheReferencesAsTheyWere) {
  auto& image = Add<UIRawImage>();
  image.SetImageNow(kNight);
  image.SetImageNow(kLostTexture);
  image.SetImage(kLostTexture);
  ASSERT_TRUE(RunFramesUntil([&] { return image.loadingResId() == 0; }));
  EXPECT_EQ(log.Count("[UIImage] set sprite fail, resource[7] is load fail"), 2);
  EXPECT_EQ(image.curResId(), kNight);
  // The failed row lies in the Night bundle too, so a reference left behind by either attempt
  // would raise this count.
  EXPECT_EQ(References("Night"), 1);
}

TEST_F(Images, AFullScreenPictureIsScaledByTheSideThatFallsShort) {
  auto& image = Add<UIRawImage>();
  image.SetSerializeFlag(UISerializeFlag::IsFullScreen);
  image.SetImageNow(kDay);
  // The larger ratio is taken so that the picture covers the screen: 750 / 100 = 7.5 beats 1334 /
  // 400 = 3.3. For the square one below, 1334 / 30 beats 750 / 30.
  EXPECT_FLOAT_EQ(image.transform()->localScale().x, 750.0f / 100);
  image.SetImageNow(kNight);
  EXPECT_FLOAT_EQ(image.transform()->localScale().x, 1334.0f / 30);
}

TEST_F(Images, AMarkerFollowsAFlickeringFill) {
  auto& image = Add<UIImage>(false);
  image.SetType(ImageType::Filled);
  image.SetFillMethod(FillMethod::Horizontal);
  RectTransform* marker = SceneObject::CreateRect("Marker", image.transform())->rectTransform();
  image.object()->AddComponent<FillAmountFitter>()->followObject = marker;
  image.object()->AddComponent<UIRandomFillAmount>();
  image.object()->SetActive(true);
  // The image is 100 wide and still full, so the marker sits at its right edge, 100 * 1 - 50.
  EXPECT_EQ(marker->anchoredPosition(), (Vector2{50, 0}));
  RunSeconds(1);
  int rises = 0;
  for (int frame = 0; frame < 90; ++frame) {
    const float before = image.fillAmount();
    RunFrames();
    rises += image.fillAmount() > before;
    ASSERT_NEAR(image.fillAmount(), 0.5f, 0.3f);
    ASSERT_NEAR(marker->anchoredPosition().x, 100 * image.fillAmount() - 50, 1e-3f);
  }
  // A random fill rises in about half of the 90 frames; the margin of 10 allows for chance.
  EXPECT_NEAR(rises, 45, 10);
}

TEST_F(Images, FillCompanionsReportAWrongSetUp) {
  SceneObject* object = Add<UIImage>().object();
  object->AddComponent<FillAmountFitter>();
  object->AddComponent<UIRandomFillAmount>();
  RunFrames();
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("The followObject is null!"), HasSubstr("UIImage type is error：")));
}

TEST_F(Images, AMirrorDoublesTheNativeSizeAndLeavesAFillAlone) {
  UIImage& image = Showing(kWide);
  auto* mirror = image.object()->AddComponent<Mirror>();
  mirror->SetMirrorType(MirrorType::Quarter);
  mirror->SetNativeSize();
  EXPECT_EQ(image.rectTransform()->sizeDelta(), (Vector2{80, 20}));
  for (const auto& [type, quads] : {std::pair{ImageType::Simple, 4}, {ImageType::Tiled, 16}, {ImageType::Filled, 1}}) {
    image.SetType(type);
    RunFrames();
    // A quad is two triangles, so six vertices. The quarter mirror draws a simple picture four
    // times, while a filled one keeps its single quad.
    EXPECT_EQ(image.mesh().size(), 6u * quads) << EnumName(type);
  }
}

TEST_F(Images, AnOutlineThatIsSwitchedOffTwiceComesBackAsWide) {
  auto& text = Add<UIMeshText>();
  text.SetText("A");
  text.SetOutlineWidth(3);
  const auto drawnWidth = [&] {
    RunFrames();
    return text.mesh().at(0).uv2.x;
  };
  text.SetOutlineEnabled(false);
  // The second call must not store the width of 0 over the remembered 3.
  text.SetOutlineEnabled(false);
  EXPECT_EQ(drawnWidth(), 0);
  text.SetOutlineEnabled(true);
  EXPECT_EQ(drawnWidth(), 3);
}

}  // namespace
}  // namespace vostrel

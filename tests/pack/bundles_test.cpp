/*
 * Packs small source trees into temporary folders and reads the result back through the engine's
 * own loader, or checks the message with which the packer refuses. Build has to run before
 * Manifest or Open, since both read the package named "out" in the fixture's folder. That folder
 * lasts for the whole test, so one build can serve as the base of a later one. The source tree, in
 * contrast, belongs to a single Build call, so nothing of an earlier build comes back except
 * through a base.
 */
#include "pack/bundles.h"

#include <gmock/gmock.h>

#include "core/text/file_utility.h"
#include "engine/assets/atlas.h"
#include "engine/assets/bundle.h"
#include "engine/base/files.h"
#include "pack/build.h"
#include "support/test_bundles.h"

namespace vostrel {
namespace {

class PackBundlesTest : public testing::Test {
 protected:
  void Build(const BundleContent& files, const std::string& out = "out", const std::string& base = {}) {
    const TempFolder source;
    for (const auto& [path, bytes] : files) source.Write(path, bytes);
    // An empty base is passed on as it is. Joined to the folder it would name the folder itself,
    // and a plain build would be taken for one on top of a base.
    BuildPackage(source.path(), folder / out, base.empty() ? "" : folder / base);
  }
  // The stored manifest is encoded, and DecodeBuffer turns the text back in place. A missing
  // manifest makes value() throw, which fails the test.
  std::string Manifest() {
    std::string text = ReadFile(folder / "out/abd.json").value();
    FileUtility::DecodeBuffer(text);
    return text;
  }
  // The seal is read from the package on each call, so a package rebuilt with another key or
  // offset opens too. SetKey is static and therefore has to come before Open, while the offset
  // goes in as an argument.
  std::shared_ptr<Bundle> Open(const std::string& name) {
    const BundleSeal seal = Package::Load(folder / "out").Seal();
    Bundle::SetKey(seal.key);
    return Bundle::Open(name, folder / ("out/" + name), seal.offset);
  }
  // The reference sits inside a list on purpose, so that a refusal has a path to tell:
  // list[0].field.
  static std::string Refers(const std::string& to) { return R"({"list": [{"field": {"ref": ")" + to + R"("}}]})"; }

  TempFolder folder;
};

// A refers to B and B to C, so the line of UI/A holds both. Its reference to its own asset adds
// nothing, and neither does C's reference to a built-in picture, which leaves C with an empty
// list.
TEST_F(PackBundlesTest, ManifestListsIndirectDependenciesButNeverTheBundleItself) {
  Build({{"bundles/UI/A.bundle/a.json", Refers("B:b")},
         {"bundles/UI/A.bundle/own.json", Refers("UI/A:a")},
         {"bundles/B.bundle/b.json", Refers("C:Icons#coin")},
         {"bundles/C.bundle/Icons.atlas/coin.png", SolidPng(1, 1)},
         {"bundles/C.bundle/c.json", Refers("@Art/logo#sprite")},
         {"builtin/Art/logo.png", SolidPng(1, 1)}});
  EXPECT_EQ(Manifest(), R"({"B":["C"],"C":[],"UI/A":["B","C"]})");
}

TEST_F(PackBundlesTest, RefusesWhatCouldNotBeLoaded) {
  struct Case {
    std::string file, content, fault;
  };
  const std::string png = SolidPng(1, 1);
  // Each case adds one file to a bundle A that is sound without it. References leave out the
  // extension, so sub/wall.txt clashes with wall.png. The wide picture takes at least 4097 pixels
  // once its edge is repeated on both sides.
  const Case cases[] = {
      {"bundles/B.bundle/b.json", Refers("absent"), "B.bundle/b.json: list[0].field: there is no \"absent\""},
      {"bundles/B.bundle/b.json", Refers("Nowhere:wall"), "there is no"},
      {"bundles/B.bundle/b.json", Refers("A:Icons#gem"), "there is no"},
      {"bundles/B.bundle/b.json", Refers("A:wall#part"), "there is no"},
      {"bundles/B.bundle/b.json", Refers("@Art/logo"), "there is no"},
      {"bundles/B.bundle/b.json", "{", "B.bundle/b.json"},
      {"builtin/panel.json", Refers("A:wall"), "cannot refer to a bundle"},
      {"bundles/A.bundle/sub/wall.txt", "", "has the same name as"},
      {"bundles/A.bundle/Icons.json", "{}", "is taken"},
      {"bundles/A.bundle/Icons.atlas/bad.png", "text", "Icons.atlas: bad.png: not a PNG"},
      {"bundles/A.bundle/Icons.atlas/wide.png", SolidPng(4095, 1), "do not fit"},
      {"bundles/A.bundle/Icons.atlas/atlas.json", R"({"sprites": {"gem": {}}})", "sprites.gem"},
      {"bundles/A.bundle/Icons.atlas/atlas.json", R"({"sprites": {"coin": {"boarder": 1}}})", "coin.boarder"},
      {"bundles/stray.png", png, "lies in no"},
      {"bundles/A/Sub.bundle/x.png", png, "needs this name"},
      {"bundles/builtin/x.bundle/x.png", png, "needs this name"},
      {"bundles/a:b.bundle/x.png", png, "cannot hold"},
  };
  for (const auto& [file, content, fault] : cases) {
    const BundleContent files = {
        {"bundles/A.bundle/wall.png", png}, {"bundles/A.bundle/Icons.atlas/coin.png", png}, {file, content}};
    EXPECT_THAT([&] { Build(files); }, testing::ThrowsMessage<PackError>(testing::HasSubstr(fault))) << file;
  }
}

TEST_F(PackBundlesTest, AtlasKeepsEveryPictureWithItsEdgeRepeated) {
  BundleContent files = {{"bundles/UI/Atlas.bundle/Icons_en.atlas/atlas.json",
                          R"({"orgAtlasName": "Icons", "splitAlpha": true, "pixelsPerUnit": 50,
                              "sprites": {"7": {"border": [1, 2, 3, 4]}}})"}};
  // Sizes and colours differ from picture to picture, so a swapped or overlapping one shows.
  // Picture 7 is 7 by 18 with red and alpha both 7.
  for (uint8_t i = 1; i <= 20; ++i)
    files["bundles/UI/Atlas.bundle/Icons_en.atlas/" + std::to_string(i) + ".png"] = SolidPng(i, 25 - i, {i, 0, 0, i});
  Build(files);

  const auto atlas = Open("UI/Atlas")->Load<TPAtlas>("Icons_en");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->atlasName + " " + atlas->orgAtlasName + " " + atlas->atlasPath, "Icons_en Icons UI/Atlas");
  EXPECT_EQ(atlas->GetSprite("7")->border.w, 4);
  // Sprite 8 is not listed in atlas.json, so its 50 comes from the setting for the whole atlas.
  EXPECT_EQ(atlas->GetSprite("8")->pixelsPerUnit, 50);
  for (int i = 1; i <= 20; ++i) {
    const TPSpriteData& data = *atlas->GetSpriteData(std::to_string(i));
    const Rect rect = data.sprite->rect;
    EXPECT_EQ(data.GetSpriteSize(), (Vector2{1.0f * i, 25.0f - i}));
    EXPECT_EQ(rect.size(), data.GetSpriteSize());
    // The loops go one pixel past the picture on all four sides. A picture 18 high at y 10 is
    // checked from row 9 to row 28.
    for (int y = static_cast<int>(rect.y) - 1; y <= rect.yMax(); ++y) {
      for (int x = static_cast<int>(rect.x) - 1; x <= rect.xMax(); ++x) {
        const uint8_t* color = atlas->mainTexture->bitmap().at(x, y);
        // With splitAlpha the main texture is opaque and the alpha value moves to the red channel
        // of the second texture, at the same place. ASSERT ends the test at the first wrong pixel
        // instead of reporting thousands.
        ASSERT_TRUE(color[0] == i && color[3] == 255 && data.sprite->alphaTexture->bitmap().at(x, y)[0] == i) << i;
      }
    }
  }
}

TEST_F(PackBundlesTest, BaseBundlesAreKeptCheckedAndSealedAnew) {
  Build({{"bundles/A.bundle/a.json", Refers("B:b")}, {"bundles/B.bundle/b.txt", ""}}, "base");
  // A bundle that the base already has may not come again with other content.
  EXPECT_THROW(Build({{"bundles/B.bundle/other.txt", ""}}, "out", "base"), PackError);

  Build({{"bundles/C.bundle/c.json", Refers("A:a")}}, "out", "base");
  EXPECT_EQ(Manifest(), R"({"A":["B"],"B":[],"C":["A","B"]})");
  // Under an unchanged seal the base's bundle is taken over byte for byte.
  EXPECT_EQ(ReadFile(folder / "out/A"), ReadFile(folder / "base/A"));

  // Another offset and key mean that B, which comes from the base alone, has to be sealed again,
  // or Open could not read it with the new seal.
  Build({{"builtin/Internal/Env/env.json", R"({"ABFileOffset": 9, "ABEncryptKey": "another"})"}}, "out", "base");
  EXPECT_TRUE(Open("B")->LoadAsset("b"));
}

}  // namespace
}  // namespace vostrel

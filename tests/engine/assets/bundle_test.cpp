/*
 * Builds small bundles in memory, loads assets from them and checks both the results and the exact
 * error lines. `MakeBundle` writes the given files in the bundle format and reads them straight
 * back, so each load passes through the real format without touching the disk. Two types defined
 * here, a component and a stored asset, carry references, and a third records where it was
 * decoded. Asynchronous results and scene changes arrive only when `RunFrames` is called. The
 * bundle key, the built-in folder and the embedded files are set through static calls and are not
 * tied to one bundle.
 */
#include "engine/assets/bundle.h"

#include <thread>

#include <gmock/gmock.h>

#include "engine/assets/asset_loader.h"
#include "engine/assets/builtin.h"
#include "engine/assets/bundle_file.h"
#include "engine/assets/material.h"
#include "engine/assets/sprite.h"
#include "engine/assets/text_asset.h"
#include "engine/scene/instancing.h"
#include "engine/scene/scenes.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/test_bundles.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using namespace std::string_literals;

// Gives the reference tests a component with a single asset field, so that an error path such as
// `components[0].sprite` can be predicted.
struct Poster : Component {
  void Fields(FieldList& fields) override { fields("sprite", sprite); }
  std::shared_ptr<Sprite> sprite;
};
const ComponentRegistration<Poster> kPoster{"Poster"};

struct Recipe : Asset {
  void Fields(FieldList& fields) {
    fields("portions", portions);
    fields("uses", uses);
  }
  int portions = 1;
  // The base type lets a recipe refer to an asset of another kind or to another recipe, which the
  // tests for loops and for asynchronous loads need.
  std::shared_ptr<Asset> uses;
};
const StoredAssetRegistration<Recipe> kRecipe;

/// Remembers which thread decoded it.
struct Probe : Asset {
  Probe() { ++decodeCount; }
  // Atomic because probes may be constructed on a loading thread while the test reads the count on
  // its own.
  static inline std::atomic<int> decodeCount = 0;
  // The initializer runs within the constructor, so it records the thread that creates the probe.
  std::thread::id decodedOn = std::this_thread::get_id();
};
// Loading has two stages. The outer function does the decoding and creates the probe; the builder
// it returns merely hands that probe over. The recorded thread is therefore that of the first
// stage.
const AssetLoaderRegistration kProbe(".probe", [](AssetFile&) -> AssetBuilder {
  return [probe = std::make_shared<Probe>()](AssetLinks&) { return probe; };
});

std::shared_ptr<Bundle> MakeBundle(const std::string& name, const BundleContent& files) {
  return std::make_shared<Bundle>(name, ReadBundleFile(WriteBundleFile(files, {}), {}));
}

// The closing quote and brackets follow the reference directly, so the reference is pasted in
// unescaped and must not contain quotes or backslashes.
std::string PosterOf(const std::string& reference) {
  return R"({"components": [{"type": "Poster", "sprite": {"ref": ")" + reference + R"("}}]})";
}

std::string RecipeUsing(const std::string& reference) {
  return R"({"type": "Recipe", "uses": {"ref": ")" + reference + R"("}})";
}

TEST(Bundle, OpensOnlyAtItsOffsetUnderItsKeyAndUndamaged) {
  const TempFolder folder;
  const BundleContent files = {{"secret.txt", "the treasure is here"}};
  // The 4 is the offset at which the bundle starts within the file; `Open` has to be given the
  // same number.
  const std::string bytes = WriteBundleFile(files, {4, "key"});
  EXPECT_EQ(bytes, WriteBundleFile(files, {4, "key"}));
  EXPECT_EQ(bytes.find("secret"), bytes.npos);
  const std::string path = folder.Write("b", bytes);

  // The order of these calls counts: the key is kept between them, so the first attempt runs
  // before this test sets one, the second under a wrong one and the third under the right one.
  EXPECT_FALSE(Bundle::Open("b", path, 4));
  Bundle::SetKey("other");
  EXPECT_FALSE(Bundle::Open("b", path, 4));
  Bundle::SetKey("key");
  EXPECT_EQ(Bundle::Open("b", path, 4)->Load<TextAsset>("secret")->text(), "the treasure is here");
  for (uint64_t offset : {0, 5, 100'000}) EXPECT_FALSE(Bundle::Open("b", path, offset)) << offset;

  // Flipping a single bit in the middle must be enough for a refusal. The loop adds a file one
  // byte short, one cut down to nine bytes and an empty one.
  std::string flipped = bytes;
  flipped[bytes.size() / 2] ^= 1;
  for (const std::string& damaged : {flipped, bytes.substr(0, bytes.size() - 1), bytes.substr(0, 9), std::string()})
    EXPECT_FALSE(Bundle::Open("b", folder.Write("b", damaged), 4));
  EXPECT_FALSE(Bundle::Open("b", folder / "absent", 4));
}

TEST(Bundle, GivesOneAssetForANameAndNoneForAWrongType) {
  Bitmap picture = Bitmap::Blank(1, 2);
  // Marking one pixel of a picture two rows high means that the comparison of bytes below would
  // also notice swapped rows.
  picture.at(0, 0)[0] = 200;
  // The file named `wall.png.json` is no asset of its own here but holds the settings of the
  // picture beside it, which is where the Repeat below comes from.
  const auto bundle = MakeBundle("b", {{"art/wall.png", EncodePng(picture)},
                                       {"art/wall.png.json", R"({"wrap": "Repeat"})"},
                                       {"soup.json", R"({"type": "Recipe", "portions": 3})"}});
  const auto wall = bundle->Load<Texture>("wall");
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall, bundle->Load<Texture>("wall"));
  EXPECT_EQ(wall->name(), "wall");
  EXPECT_EQ(wall->bitmap().bytes, picture.bytes);
  EXPECT_EQ(wall->wrap(), TextureWrap::Repeat);
  EXPECT_EQ(bundle->Load<Recipe>("soup")->portions, 3);
  // An asset goes by its file name without folder and extension, and upper and lower case differ.
  // Asking for another type than the stored one gives null.
  EXPECT_FALSE(bundle->Load<Material>("wall"));
  EXPECT_FALSE(bundle->LoadAsset("wall.png"));
  EXPECT_FALSE(bundle->LoadAsset("Wall"));
}

TEST(Bundle, ReferencesReachOwnOtherAndBuiltInAssetsAndCopiesOutlastTheBundles) {
  const TempFolder builtins;
  builtins.Write("Art/logo.png", SolidPng(3, 3));
  Builtin::SetFolder(builtins.path());
  auto common = MakeBundle("UI/Common", {{"button.png", SolidPng(2, 2)}});
  // The three posters cover the forms of a reference: a bare name for the same bundle, a bundle
  // name before a colon for another one, and @ for a built-in asset. `#sprite` asks for the sprite
  // that belongs to a texture.
  auto login = MakeBundle("UI/Login", {{"own.png", SolidPng(8, 4)},
                                       {"cut.json", R"({"type": "Sprite", "texture": {"ref": "own"},
                                                        "rect": [4, 0, 4, 2], "border": [1, 0, 1, 0]})"},
                                       {"A.json", PosterOf("cut")},
                                       {"B.json", PosterOf("UI/Common:button#sprite")},
                                       {"C.json", PosterOf("@Art/logo#sprite")}});
  const auto spriteOf = [&](const char* name) {
    // Each call creates another copy in the scene. The raw pointer stays valid because that copy
    // keeps its sprite alive.
    return Instantiate(*login->Load<Template>(name)->root())->GetComponent<Poster>()->sprite.get();
  };
  // The rectangle is in pixels of an 8 by 4 texture: 4/8, 0/4, 4/8 and 2/4 give 0.5, 0, 0.5 and
  // 0.5.
  EXPECT_EQ(spriteOf("A")->uvRect(), (Rect{0.5f, 0, 0.5f, 0.5f}));
  EXPECT_EQ(spriteOf("A")->border.z, 1);
  EXPECT_EQ(spriteOf("C")->texture, Builtin::Load<Texture>("Art/logo"));
  const Sprite* button = spriteOf("B");
  EXPECT_EQ(button->texture, common->Load<Texture>("button"));

  // A weak handle watches the template's object without keeping it alive. It has to read as empty
  // once the bundles are dropped and frames have run, while the copy still holds the button's
  // sprite and texture.
  const Weak<SceneObject> original = login->Load<Template>("B")->root();
  EXPECT_EQ(original->name(), "B");
  common.reset();
  login.reset();
  RunFrames();
  EXPECT_FALSE(original);
  EXPECT_EQ(button->texture->width(), 2);
}

TEST(Bundle, ReferenceIntoAClosedBundleStaysEmpty) {
  const LogCapture log;
  // The temporary bundle ends with this statement, so the template must live on without it. The
  // unresolved reference costs one error line and leaves the field empty, but does not make the
  // load fail.
  const auto asset = MakeBundle("b", {{"A.json", PosterOf("gone:x#sprite")}})->Load<Template>("A");
  ASSERT_TRUE(asset);
  EXPECT_FALSE(asset->root()->GetComponent<Poster>()->sprite);
  EXPECT_THAT(log.errors(), ElementsAre("Bundle b, asset A: refers to the bundle gone, which is not open"));
}

TEST(Bundle, MalformedAssetIsOneLineThatNamesBundleAssetAndField) {
  struct Case {
    std::string file, content, fault;
  };
  // The `s` suffix keeps the NUL characters within the strings. The scene text before the first
  // NUL is 32 characters long, hence column 33; the next one is 18 long, hence column 19. The loop
  // case works because loop.json in turn uses x. The picture cut at 45 bytes still has its
  // signature and header chunk, 8 + 25 bytes, and breaks off after them.
  const Case cases[] = {
      {"x.json", "{", ""},
      {"x.png", SolidPng(9, 9).substr(0, 45), "damaged"},
      {"x.png", WithWrongPixelChecksum(SolidPng(9, 9)), "damaged"},
      {"x.png", SolidPng(kMaxTextureSize + 1, 1), "4096"},
      {"x.doc", "", "unknown kind of asset \".doc\""},
      {"x.json", R"({"type": "Recipe", "portions": "two"})", "portions"},
      {"x.json", PosterOf("absent"), "components[0].sprite: there is no \"absent\""},
      {"x.json", PosterOf("wall#nothing"), "components[0].sprite: there is no"},
      {"x.json", PosterOf("wall"), "components[0].sprite: that asset is no Sprite"},
      {"x.json", RecipeUsing("loop"), "uses: Bundle UI/B, asset x: it refers to itself"},
      {"x.json", R"({"type": "Sprite", "texture": {"ref": "wall"}, "rect": [1, 0, 2, 2]})", "rect: "},
      {"x.json", R"({"type": "Material", "shader": "None"})", "shader: "},
      {"x.json", R"({"type": "Scene", "objects": [{}, {"scale": 1}]})", "objects[1].scale"},
      {"x.json", R"({"type": "Scene", "objects": []})" + "\0x"s, "line 1, column 33: a NUL byte"},
      {"x.json", R"({"components": []})" + "\0{}"s, "line 1, column 19: a NUL byte"},
      {"x.json", R"({"type": "Recipe", "portions": 2})" + "\n\0"s, "line 2, column 1: a NUL byte"},
      {"x.json", R"({"type": "Recipe", "foo\u0000bar": 2})", "foo\\u0000bar: there is no such field"},
      {"x.json", R"({"components": [{"type": "Poster", "foo\u0000bar": 1}]})",
       "components[0].foo\\u0000bar: there is no such field"},
  };
  for (const auto& [file, content, fault] : cases) {
    const auto bundle =
        MakeBundle("UI/B", {{file, content}, {"wall.png", SolidPng(2, 2)}, {"loop.json", RecipeUsing("x")}});
    const LogCapture log;
    EXPECT_FALSE(bundle->LoadAsset("x")) << content;
    const auto request = bundle->LoadAssetAsync("x");
    RunFrames();
    EXPECT_FALSE(request->asset());
    const auto line = AllOf(testing::StartsWith("Bundle UI/B, asset x: "), HasSubstr(fault));
    // The same line is expected twice, once from the direct load and once from the asynchronous
    // one, so a failure is reported again for each attempt.
    EXPECT_THAT(log.errors(), ElementsAre(line, line));
    // The scene case fails at its second object, so this also checks that the first one has not
    // been left behind.
    EXPECT_EQ(SceneObject::count(), 0u);
  }
}

TEST(Bundle, ADamagedFileLoadsAsNullWithItsLineAndWhatRefersToItStillLoads) {
  // A name that does not exist makes the referring asset fail, as the test above shows; an asset
  // that exists but is damaged leaves just the field empty. `cut` fails in its own right, because
  // a sprite cannot do without its texture, and so the third poster ends up empty too.
  const auto bundle =
      MakeBundle("UI/B", {{"torn.png", WithWrongPixelChecksum(SolidPng(2, 2))},
                          {"broken.json", "{"},
                          {"good.png", SolidPng(2, 2)},
                          {"cut.json", R"({"type": "Sprite", "texture": {"ref": "torn"}})"},
                          {"Hall.json", R"({"type": "Scene", "objects": [)" + PosterOf("torn#sprite") + ", " +
                                            PosterOf("good#sprite") + ", " + PosterOf("cut") + "]}"},
                          {"soup.json", RecipeUsing("broken")}});
  {
    const LogCapture log;
    ASSERT_TRUE(bundle->LoadScene("Hall", LoadSceneMode::Single));
    const auto roots = Scenes::RootsOf("Hall");
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_FALSE(roots[0]->GetComponent<Poster>()->sprite);
    EXPECT_TRUE(roots[1]->GetComponent<Poster>()->sprite);
    EXPECT_FALSE(roots[2]->GetComponent<Poster>()->sprite);
    // The torn picture is reported where it is met: by the first poster and by `cut`. The third
    // line reports `cut` itself, with the reason it failed. The good sprite between them adds
    // nothing.
    EXPECT_THAT(log.errors(),
                ElementsAre("Bundle UI/B, asset Hall: objects[0].components[0].sprite: Bundle UI/B, asset torn: the "
                            "PNG picture is damaged",
                            "Bundle UI/B, asset cut: texture: Bundle UI/B, asset torn: the PNG picture is damaged",
                            "Bundle UI/B, asset Hall: objects[2].components[0].sprite: Bundle UI/B, asset cut: "
                            "texture: a sprite needs a texture"));
  }
  const LogCapture log;
  ASSERT_TRUE(bundle->Load<Recipe>("soup"));
  // This is the second load of soup, yet the list below expects one line, so asking again does not
  // repeat the message.
  EXPECT_FALSE(bundle->Load<Recipe>("soup")->uses);
  EXPECT_THAT(log.errors(), ElementsAre(AllOf(testing::StartsWith("Bundle UI/B, asset soup: uses: Bundle UI/B, asset "
                                                                  "broken: "))));
}

TEST(Bundle, AsynchronousLoadDecodesItsReferencesOffTheMainThreadAndReportsInTheNextFrame) {
  const auto other = MakeBundle("other", {{"deep.probe", ""}});
  auto bundle = MakeBundle("b", {{"top.json", RecipeUsing("other:deep")}});
  const auto first = bundle->LoadAssetAsync("top");
  const auto second = bundle->LoadAssetAsync("top");
  // The requests have to finish even though the caller has let go of the bundle.
  bundle.reset();
  EXPECT_FALSE(first->isDone());
  RunFrames();
  ASSERT_TRUE(first->isDone() && first->asset());
  EXPECT_EQ(first->asset(), second->asset());
  EXPECT_EQ(static_cast<Recipe&>(*first->asset()).uses, other->LoadAsset("deep"));
  // Loading the probe here gives the one already decoded for the recipe. Had this call decoded it
  // afresh, the thread would be this one and the count 2.
  EXPECT_NE(other->Load<Probe>("deep")->decodedOn, std::this_thread::get_id());
  EXPECT_EQ(Probe::decodeCount, 1) << "the two loads share the work";
}

TEST(Bundle, ScenesJoinOrReplaceThoseLoaded) {
  const auto bundle = MakeBundle("b", {{"Town.json", R"({"type": "Scene", "objects": [{"name": "Well"}, {}]})"},
                                       {"Cave.json", R"({"type": "Scene", "objects": []})"},
                                       {"Prop.json", "{}"}});
  EXPECT_TRUE(bundle->LoadScene("Cave", LoadSceneMode::Additive));
  bundle->LoadSceneAsync("Town", LoadSceneMode::Additive);
  EXPECT_FALSE(Scenes::IsLoaded("Town"));
  RunFrames();
  EXPECT_THAT(Scenes::loadedNames(), ElementsAre("Cave", "Town"));
  EXPECT_EQ(Scenes::RootsOf("Town").size(), 2u);
  // Prop is a template and not a scene, so the load fails. It must do so before the loaded scenes
  // are cleared, or Well would be gone.
  EXPECT_FALSE(bundle->LoadScene("Prop", LoadSceneMode::Single));
  EXPECT_TRUE(SceneObject::FindActive("Well"));

  // Cave is loaded already; a single load still ends with one Cave in the list and takes Town
  // away.
  EXPECT_TRUE(bundle->LoadScene("Cave", LoadSceneMode::Single));
  EXPECT_THAT(Scenes::loadedNames(), ElementsAre("Cave"));
  EXPECT_FALSE(SceneObject::FindActive("Well"));
}

TEST(Builtin, GoesByPathWithoutExtensionAndTheFolderHidesWhatIsEmbedded) {
  const TempFolder folder;
  folder.Write("in/Text/a.txt", "from the folder");
  // Exists so that `../outside` below names a real file, which the lookup must nevertheless not
  // reach.
  folder.Write("outside.txt", "");
  // Has another extension than the file in the folder but the same path without it, so the two
  // compete for `Text/a`.
  Builtin::Embed("Text/a.ini", "hidden");
  Builtin::Embed("Text/b.txt", "embedded");
  Builtin::SetFolder(folder / "in");
  EXPECT_EQ(Builtin::ReadBytes("Text/a"), "from the folder");
  EXPECT_EQ(Builtin::Load<TextAsset>("Text/b")->text(), "embedded");
  for (const char* path : {"Text/a.txt", "a", "Text", "../outside", ""}) EXPECT_FALSE(Builtin::ReadBytes(path)) << path;
}

TEST(Material, LoadsItsValuesAndCountsOnlyRealChangesToItsOwnCopy) {
  Builtin::Embed("Shaders/Fx/Glow.glsl", "text");
  const auto bundle = MakeBundle("b", {{"noise.png", SolidPng(1, 1)}, {"glow.json", R"({
    "type": "Material", "shader": "Fx/Glow", "keywords": ["B", "A"],
    "properties": {"_Power": 2, "_Color": "#FF0000", "_Noise": {"ref": "noise"}}})"}});
  const auto shared = bundle->Load<Material>("glow");
  const int power = Shader::PropertyId("_Power");
  EXPECT_EQ(shared->shader()->name(), "Fx/Glow");
  EXPECT_EQ(shared->GetColor(Shader::PropertyId("_Color")), (Color{1, 0, 0, 1}));
  EXPECT_EQ(shared->GetTexture(Shader::PropertyId("_Noise")), bundle->Load<Texture>("noise"));
  EXPECT_THAT(shared->keywords(), ElementsAre("A", "B"));

  const auto own = shared->Clone();
  // Setting the value it already has and enabling a keyword already on leave the revision alone.
  // The three real changes that follow, one number and two keywords, raise it by 3.
  own->SetFloat(power, 2);
  own->EnableKeyword("A");
  EXPECT_EQ(own->revision(), shared->revision());
  own->SetFloat(power, 5);
  own->DisableKeyword("A");
  own->DisableKeyword("B");
  EXPECT_EQ(own->revision(), shared->revision() + 3);
  EXPECT_THAT(own->keywords(), IsEmpty());
  EXPECT_EQ(shared->GetFloat(power), 2);
}

}  // namespace
}  // namespace vostrel

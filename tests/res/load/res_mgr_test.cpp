/*
 * Checks how long ResMgr keeps bundles: loads count references, releases take them away, and a
 * bundle leaves the cache once its count is zero and neither a dependent bundle nor a running load
 * holds it. The fixture installs four small bundles; tests load from them, run frames for the
 * asynchronous part and compare what is still cached. Further tests cover BundleRef, relocation,
 * the dependency manifest, atlases and the materials of ShaderMgr.
 */
#include "res/load/res_mgr.h"

#include <filesystem>

#include <gmock/gmock.h>

#include "core/env/env.h"
#include "engine/assets/bundle_file.h"
#include "engine/assets/text_asset.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/scene/scenes.h"
#include "res/load/bundle_ref.h"
#include "res/load/dep_manifest.h"
#include "res/load/res_bundle_record.h"
#include "res/render/shader_mgr.h"
#include "res/render/tp_atlas_mgr.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/test_bundles.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Names = std::vector<std::string>;

/// A and B need Common; Top needs A, and so Common too.
class ResMgrTest : public testing::Test {
 protected:
  // The references inside the files make the dependencies: both sprites point at Common:wall, and
  // the scene's sprite at A:sprite.
  ResMgrTest() {
    const std::string sprite = R"({"type": "Sprite", "texture": {"ref": "Common:wall"}})";
    InstallBundles(package, {{"Common.bundle/wall.png", SolidPng(2, 2)},
                             {"A.bundle/sprite.json", sprite},
                             {"A.bundle/note.txt", "a"},
                             {"B.bundle/sprite.json", sprite},
                             {"B.bundle/note_en.txt", "b"},
                             {"B.bundle/Icons.atlas/coin.png", SolidPng(3, 2)},
                             {"Top.bundle/Town.json", R"({"type": "Scene", "objects": [{"name": "Well", "components":
                                 [{"type": "SpriteRenderer", "sprite": {"ref": "A:sprite"}}]}]})"}});
  }

  static Names Cached() {
    Names names;
    for (const char* name : {"A", "B", "Common", "Top"})
      if (ResMgr::GetCachedBundle(name)) names.push_back(name);
    return names;
  }
  static std::shared_ptr<Asset> Load(const char* path, const char* name) {
    return ResMgr::LoadAsset<Asset>(path, name).GetAsset();
  }
  void LoadAsync(const char* path, const char* name) {
    ResMgr::LoadAssetAsync<Sprite>(path, name, [this](auto sprite) { arrived.push_back(sprite); });
  }

  TestPackage package;
  LogCapture log;
  std::vector<std::shared_ptr<Sprite>> arrived;
};

TEST_F(ResMgrTest, BundleStaysWhileALoadOrADependantHoldsIt) {
  const auto sprite = ResMgr::LoadAsset<Sprite>("A", "sprite").GetAsset();
  Load("A", "note");
  Load("B", "sprite");
  EXPECT_EQ(Load("Common", "wall"), sprite->texture);

  // The counts start at A 2, B 1 and Common 1. The first release leaves A at 1, the second drops
  // it and the third finds nothing to take; Common stays for B and then for its own load. Releases
  // go by bundle, so the asset name does not matter.
  const std::pair<const char*, Names> releases[] = {
      {"A", {"A", "B", "Common"}}, {"A", {"B", "Common"}}, {"A", {"B", "Common"}}, {"B", {"Common"}}, {"Common", {}}};
  for (const auto& [path, cached] : releases) {
    ResMgr::ReleaseBundleRef(path, "any");
    EXPECT_EQ(Cached(), cached) << path;
  }
  EXPECT_EQ(sprite->texture->width(), 2);
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(ResMgrTest, SurplusReleasesStopAtZero) {
  Load("A", "note");
  // Common is cached for A but has no count of its own. Were this to take it to -1, the load below
  // would only bring it back to 0, and Common would go with A.
  ResMgr::ReleaseBundleRef("Common", "wall");
  Load("Common", "wall");
  ResMgr::ReleaseBundleRef("A", "note");
  EXPECT_THAT(Cached(), ElementsAre("Common"));
}

TEST_F(ResMgrTest, SceneLoadCountsAReferenceAndItsReleaseUnlinksEveryLevel) {
  Load("A", "note");
  SceneOperation& op = ResMgr::LoadSceneAsync("Top", "Town", LoadSceneMode::Additive);
  // A now has a count of 0, yet stays because Top, whose scene is still loading, needs it.
  ResMgr::ReleaseBundleRef("A", "note");
  EXPECT_FALSE(op.IsDone());
  RunFrames();
  EXPECT_TRUE(op.IsDone());
  // No result is taken here, so the operation is given back by hand. The reference on Top is
  // separate and stays until its own release.
  op.Release();
  EXPECT_EQ(Scenes::RootsOf("Town").size(), 1u);
  EXPECT_THAT(Cached(), ElementsAre("A", "Common", "Top"));
  ResMgr::ReleaseBundleRef("Top", "Town");
  EXPECT_THAT(Cached(), IsEmpty());
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(ResMgrTest, SynchronousSceneLoadCountsAReferenceEvenForAMiss) {
  const auto load = [](const char* name) {
    SceneOperation& op = *ObjPool::Get<SceneOperation>();
    op.resLoadParam().Init("Top", name, false);
    ResMgr::ExecuteLoadOp(op);
    return op.GetAsset();
  };
  EXPECT_EQ(load("Town"), "Town");
  EXPECT_EQ(load("Nowhere"), std::nullopt);
  EXPECT_EQ(ResMgr::GetCachedBundle("Top")->refCount(), 2);
}

TEST_F(ResMgrTest, CallbacksGetTheAssetAndTheCallersValues) {
  Names calls;
  const auto note = [&](std::shared_ptr<TextAsset> text, int number, std::string word) {
    calls.push_back(Format("{0} {1} {2}", text ? text->text() : "none", number, word));
  };
  const Weak<LoadOperation> op = ResMgr::LoadAssetAsync<TextAsset>("A", "note", note, 1, std::string("later"));
  // The asset exists but is a sprite, so a request for text gets null and, being asynchronous,
  // counts nothing.
  ResMgr::LoadAssetAsync<TextAsset>("A", "sprite", note, 2, std::string("mistyped"));
  ResMgr::LoadAsset<TextAsset>("A", "note", note, 3, std::string("now"));
  EXPECT_FALSE(op->IsDone());
  RunFrames(2);
  // The synchronous call runs its callback before it returns and so overtakes the two requests
  // made earlier.
  EXPECT_THAT(calls, ElementsAre("a 3 now", "a 1 later", "none 2 mistyped"));
  EXPECT_FALSE(op);
  EXPECT_EQ(ResMgr::GetCachedBundle("A")->refCount(), 2);
}

TEST_F(ResMgrTest, OnlyASynchronousMissCountsAReference) {
  EXPECT_FALSE(Load("A", "absent"));
  LoadAsync("A", "absent");
  RunFrames();
  EXPECT_THAT(arrived, ElementsAre(nullptr));
  EXPECT_EQ(ResMgr::GetCachedBundle("A")->refCount(), 1);
  EXPECT_EQ(log.Count("Asset load failed：bundle:A, astName:absent"), 2);
}

TEST_F(ResMgrTest, AHeldReferenceIsGivenBackOnceWhereverItIsMoved) {
  const auto count = [] { return ResMgr::GetCachedBundle("A")->refCount(); };
  auto [note, first] = ResMgr::TryLoadAsset<TextAsset>("A", "note");
  auto [sprite, second] = ResMgr::TryLoadAsset<Sprite>("A", "sprite");
  ASSERT_TRUE(note && sprite && first && second);
  std::vector<BundleRef> held;
  held.push_back(std::move(first));
  // Adds eight empty references and may move the held one to new memory. After the move to `last`,
  // clearing the vector must give nothing back.
  held.resize(9);
  BundleRef last = std::move(held.front());
  held.clear();
  EXPECT_EQ(count(), 2) << "what was moved from gives nothing back";

  last = std::move(second);
  EXPECT_EQ(count(), 1) << "an assignment gives back what it replaces";
  last.Reset();
  last.Reset();
  EXPECT_THAT(Cached(), IsEmpty());

  // A synchronous miss through LoadAsset leaves a reference to release; here none is left by the
  // time the result arrives.
  EXPECT_FALSE(ResMgr::TryLoadAsset<TextAsset>("A", "absent").bundle);
  EXPECT_THAT(Cached(), IsEmpty()) << "a miss comes with no reference";
}

TEST_F(ResMgrTest, AReferenceFromALoadIsHeldExactlyWhenTheLoadCountedOne) {
  // Holds A at 1 through all rows, so the bundle stays cached and its count can be read after
  // `kept` is reset.
  Load("A", "note");
  struct Case {
    bool isAsync;
    std::string name;
  };
  for (const auto& [isAsync, name] : {Case{false, "note"}, {false, "absent"}, {true, "note"}, {true, "absent"}}) {
    BundleRef kept;
    const auto keep = [&](std::shared_ptr<TextAsset> text) {
      // How the load was made and whether it found the asset decide if there is a reference to
      // give back: just the asynchronous miss has none.
      kept = BundleRef::OfLoad("A", name, isAsync, text != nullptr);
    };
    if (isAsync) {
      ResMgr::LoadAssetAsync<TextAsset>("A", name, keep);
    } else {
      ResMgr::LoadAsset<TextAsset>("A", name, keep);
    }
    RunFrames();
    EXPECT_EQ(ResMgr::GetCachedBundle("A")->refCount(), kept ? 2 : 1) << isAsync << name;
    EXPECT_EQ(static_cast<bool>(kept), !isAsync || name == "note") << isAsync << name;
    kept.Reset();
    EXPECT_EQ(ResMgr::GetCachedBundle("A")->refCount(), 1) << isAsync << name;
  }
}

TEST_F(ResMgrTest, ReleaseUnderAnAsynchronousLoadWaitsForIt) {
  struct Case {
    bool loadedBefore;
    const char* name;
    Names cachedAfter;
  };
  // In the first row the release takes the note's count and the miss adds none. In the second it
  // uses up the reference of the load itself, so the bundle goes once the sprite has come. In the
  // third, two counts less one leave 1; that row stands last because its bundles stay cached.
  for (const auto& [loadedBefore, name, cachedAfter] :
       {Case{true, "absent", {}}, Case{false, "sprite", {}}, Case{true, "sprite", {"A", "Common"}}}) {
    if (loadedBefore) Load("A", "note");
    LoadAsync("A", name);
    ResMgr::ReleaseBundleRef("A", "note");
    EXPECT_THAT(Cached(), ElementsAre("A", "Common"));
    RunFrames();
    EXPECT_EQ(arrived.back() != nullptr, name == std::string("sprite"));
    EXPECT_EQ(Cached(), cachedAfter) << loadedBefore << name;
  }
  EXPECT_EQ(ResMgr::GetCachedBundle("A")->refCount(), 1);
}

TEST_F(ResMgrTest, BundleThatDoesNotOpenAnswersAtOnceAndHoldsNoDependency) {
  WriteFile(package.packageFolder() + "/A", "damaged");
  // No frame runs before the check: a bundle that does not open is answered within the call.
  // Common, which A needs, must not stay cached for it.
  LoadAsync("A", "sprite");
  EXPECT_THAT(arrived, ElementsAre(nullptr));
  EXPECT_THAT(Cached(), IsEmpty());
  SceneOperation& scene = ResMgr::LoadSceneAsync("Nowhere", "Town", LoadSceneMode::Additive);
  EXPECT_TRUE(scene.IsDone());
  EXPECT_THAT(
      log.errors(),
      ElementsAre("[ResMgr] cached bundle is null!", "[ResourceOperation] Load asset bundle error：Asset:A/sprite",
                  "[ResMgr] cached bundle is null!", "[SceneOperation] LoadAssetError Asset:Nowhere/Town"));
}

TEST_F(ResMgrTest, LoadGoesOnWithoutAMissingDependency) {
  std::filesystem::remove(package.packageFolder() + "/Common");
  EXPECT_TRUE(Load("A", "note"));
  EXPECT_THAT(log.errors(), ElementsAre("[ResMgr] cached bundle is null!"));
}

TEST_F(ResMgrTest, LoadAndReleaseFollowTheRelocationHookAndPreferTheCachedFile) {
  // Load and release both pass through the hook, so a caller names A in both and the count on B
  // comes out even.
  ResMgr::SetResRelocateHook([](std::string_view, std::string_view, std::string& path, std::string& name) {
    path = "B";
    name += "_en";
  });
  WriteFile(Env::Path::dataPath() + "B", WriteBundleFile({{"note_en.txt", "updated"}}, {4, Env().ABEncryptKey}));
  EXPECT_EQ(ResMgr::LoadAsset<TextAsset>("A", "note").GetAsset()->text(), "updated");
  ResMgr::ReleaseBundleRef("", "");
  EXPECT_THAT(Cached(), ElementsAre("B", "Common"));
  ResMgr::ReleaseBundleRef("A", "note");
  EXPECT_THAT(Cached(), IsEmpty());
}

TEST_F(ResMgrTest, MissingOrMalformedManifestIsAnErrorLineAndEmpty) {
  EXPECT_EQ(*DepManifest::GetDepBundles("Top"), (Names{"A", "Common"}));
  EXPECT_FALSE(DepManifest::GetDepBundles("top"));
  // In the third row a single dependency that is no string empties the whole manifest, the entry
  // for A included. The row without text removes the file instead.
  for (const char* text : {"{", "[]", R"({"A": ["B"], "Top": [1]})", ""}) {
    const std::string path = package.SetScrambled("abd.json", text);
    if (!*text) std::filesystem::remove(path);
    log.Clear();
    DepManifest::Load();
    EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("abd.json"))) << text;
    EXPECT_FALSE(DepManifest::GetDepBundles("A"));
  }
}

TEST_F(ResMgrTest, AtlasesAreKeptByNameAlone) {
  EXPECT_FALSE(TPAtlasMgr::GetAtlasSprite("A", "Icons", "coin"));
  // The miss in A was not remembered, or this would fail under the same atlas name. Once loaded
  // from B, Icons is handed out for A as well.
  EXPECT_EQ(TPAtlasMgr::GetAtlasSprite("B", "Icons", "coin")->rect.size(), (Vector2{3, 2}));
  EXPECT_EQ(TPAtlasMgr::LoadAtlas("A", "Icons")->atlasPath, "B");
  log.Clear();
  EXPECT_FALSE(TPAtlasMgr::GetAtlasSprite("B", "Icons", "gem"));
  EXPECT_THAT(log.errors(), ElementsAre("[TPAtlasMgr] Atlas[B/Icons] not find sprite:name = gem"));
}

// Does without the fixture, whose constructor would install bundles before these settings are
// written.
TEST(ResMgr, BundlesFollowTheOffsetAndKeyOfTheSettings) {
  const TestPackage package;
  package.SetBuiltin("Internal/Env/env.json", R"({"ABFileOffset": 0, "ABEncryptKey": ""})");
  InstallBundles(package, {{"A.bundle/note.txt", "a"}});
  // PK opens a zip archive, so with an offset of 0 nothing stands before it.
  EXPECT_TRUE(ReadFile(package.packageFolder() + "/A")->starts_with("PK"));
  EXPECT_TRUE(ResMgr::LoadAsset<TextAsset>("A", "note").GetAsset());
}

TEST(ShaderMgr, ReusesReleasedMaterialsInOrderAndSharesOne) {
  const auto first = ShaderMgr::GetMaterial(ShaderMgr::SpriteUV);
  const auto second = ShaderMgr::GetMaterial(ShaderMgr::SpriteUV);
  EXPECT_NE(first, second);
  first->SetFloat(ShaderMgr::ID_SPEEDX, 3);
  ShaderMgr::ReleaseMaterial(first);
  ShaderMgr::ReleaseMaterial(second);
  // The material released first comes back first and still carries the value set by its last user,
  // so a new user has to set what it relies on.
  EXPECT_EQ(ShaderMgr::GetMaterial(ShaderMgr::SpriteUV)->GetFloat(ShaderMgr::ID_SPEEDX), 3);
  // Takes `second`, the one still idle, and hands the same one to the next caller too.
  EXPECT_EQ(ShaderMgr::GetShadedMaterial(ShaderMgr::SpriteUV), second);
  EXPECT_EQ(ShaderMgr::GetShadedMaterial(ShaderMgr::SpriteUV), second);

  const auto shaderless = ShaderMgr::GetMaterial("Unknown");
  EXPECT_FALSE(shaderless->shader());
  ShaderMgr::ReleaseMaterial(shaderless);
}

}  // namespace
}  // namespace vostrel

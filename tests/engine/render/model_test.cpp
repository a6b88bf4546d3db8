/*
 * Loads glTF files and JSON templates through Builtin, puts them in a scene and judges the result
 * by screen pixels, by the components made or by the error lines logged. Show turns a path into a
 * live object or null, LookFrom sets up the screen and camera, and PixelAt links a world point to
 * a colour. The folder set on Builtin is shared state, so it has to be set before a path is
 * loaded. World x is the file's x negated, which decides where the tests look for a model.
 */
#include <cstring>
#include <filesystem>

#include "engine/assets/builtin.h"
#include "engine/assets/material.h"
#include "engine/assets/shader.h"
#include "engine/assets/template.h"
#include "engine/base/files.h"
#include "engine/render/animator.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/instancing.h"
#include "stage.h"
#include "support/folders.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* kForeignModels = "/usr/share/assimp/models/glTF2";

// Gives null when the load yields no template, so a test for a refused file can simply expect a
// false result.
SceneObject* Show(std::string_view path) {
  const auto model = Builtin::Load<Template>(path);
  return model ? Instantiate(*model->root()) : nullptr;
}

// The folder stays set afterwards, so a later Show in the same test also reads from the foreign
// models.
SceneObject* ShowForeign(std::string_view path) {
  Builtin::SetFolder(kForeignModels);
  return Show(path);
}

// The blue background stands for "nothing drawn here": tests compare with it or count it to find
// what a model leaves uncovered.
Camera* LookFrom(Vector3 position, Vector3 target) {
  Screen::SetSize(200, 200);
  auto* camera = Spawn<Camera>(position);
  camera->transform()->LookAt(target);
  camera->SetBackgroundColor(ToColor(kBlue));
  return camera;
}

// Takes a new picture on each call, so it sees changes made since the last one. The point must
// project onto the 200 by 200 screen.
Color32 PixelAt(const Camera& camera, Vector3 point) {
  const Vector3 place = camera.WorldToScreenPoint(point);
  return Picture::OfScreen().at(FloorToInt(place.x), FloorToInt(place.y));
}

/// A cube of side 1 in one colour.
MeshRenderer* ShowCube(Color32 color, Vector3 position, Vector3 scale = Vector3::kOne) {
  SceneObject* cube = ShowForeign("BoxTextured-glTF/BoxTextured");
  cube->transform()->SetPosition(position);
  cube->transform()->SetLocalScale(scale);
  auto* renderer = cube->GetComponentInChildren<MeshRenderer>();
  // The one-pixel texture replaces the box's own picture. LitSceneTest shows a red and a white
  // cube together, so the change must stay with this renderer.
  renderer->material()->SetTexture(Shader::PropertyId("_MainTex"), MakeTexture(1, {color}));
  return renderer;
}

TEST(Model, ATexturedBoxDrawsAlikeFromEveryKindOfFile) {
  LookFrom({1.2f, 1, 1.6f}, {});
  SceneObject* box = ShowForeign("BoxTextured-glTF-Binary/BoxTextured");
  ASSERT_TRUE(box);
  const Picture expected = Picture::OfScreen();
  // These counts keep the comparisons below meaningful, because two empty pictures would also have
  // zero differences.
  EXPECT_GT(expected.Count({92, 135, 39}, 20), 500) << "the green of its texture";
  EXPECT_GT(expected.Count({108, 173, 223}, 20), 500) << "the blue of its texture";
  for (const char* path : {"BoxTextured-glTF-Embedded/BoxTextured", "BoxTextured-glTF/BoxTextured"}) {
    // The old box must go first, or it would still be drawn in the same place as the next one.
    DestroyNow(box);
    box = ShowForeign(path);
    const auto texture =
        box->GetComponentInChildren<MeshRenderer>()->sharedMaterial()->GetTexture(Shader::PropertyId("_MainTex"));
    // The plain file's sampler mirrors every other face, where the other two repeat.
    if (texture->wrap() == TextureWrap::MirroredRepeat) {
      Picture::OfScreen().Save("mirrored_box");
      EXPECT_GT(Picture::OfScreen().CountDifferences(expected), 1000) << path;
      // Changes the loaded texture itself, so the picture taken next shows it and the mirrored
      // file must then match the reference exactly as well.
      texture->SetWrap(TextureWrap::Repeat);
    }
    EXPECT_EQ(Picture::OfScreen().CountDifferences(expected), 0) << path;
  }
}

TEST(Model, ASkinBendsWithItsClipAndWithBonesThatReplaceItsOwn) {
  const Camera& camera = *LookFrom({0, 1, 4}, {0, 1, 0});
  SceneObject* strip = ShowForeign("simple_skin/simple_skin");
  ASSERT_TRUE(strip);
  // The strip stands on the file's x from 0 to 1, and after a second its upper half points along the file's -x.
  const Vector3 top{-0.5f, 1.9f, 0};
  // With x negated, `top` is at the file's x 0.5, inside the upright strip, and `side` is at -0.9,
  // where only the bent half reaches. The two colours must therefore swap after a second.
  const Vector3 side{0.9f, 1.5f, 0};
  EXPECT_EQ(PixelAt(camera, top), kWhite);
  EXPECT_EQ(PixelAt(camera, side), kBlue);
  RunSeconds(1);
  EXPECT_EQ(PixelAt(camera, top), kBlue);
  EXPECT_EQ(PixelAt(camera, side), kWhite);
  Picture::OfScreen().Save("bent_skin");

  auto* skin = strip->GetComponentInChildren<SkinnedMeshRenderer>();
  Transform* bone = SceneObject::Create("bone")->transform();
  bone->SetPosition({1.5f, 1, 0});
  skin->SetRootBone(bone);
  // The new bone is upright and the clip does not move it, so the strip stands straight again
  // although its own joints are bent. It moves with the bone by 1.5 along x, which takes `top`
  // from -0.5 to 1.0. The second slot is deliberately null, and the upper half must still be
  // drawn.
  skin->SetBones({bone, nullptr});
  EXPECT_EQ(PixelAt(camera, top + Vector3{1.5f, 0, 0}), kWhite);
  EXPECT_EQ(PixelAt(camera, top), kBlue);
}

TEST(Model, EveryForeignFileDrawsOrIsRefusedWithOneErrorLine) {
  LookFrom({2, 2, 5}, {});
  Builtin::SetFolder(kForeignModels);
  std::vector<std::string> refused;
  int drawn = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kForeignModels)) {
    if (entry.path().extension() != ".gltf" && entry.path().extension() != ".glb") continue;
    // Built-in paths are relative to the folder and carry no extension, so both are stripped here.
    const std::string path = entry.path().lexically_relative(kForeignModels).replace_extension();
    // A new capture for each file keeps its errors apart from those of the files before it.
    const LogCapture log;
    SceneObject* model = Show(path);
    // Running and drawing happen while the log is captured, so a model that loads but complains
    // later fails too.
    RunFrames(3);
    Graphics::Capture();
    EXPECT_EQ(log.errors().size(), model ? 0U : 1U) << path;
    // Both branches have to be void for the conditional to compile; push_back already is.
    model ? void(++drawn) : refused.push_back(path);
    DestroyNow(model);
  }
  // The lower bound stops the test from passing when nearly everything is refused. The refused
  // list is only checked for the files that must be in it, so others may join it.
  EXPECT_GE(drawn, 20);
  EXPECT_THAT(refused, testing::IsSupersetOf({"IndexOutOfRange/IndexOutOfRange", "MissingBin/BoxTextured",
                                              "RecursiveNodes/RecursiveNodes", "IncorrectVertexArrays/Cube"}));
}

TEST(Model, AFileThatPromisesMoreThanItHoldsIsRefused) {
  const TempFolder folder;
  // The box without the end of its last chunk, and with the length in its header made to agree.
  std::string cut = *ReadFile(std::string(kForeignModels) + "/BoxTextured-glTF-Binary/BoxTextured.glb");
  // A binary glTF header holds the total length as a 32-bit number at byte 8, after the magic and
  // the version. Writing the new size there makes the header agree with the shortened file, so
  // only the last chunk's own length still claims the 8 bytes that are gone.
  cut.resize(cut.size() - 8);
  const auto length = static_cast<std::uint32_t>(cut.size());
  std::memcpy(&cut[8], &length, sizeof length);
  WriteFile(folder / "cut.glb", cut);
  // Either accessor alone would pass.
  WriteFile(folder / "hollow.gltf", R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1}}]}],
    "accessors": [{"componentType": 5126, "type": "VEC3", "count": 3},
                  {"componentType": 5126, "type": "VEC4", "count": 4194304}]})");
  Builtin::SetFolder(folder.path());

  const LogCapture log;
  EXPECT_FALSE(Show("cut"));
  // Its accessors name no buffer view, so a large count costs the file nothing: 4194304 elements
  // of four floats, 16 bytes each, promise 64 MiB from a few hundred characters.
  EXPECT_FALSE(Show("hollow"));
  // ElementsAre wants exactly these two errors in load order, so neither file may log a second
  // line.
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("cut short"), HasSubstr("too large")));
}

/// A square from -1 to 1 in the file's x and y, facing a camera on +z, whose texture coordinates run from 0 to 2 across
/// and down. Its picture is 2 by 2, unlit: red and green on top, blue and white below.
void WriteTiledSquare(const TempFolder& folder, std::string_view name, int wrapS, int wrapT) {
  // Four positions of three floats fill bytes 0 to 47 and four texture coordinates of two floats
  // bytes 48 to 79. The six 16-bit corners follow at byte 80 and end at 92. The offsets and
  // lengths in the JSON below repeat these numbers and must change with them.
  const float numbers[] = {-1, 1, 0, 1, 1, 0, 1, -1, 0, -1, -1, 0, 0, 0, 2, 0, 2, 2, 0, 2};
  const std::uint16_t corners[] = {0, 3, 1, 1, 3, 2};
  std::string buffer(reinterpret_cast<const char*>(numbers), sizeof numbers);
  buffer.append(reinterpret_cast<const char*>(corners), sizeof corners);
  folder.Write("square.bin", buffer);
  // MakeTexture takes rows from the bottom, so blue and white come first. In glTF the texture's v
  // starts at the top, which puts red at the square's upper left.
  folder.Write("square.png", EncodePng(MakeTexture(2, {kBlue, kWhite, kRed, kGreen})->bitmap()));
  // Nearest filtering keeps each quarter in one pure colour, which the exact colour comparison of
  // the caller depends on.
  const std::string sampler = R"({"magFilter": 9728, "minFilter": 9728, "wrapS": )" + std::to_string(wrapS) +
                              R"(, "wrapT": )" + std::to_string(wrapT) + "}";
  // Only this file differs between calls on one folder; the buffer and the picture are rewritten
  // with the same content.
  folder.Write(std::string(name) + ".gltf", R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}],
    "nodes": [{"mesh": 0}], "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "indices": 2,
      "material": 0}]}],
    "materials": [{"pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}, "doubleSided": true,
                   "alphaCutoff": 0.5, "extensions": {"KHR_materials_unlit": {}}}],
    "extensionsUsed": ["KHR_materials_unlit"],
    "textures": [{"sampler": 0, "source": 0}], "images": [{"uri": "square.png"}],
    "samplers": [)" + sampler + R"(],
    "buffers": [{"uri": "square.bin", "byteLength": 92}],
    "bufferViews": [{"buffer": 0, "byteLength": 80}, {"buffer": 0, "byteOffset": 80, "byteLength": 12}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": 4,
                   "min": [-1, -1, 0], "max": [1, 1, 0]},
                  {"bufferView": 0, "byteOffset": 48, "componentType": 5126, "type": "VEC2", "count": 4},
                  {"bufferView": 1, "componentType": 5123, "type": "SCALAR", "count": 6}]})");
}

TEST(Model, EachAxisOfATextureWrapsAsItsSamplerSays) {
  constexpr int kClamp = 33071, kMirror = 33648, kRepeat = 10497;
  // The square's quarters, row by row from the top, as the letters of their colours.
  struct Case {
    const char* name;
    int wrapS, wrapT;
    const char* quarters;
  };
  // Each letter is sampled in the middle of a quarter, at texture coordinates 0.25, 0.75, 1.25 and
  // 1.75. In the first case, mirroring across gives R G G R. Clamping down leaves the top row at
  // 0.25 and holds the lower texels from 0.75 on, hence three rows of BWWB.
  const Case cases[] = {
      {"mirror_clamp", kMirror, kClamp, "RGGR BWWB BWWB BWWB"},
      {"repeat_mirror", kRepeat, kMirror, "RGRG BWBW BWBW RGRG"},
      {"clamp_repeat", kClamp, kRepeat, "RGGG BWWW RGGG BWWW"},
  };
  const Camera& camera = *LookFrom({0, 0, 2.5f}, {});
  const TempFolder folder;
  for (const Case& each : cases) WriteTiledSquare(folder, each.name, each.wrapS, each.wrapT);
  Builtin::SetFolder(folder.path());
  for (const auto& [name, wrapS, wrapT, quarters] : cases) {
    SceneObject* square = Show(name);
    ASSERT_TRUE(square) << name;
    std::string seen;
    for (const float y : {0.75f, 0.25f, -0.25f, -0.75f}) {
      if (!seen.empty()) seen += ' ';
      for (const float x : {-0.75f, -0.25f, 0.25f, 0.75f}) {
        // The file's x is mirrored.
        const Color32 pixel = PixelAt(camera, {-x, y, 0});
        const std::pair<Color32, char> letters[] = {{kRed, 'R'}, {kGreen, 'G'}, {kBlue, 'B'}, {kWhite, 'W'}};
        const auto* letter = std::ranges::find_if(letters, [&](const auto& entry) { return entry.first == pixel; });
        // A colour that matches none of the four becomes '?', so a failure prints the whole
        // pattern and shows where it went wrong.
        seen += letter == std::end(letters) ? '?' : letter->second;
      }
    }
    EXPECT_EQ(seen, quarters) << name;
    Picture::OfScreen().Save(name);
    DestroyNow(square);
  }
}

// The two axes are read separately, since a loader that used one mode for both could still pass a
// check of wrap() alone. The wrongTypes files listed here must load, unlike those in the next
// test.
TEST(Model, TheForeignBoxesThatMirrorTheirTextureDoSoAcrossAndClampItUp) {
  LookFrom({1.2f, 1, 1.6f}, {});
  for (const char* path :
       {"BoxTextured-glTF/BoxTextured", "wrongTypes/badExtension", "wrongTypes/badNumber", "wrongTypes/badString"}) {
    SceneObject* box = ShowForeign(path);
    ASSERT_TRUE(box) << path;
    const auto texture =
        box->GetComponentInChildren<MeshRenderer>()->sharedMaterial()->GetTexture(Shader::PropertyId("_MainTex"));
    ASSERT_TRUE(texture) << path;
    EXPECT_EQ(texture->wrap(), TextureWrap::MirroredRepeat) << path;
    EXPECT_EQ(texture->wrapUp(), TextureWrap::Clamp) << path;
    DestroyNow(box);
  }
}

TEST(Model, AFileOfTheWrongShapeOrVersionIsOneLineThatSaysWhy) {
  struct Case {
    const char* path;
    const char* fault;
  };
  const Case cases[] = {
      {"glTF2/wrongTypes/badArray", "meshes[0].primitives: expected a list"},
      {"glTF2/wrongTypes/badObject", "materials[0].pbrMetallicRoughness: expected an object"},
      {"glTF2/wrongTypes/badUint",
       "materials[0].pbrMetallicRoughness.baseColorTexture.index: expected an index from 0"},
      {"glTF2/SchemaFailures/sceneWrongType", "scene: expected a number"},
      {"glTF/TwoBoxes/TwoBoxes", "glTF 1.0 is not read, only glTF 2.0"},
      {"glTF/BoxTextured-glTF-Binary/BoxTextured", "glTF 1 is not read, only glTF 2.0"},
      {"glTF2/draco/2CylinderEngine", "it requires the extension KHR_draco_mesh_compression, which is not read"},
  };
  // One level above the usual folder, so the paths can reach both the glTF and the glTF2 models.
  Builtin::SetFolder(std::filesystem::path(kForeignModels).parent_path().string());
  for (const auto& [path, fault] : cases) {
    const LogCapture log;
    EXPECT_FALSE(Show(path)) << path;
    // The whole line is compared, including the prefix with the path, so a change in the wording
    // of a message has to be made here as well.
    EXPECT_THAT(log.errors(), ElementsAre(std::string("Built-in asset ") + path + ": " + fault)) << path;
  }
}

TEST(Model, StripsAndFansCoverWhatTheirTrianglesDo) {
  LookFrom({0, 0, 2}, {});
  std::vector<int> areas;
  // The numbers stay text because the file names keep their leading zero.
  for (const char* number : {"04", "05", "06", "11", "12", "13"}) {
    SceneObject* square =
        ShowForeign(std::string("glTF-Asset-Generator/Mesh_PrimitiveMode/Mesh_PrimitiveMode_") + number);
    areas.push_back(Picture::OfScreen().Count(kWhite));
    DestroyNow(square);
  }
  // Each mode has to cover the same 86 by 86 pixels, 7396 in all. A lost triangle or one facing
  // the wrong way would lower the count.
  EXPECT_THAT(areas, testing::Each(86 * 86));
}

TEST(Model, SettingsShapeItsRootAndOtherTemplatesUseItsParts) {
  const TempFolder folder;
  folder.Write("strip.gltf", ReadFile(std::string(kForeignModels) + "/simple_skin/simple_skin.gltf").value());
  // Settings lie beside the model under its full file name plus ".json". They refer to the clip by
  // the name clip0 and add a tag and an Animator to the root.
  folder.Write("strip.gltf.json", R"({"playOnce": ["clip0"], "root": {"tag": "Hero", "components": [{"type": "Animator",
    "layers": [{"states": [{"name": "idle"}]}, {"name": "Upper", "states": [{"name": "wave", "clip": "clip0"}]}]}]}})");
  // The text after '#' picks one part out of another template, here the strip's first mesh.
  folder.Write("hat.json", R"({"components": [{"type": "SkinnedMeshRenderer", "mesh": {"ref": "strip#mesh/mesh0"}}]})");
  Builtin::SetFolder(folder.path());

  SceneObject* strip = Show("strip");
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->name() + strip->tag(), "stripHero");
  ASSERT_TRUE(strip->GetComponent<Animator>()->Play("Upper.wave", 1));
  const Transform* bone = strip->transform()->Find("node0/node1/node2");
  RunSeconds(1);
  // Shows that the state really moves the bone; without this, the later check would also pass for
  // a clip that never played.
  EXPECT_NE(bone->localRotation(), Quaternion{});
  RunSeconds(5.5f);
  EXPECT_EQ(bone->localRotation(), Quaternion{}) << "the clip ends upright and does not loop";
  // Comparing the meshes themselves shows that the hat shares the strip's mesh instead of holding
  // an equal copy. The lookup by MeshRenderer also finds the skinned kind.
  EXPECT_EQ(Show("hat")->GetComponent<MeshRenderer>()->mesh(), strip->GetComponentInChildren<MeshRenderer>()->mesh());
}

TEST(AnimationClip, AStoredClipTurnsItsObjectAndChangesItsSprite) {
  const TempFolder folder;
  folder.Write("red.png", EncodePng(MakeTexture(1, {kRed})->bitmap()));
  folder.Write("green.png", EncodePng(MakeTexture(1, {kGreen})->bitmap()));
  folder.Write("blink.json", R"({"type": "AnimationClip", "length": 1, "tracks": [
    {"property": "Sprite", "times": [0, 0.5], "values": [{"ref": "red#sprite"}, {"ref": "green#sprite"}]},
    {"property": "EulerAngles", "times": [0, 1], "values": [[0, 0, 0], [0, 0, 360]]}]})");
  folder.Write("lamp.json",
               R"({"position": [50, 50, 0], "scale": [900, 900, 1], "components": [{"type": "SpriteRenderer"},
    {"type": "ClipPlayer", "clips": [{"ref": "blink"}], "playOnEnable": true}]})");
  folder.Write("bad.json",
               R"({"type": "AnimationClip", "tracks": [{"property": "Scale", "times": [0], "values": []}]})");
  Builtin::SetFolder(folder.path());
  PixelCamera();

  SceneObject* lamp = Show("lamp");
  ASSERT_TRUE(lamp);
  // Frames last 1/30 second, so 12 of them take 0.4 seconds. That gives 0.4 * 360 = 144 degrees,
  // then 288 at 0.8 with the green sprite that starts at 0.5. At 1.2 the clip has looped to 0.2,
  // which gives 72 and red again. The angles must be blended as numbers, since as rotations 0 and
  // 360 are the same.
  for (auto [color, angle] : {std::pair{kRed, 144}, {kGreen, 288}, {kRed, 72}}) {
    RunFrames(12);
    EXPECT_EQ(Picture::OfScreen().at(50, 50), color);
    EXPECT_NEAR(lamp->transform()->eulerAngles().z, angle, 0.01);
  }
  const LogCapture log;
  // One time with no value must refuse the clip at load, with a single error.
  EXPECT_FALSE(Builtin::LoadAsset("bad"));
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("a value for each of its times")));
}

// Sets a red cube above a white ground whose top is at height 0, lit by one slanting light. The
// cube spans heights 1 to 2, so its shadow on the ground runs from x 0.5 to 2.5, and kInShadow is
// its centre. Members are initialised in the order they are declared and before the constructor's
// body, which is why the body can already turn the light.
class LitSceneTest : public testing::Test {
 protected:
  LitSceneTest() { light->transform()->SetForward({1, -1, 0}); }

  // The light comes down at 45 degrees, so the cube's shadow lies 1.5 along +x from it.
  static constexpr Vector3 kInShadow{1.5f, 0, 0}, kInLight{-1.5f, 0, 0};
  static constexpr Color32 kLit{236, 236, 236}, kAmbient{128, 128, 128};

  const Camera& camera = *LookFrom({0, 4, -5}, {});
  Light* light = Spawn<Light>();
  MeshRenderer* cube = ShowCube(kRed, {0, 1.5f, 0});
  MeshRenderer* ground = ShowCube(kWhite, {0, -0.5f, 0}, {7, 1, 5});
};

TEST_F(LitSceneTest, HardShadowsFallWhenOnAndWithinTheirDistance) {
  // Shadows are off at first, so the same point must be fully lit before the switch.
  EXPECT_THAT(PixelAt(camera, kInShadow), IsColor(kLit));
  Light::SetShadowsEnabled(true);
  EXPECT_THAT(PixelAt(camera, kInShadow), IsColor(kAmbient));
  EXPECT_THAT(PixelAt(camera, kInLight), IsColor(kLit));
  EXPECT_THAT(PixelAt(camera, {0, 2, 0}), IsColor(Color32{236, 0, 0})) << "the cube does not shadow itself";
  Picture::OfScreen().Save("hard_shadow");
  // The point is about 6.6 units from the camera, far beyond a distance of 1, so its shadow must
  // go.
  Light::SetShadowDistance(1);
  EXPECT_THAT(PixelAt(camera, kInShadow), IsColor(kLit));
}

TEST_F(LitSceneTest, ALayerOutsideTheLightsMaskIsNeitherLitNorCasts) {
  Light::SetShadowsEnabled(true);
  cube->object()->SetLayer(3);
  // The mask has one bit per layer: 1 admits layer 0 alone, while the cube's layer 3 would need
  // the bit of value 8.
  light->SetCullingMask(1);
  EXPECT_THAT(PixelAt(camera, kInShadow), IsColor(kLit));
  EXPECT_THAT(PixelAt(camera, {0, 2, 0}), IsColor(Color32{128, 0, 0}));
  light->SetEnabled(false);
  // With no light enabled, the cube shows its full colour instead of the ambient 128.
  EXPECT_EQ(PixelAt(camera, {0, 2, 0}), kRed);
}

TEST_F(LitSceneTest, AGroundShadowDarkensEachPixelOnce) {
  cube->material()->SetColor(Shader::PropertyId("_ShadowColor"), {0, 0, 0, 0.5f});
  cube->material()->SetFloat(Shader::PropertyId("_GroundHeight"), 0);
  // Half-transparent black takes 236 to 118 once. If several faces of the cube darkened the same
  // pixel, the second would already bring it to 59.
  EXPECT_THAT(PixelAt(camera, kInShadow), IsColor(Color32{118, 118, 118}));
  EXPECT_THAT(PixelAt(camera, kInLight), IsColor(kLit));
}

TEST_F(LitSceneTest, AMirroredModelKeepsItsOutsideAndHidesSpritesBehindIt) {
  // A negative scale reverses the winding of the triangles, so culling has to follow it or the
  // cube would show its inside.
  cube->transform()->SetLocalScale({-1, 1, 1});
  ShowSquare(kGreen, {0, 1, 1}, 3);
  EXPECT_THAT(PixelAt(camera, {0, 2, 0}), IsColor(Color32{236, 0, 0}));
  // This point is beside the cube but within the square, which proves that the square is drawn at
  // all and is only hidden behind the cube.
  EXPECT_EQ(PixelAt(camera, {1.2f, 2, 1}), kGreen);
}

TEST(ModelShader, DissolvesByItsValueOnlyUnderItsKeyword) {
  LookFrom({0, 0, 1.5f}, {});
  Material& material = *ShowCube(kRed, {})->material();
  const auto shownAt = [&](float value) {
    material.SetFloat(Shader::PropertyId("_DissolveValue"), value);
    return 200 * 200 - Picture::OfScreen().Count(kBlue);
  };
  // Measured at 0.5 while the keyword is off. If the value already acted here, `whole` would be
  // the dissolved count and the last check, which expects roughly half of it, would fail.
  const int whole = shownAt(0.5f);
  material.EnableKeyword("DISSOLVE_ON");
  EXPECT_EQ(shownAt(1), 0);
  EXPECT_NEAR(shownAt(0.5f), whole / 2.0, whole / 5.0);
}

}  // namespace
}  // namespace vostrel

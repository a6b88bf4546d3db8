/*
 * Turns a parsed glTF file into ModelData, checking indices on the way and throwing DataError for
 * what does not fit. ModelReader first walks the scene and gives each node its place, then reads
 * meshes and skins, then animations; the later steps look up nodes by that place, so the order
 * matters. Positions, rotations and matrices are mirrored along x as they are read, which changes
 * from glTF's right-handed space to a left-handed one. Meshes, surfaces and textures are kept by
 * their file index, so nodes can share them.
 */
#include "engine/render/model_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <set>

#include "engine/assets/asset_loader.h"
#include "engine/render/animation_clip.h"
#include "engine/render/gltf_file.h"
#include "engine/render/mesh.h"

namespace vostrel {
namespace {

// Bounds the recursion of AddNode and PathOf. Roots have depth 0, so a chain of 129 nodes still
// passes.
constexpr int kMaxNodeDepth = 128;
// Keeps bone numbers well within the 16 bits of MeshVertex::joints.
constexpr std::size_t kMaxBones = 1024;

Vector4 MirrorPlace(Vector4 v) { return {-v.x, v.y, v.z, v.w}; }
// Mirroring along x keeps a turn about x and reverses turns about y and z. A quarter turn about y,
// (0, 0.71, 0, 0.71), becomes (0, -0.71, 0, 0.71).
Vector4 MirrorTurn(Vector4 q) { return {q.x, -q.y, -q.z, q.w}; }

// Takes either no numbers or exactly `count`. Components past the count keep their value from
// `whenAbsent`.
Vector4 VectorOf(std::span<const double> numbers, int count, Vector4 whenAbsent = {}) {
  if (numbers.empty()) return whenAbsent;
  if (std::ssize(numbers) != count) throw DataError("expected " + std::to_string(count) + " numbers");
  for (int axis = 0; axis < count; ++axis) {
    // Tested before the cast, because converting a double beyond float's range is undefined.
    if (std::abs(numbers[axis]) > std::numeric_limits<float>::max()) throw DataError("a number is too large");
    whenAbsent[axis] = static_cast<float>(numbers[axis]);
  }
  return whenAbsent;
}

// Mirrors both what goes into the matrix and what comes out: MirrorPlace negates the x row, and
// the factor -1 negates the first column. The identity thus stays the identity, and a translation
// of (5, 0, 0) becomes (-5, 0, 0).
Matrix4 MirroredMatrix(std::span<const double> numbers) {
  if (numbers.size() != 16) throw DataError("expected a matrix");
  Matrix4 matrix;
  for (std::size_t column = 0; column < 4; ++column) {
    matrix.columns[column] = MirrorPlace(VectorOf(numbers.subspan(column * 4, 4), 4)) * (column == 0 ? -1 : 1);
  }
  return matrix;
}

void ReadPose(const tinygltf::Node& from, ModelData::Node& node) {
  if (from.matrix.empty()) {
    const Vector4 turn = MirrorTurn(VectorOf(from.rotation, 4, {0, 0, 0, 1}));
    node.position = MirrorPlace(VectorOf(from.translation, 3)).xyz();
    node.rotation = Quaternion{turn.x, turn.y, turn.z, turn.w}.normalized();
    node.scale = VectorOf(from.scale, 3, {1, 1, 1}).xyz();
    return;
  }
  const Matrix4 matrix = MirroredMatrix(from.matrix);
  const Vector3 up = matrix.columns[1].xyz();
  const Vector3 forward = matrix.columns[2].xyz();
  node.position = matrix.columns[3].xyz();
  node.rotation = Quaternion::LookRotation(forward, up);
  // The x scale is measured along the rotated right axis and so keeps its sign. A matrix that
  // flips x and doubles it, with y and z unchanged, gives (-2, 1, 1). Shear cannot be expressed
  // this way and is lost.
  node.scale = {Dot(matrix.columns[0].xyz(), node.rotation * Vector3::kRight), up.magnitude(), forward.magnitude()};
}

TextureWrap WrapOf(int wrap) {
  switch (wrap) {
    case TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE:
      return TextureWrap::Clamp;
    case TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT:
      return TextureWrap::MirroredRepeat;
    default:
      return TextureWrap::Repeat;
  }
}

// Slashes separate the nodes in a track's path and the kind in a part's name, so none may remain
// within a name: "Arm/L" becomes "Arm_L". An empty name for node 7 becomes "node7".
std::string NameOr(std::string name, const char* kind, int index) {
  std::ranges::replace(name, '/', '_');
  return name.empty() ? kind + std::to_string(index) : name;
}

/// The corners of a primitive's triangles, three by three.
std::vector<std::uint32_t> ReadCorners(const GltfFile& file, const tinygltf::Primitive& primitive, std::size_t count) {
  std::vector<double> listed(count);
  // Without an index list the vertices are used in order: 0, 1, 2 and so on.
  std::iota(listed.begin(), listed.end(), 0.0);
  if (primitive.indices >= 0) listed = file.Numbers(primitive.indices, 1);
  std::vector<std::uint32_t> corners;
  const auto add = [&](std::initializer_list<std::size_t> places) {
    for (const std::size_t place : places) {
      // Compared as doubles before the cast, so a negative or too large number never reaches the
      // corners.
      if (listed[place] < 0 || listed[place] >= count) throw DataError("a triangle names a vertex that is not there");
      corners.push_back(static_cast<std::uint32_t>(listed[place]));
    }
  };
  if (primitive.mode < TINYGLTF_MODE_TRIANGLES || primitive.mode > TINYGLTF_MODE_TRIANGLE_FAN) {
    throw DataError("only triangles can be drawn");
  }
  for (std::size_t last = 2; last < listed.size(); ++last) {
    if (primitive.mode == TINYGLTF_MODE_TRIANGLE_FAN) {
      add({last - 1, last, 0});
    } else if (primitive.mode == TINYGLTF_MODE_TRIANGLE_STRIP) {
      // Every other triangle of a strip swaps two corners to keep facing the same way: vertices 0
      // to 3 give {0, 1, 2} and {1, 3, 2}.
      add({last - 2, last - 1 + last % 2, last - last % 2});
    } else if (last % 3 == 2) {
      // Acts on every third index, so one or two left over at the end are dropped.
      add({last - 2, last - 1, last});
    }
  }
  return corners;
}

// Adds each triangle's normal to its three corners, so shared vertices blend their neighbours,
// larger triangles counting for more. The second edge comes first in the product because the space
// is left-handed: corners (0, 0, 0), (-1, 0, 0) and (0, 1, 0) give (0, 0, 1).
void MakeNormals(std::span<MeshVertex> vertices, std::span<const std::uint32_t> corners) {
  for (std::size_t first = 0; first < corners.size(); first += 3) {
    const Vector3 corner = vertices[corners[first]].position;
    const Vector3 normal =
        Cross(vertices[corners[first + 2]].position - corner, vertices[corners[first + 1]].position - corner);
    for (const std::uint32_t index : corners.subspan(first, 3)) vertices[index].normal += normal;
  }
}

void SetBones(MeshVertex& vertex, Vector4 joints, Vector4 weights, std::size_t boneCount) {
  const float total = weights.x + weights.y + weights.z + weights.w;
  // Leaves the vertex with its defaults, wholly on bone 0.
  if (!(total > 0)) return;
  for (int slot = 0; slot < 4; ++slot) {
    // Scales the weights to add up to 1: {2, 2, 0, 0} becomes {0.5, 0.5, 0, 0}.
    vertex.weights[slot] = weights[slot] / total;
    // A slot without weight may hold any bone number, so it is not checked.
    if (weights[slot] == 0) continue;
    if (joints[slot] < 0 || joints[slot] >= static_cast<float>(boneCount)) {
      throw DataError("a vertex names a bone that is not there");
    }
    vertex.joints[slot] = static_cast<std::uint16_t>(joints[slot]);
  }
}

// Appends one primitive to the mesh. The mesh's bind poses must be set beforehand, because without
// them joints and weights are ignored.
void AddPart(const GltfFile& file, const tinygltf::Primitive& primitive, Mesh& mesh) {
  const auto read = [&](const char* attribute, float fill = 0) {
    const auto found = primitive.attributes.find(attribute);
    return found == primitive.attributes.end() ? std::vector<Vector4>() : file.Vectors(found->second, fill);
  };
  const std::vector<Vector4> positions = read("POSITION");
  const std::vector<Vector4> normals = read("NORMAL");
  const std::vector<Vector4> uvs = read("TEXCOORD_0");
  // Filled with 1 so that colours of three numbers come out opaque.
  const std::vector<Vector4> colors = read("COLOR_0", 1);
  const std::vector<Vector4> joints = read("JOINTS_0");
  const std::vector<Vector4> weights = read("WEIGHTS_0");
  for (const auto* list : {&normals, &uvs, &colors, &joints, &weights}) {
    // The lists are read with the same index below, so a shorter one would be read past its end.
    if (!list->empty() && list->size() != positions.size()) throw DataError("a mesh's attributes differ in length");
  }

  const std::size_t base = mesh.vertices.size();
  for (std::size_t index = 0; index < positions.size(); ++index) {
    MeshVertex& vertex = mesh.vertices.emplace_back(MeshVertex{MirrorPlace(positions[index]).xyz()});
    if (!normals.empty()) vertex.normal = MirrorPlace(normals[index]).xyz();
    // Turns the texture's vertical axis over: 0.25 from the top becomes 0.75 from the bottom.
    if (!uvs.empty()) vertex.uv = {uvs[index].x, 1 - uvs[index].y};
    if (!colors.empty()) vertex.color = ToColor32({colors[index].x, colors[index].y, colors[index].z, colors[index].w});
    if (!joints.empty() && !weights.empty() && !mesh.bindPoses.empty()) {
      SetBones(vertex, joints[index], weights[index], mesh.bindPoses.size());
    }
    // The box starts at the mesh's first vertex, not at that of each part, so it ends up around
    // all parts.
    if (mesh.vertices.size() == 1) mesh.bounds.center = vertex.position;
    mesh.bounds.Encapsulate(vertex.position);
  }

  const std::vector<std::uint32_t> corners = ReadCorners(file, primitive, positions.size());
  if (normals.empty()) MakeNormals(std::span(mesh.vertices).subspan(base), corners);
  // Comes before the indices are added, as their present number is where the part starts. A
  // primitive without triangles still gets a part, which keeps the parts in step with the node's
  // surfaces.
  mesh.parts.push_back({mesh.indices.size(), corners.size()});
  // Corners count from the primitive's own first vertex: with 100 vertices before it, corner 2
  // becomes index 102.
  for (const std::uint32_t corner : corners) mesh.indices.push_back(base + corner);
}

// Gives exactly one pose for each bone, since SetBones takes their number as the limit for joints.
// Matrices beyond the last bone are ignored, too few are an error.
std::vector<Matrix4> ReadBindPoses(const GltfFile& file, const tinygltf::Skin& skin) {
  if (skin.joints.size() > kMaxBones) throw DataError("a skin has too many bones");
  std::vector<Matrix4> poses(skin.joints.size());
  if (skin.inverseBindMatrices < 0) return poses;
  const std::vector<double> numbers = file.Numbers(skin.inverseBindMatrices, 16);
  if (numbers.size() < poses.size() * 16) throw DataError("a skin has fewer bind poses than bones");
  for (std::size_t bone = 0; bone < poses.size(); ++bone) {
    poses[bone] = MirroredMatrix(std::span(numbers).subspan(bone * 16, 16));
  }
  return poses;
}

class ModelReader {
 public:
  explicit ModelReader(const AssetFile& source) : _file(source), _gltf(_file.model()) {}

  // Moves the result out, so a reader serves for one call. A file that names no default scene has
  // -1 there and gets scene 0.
  ModelData Read() && {
    if (_gltf.scenes.empty()) throw DataError("there is no scene");
    for (const int root : GltfFile::At(_gltf.scenes, std::max(_gltf.defaultScene, 0), "scene").nodes)
      AddNode(root, -1, 0);
    for (const auto& [source, place] : _places) AddMesh(_gltf.nodes[source], _model.nodes[place]);
    for (int index = 0; index < std::ssize(_gltf.animations); ++index) AddClip(index);
    return std::move(_model);
  }

 private:
  void AddNode(int source, int parent, int depth) {
    const tinygltf::Node& from = GltfFile::At(_gltf.nodes, source, "node");
    const auto place = static_cast<int>(_model.nodes.size());
    // A node that is already in the map was reached twice, through a second parent or a cycle.
    if (depth > kMaxNodeDepth || !_places.emplace(source, place).second) {
      throw DataError("node " + std::to_string(source) + " has two parents or lies too deep");
    }
    // Siblings must differ in name, since tracks find their node by path: a second "Arm" that is
    // node 9 becomes "Arm_9".
    ModelData::Node& node = _model.nodes.emplace_back(ModelData::Node{NameOr(from.name, "node", source), parent});
    while (!_siblingNames.emplace(parent, node.name).second) node.name += "_" + std::to_string(source);
    ReadPose(from, node);
    // The recursion adds to the node list and may move it, so `node` must not be used from here
    // on.
    for (const int child : from.children) AddNode(child, place, depth + 1);
  }

  void AddMesh(const tinygltf::Node& from, ModelData::Node& node) {
    if (from.mesh < 0) return;
    const tinygltf::Mesh& source = GltfFile::At(_gltf.meshes, from.mesh, "mesh");
    for (const tinygltf::Primitive& primitive : source.primitives)
      node.surfaces.push_back(SurfaceOf(primitive.material));
    const tinygltf::Skin* skin = from.skin < 0 ? nullptr : &GltfFile::At(_gltf.skins, from.skin, "skin");
    for (const int joint : skin ? std::span(skin->joints) : std::span<const int>()) {
      // Also keeps the lookup below from adding an entry for a bone that is not there.
      if (!_places.contains(joint)) throw DataError("bone " + std::to_string(joint) + " is not in the scene");
      node.bones.push_back(_places[joint]);
    }

    // The skin is part of the key because bind poses are stored in the mesh; the same mesh under
    // two skins is read twice.
    std::shared_ptr<Mesh>& mesh = _meshes[{from.mesh, from.skin}];
    if (!mesh) {
      mesh = std::make_shared<Mesh>();
      mesh->SetName(NameOr(source.name, "mesh", from.mesh));
      if (skin) mesh->bindPoses = ReadBindPoses(_file, *skin);
      for (const tinygltf::Primitive& primitive : source.primitives) AddPart(_file, primitive, *mesh);
    }
    node.mesh = mesh;
  }

  int SurfaceOf(int material) {
    // The new surface's index is the list's size before it is added. Primitives without a material
    // share the entry for -1, which keeps the default surface.
    const auto [entry, isNew] = _surfaces.try_emplace(material, _model.surfaces.size());
    if (!isNew) return entry->second;
    ModelData::Surface& surface = _model.surfaces.emplace_back();
    if (material < 0) return entry->second;
    const tinygltf::Material& from = GltfFile::At(_gltf.materials, material, "material");
    const Vector4 color = VectorOf(from.pbrMetallicRoughness.baseColorFactor, 4, {1, 1, 1, 1});
    surface.name = NameOr(from.name, "material", material);
    surface.color = {color.x, color.y, color.z, color.w};
    surface.texture = TextureOf(from.pbrMetallicRoughness.baseColorTexture.index);
    surface.cutoff = static_cast<float>(Clamp(from.alphaCutoff, 0.0, 1.0));
    if (from.alphaMode == "MASK") surface.keywords.emplace_back("ALPHA_CLIP");
    if (from.alphaMode == "BLEND") surface.keywords.emplace_back("TRANSPARENT");
    if (from.doubleSided) surface.keywords.emplace_back("DOUBLE_SIDED");
    if (from.extensions.contains("KHR_materials_unlit")) surface.keywords.emplace_back("UNLIT");
    return entry->second;
  }

  // Kept by texture rather than by image, because two textures may show one image with different
  // wrapping.
  std::shared_ptr<Texture> TextureOf(int index) {
    if (index < 0) return nullptr;
    std::shared_ptr<Texture>& texture = _textures[index];
    if (texture) return texture;
    const tinygltf::Texture& from = GltfFile::At(_gltf.textures, index, "texture");
    const auto sampler = from.sampler < 0 ? tinygltf::Sampler() : GltfFile::At(_gltf.samplers, from.sampler, "sampler");
    texture = std::make_shared<Texture>(_file.Image(from.source));
    texture->SetWrap(WrapOf(sampler.wrapS), WrapOf(sampler.wrapT));
    if (sampler.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) texture->SetFilter(TextureFilter::Nearest);
    return texture;
  }

  void AddClip(int index) {
    const tinygltf::Animation& from = _gltf.animations[index];
    AnimationClip& clip = *_model.clips.emplace_back(std::make_shared<AnimationClip>());
    clip.SetName(NameOr(from.name, "clip", index));
    for (const tinygltf::AnimationChannel& channel : from.channels) {
      // Leaves out channels for nodes outside the chosen scene and for morph weights.
      if (!_places.contains(channel.target_node) || channel.target_path == "weights") continue;
      AnimationTrack track = ReadTrack(GltfFile::At(from.samplers, channel.sampler, "sampler"), channel.target_path);
      track.path = PathOf(_places[channel.target_node]);
      track.Validate();
      // The clip lasts as long as its longest track: tracks that end at 1.5 and 2 give 2.
      clip.length = std::max(clip.length, track.times.back());
      clip.tracks.push_back(std::move(track));
    }
  }

  AnimationTrack ReadTrack(const tinygltf::AnimationSampler& sampler, const std::string& property) const {
    AnimationTrack track{.values = _file.Vectors(sampler.output)};
    for (const double time : _file.Numbers(sampler.input, 1)) track.times.push_back(static_cast<float>(time));
    if (sampler.interpolation == "STEP") track.interpolation = Interpolation::Step;
    if (sampler.interpolation == "CUBICSPLINE") track.interpolation = Interpolation::Spline;
    if (property == "translation") {
      // Spline tracks hold tangents among their values. Mirroring only changes signs, so it is
      // right for them too.
      std::ranges::transform(track.values, track.values.begin(), MirrorPlace);
    } else if (property == "rotation") {
      track.property = TrackProperty::Rotation;
      std::ranges::transform(track.values, track.values.begin(), MirrorTurn);
    } else if (property == "scale") {
      track.property = TrackProperty::Scale;
    } else {
      throw DataError("cannot animate \"" + property + "\"");
    }
    return track;
  }

  // Joins the names from the scene's root node down, such as "Hips/Spine/Head". The object that
  // the nodes are hung on is not part of it.
  std::string PathOf(int place) const {
    const ModelData::Node& node = _model.nodes[place];
    return node.parent < 0 ? node.name : PathOf(node.parent) + "/" + node.name;
  }

  GltfFile _file;
  // Refers into `_file`, which must therefore be declared before it.
  const tinygltf::Model& _gltf;
  ModelData _model;
  /// These lead from the file's indices to what has been made of them.
  std::map<int, int> _places;
  std::map<int, int> _surfaces;
  std::map<int, std::shared_ptr<Texture>> _textures;
  std::map<std::pair<int, int>, std::shared_ptr<Mesh>> _meshes;
  // Pairs of parent and name; root nodes share the parent -1.
  std::set<std::pair<int, std::string>> _siblingNames;
};

}  // namespace

ModelData ModelData::Read(const AssetFile& file) { return ModelReader(file).Read(); }

}  // namespace vostrel
